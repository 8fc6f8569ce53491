#include "brouillage.h"
#include "crypteligne.h"
#include "lecteursection.h"
#include "lignes.h"

#include <gtest/gtest.h>

namespace {
std::vector<std::string> Lignes(const std::string &octets)
{
    std::vector<std::string> r;
    ParcourtLignes(octets, [&](std::string_view l) { r.emplace_back(l); });
    return r;
}
}  // namespace

TEST(BrouilleFichier, KeyLinesPlainBodyScrambledAfterDebutUntilFin)
{
    const std::string source = "{\\rtf1 entete\r\n"
                               "avant _DEBUT suite\r\n"
                               "_A\\par\r\n"
                               "corps__un\r\n"
                               "mots   _B\\par\r\n"
                               "_FIN reste\r\n"
                               "}\r\n";
    bool etat = false;
    const auto r = BrouilleFichier(source, etat);
    EXPECT_FALSE(etat);
    EXPECT_TRUE(r.refusees.empty());
    const auto l = Lignes(r.octets);
    // Plain: the header, the text before the first "_", every key line in
    // normal form, and all from "_FIN" on; scrambled: the rest in between.
    const std::vector<std::string> attendu = {
        "{\\rtf1 entete", "avant ", "_DEBUT suite", "_A",         "\\par", "corps__un",
        "mots   ",        "_B",     "\\par",        "_FIN reste", "}"};
    ASSERT_EQ(l.size(), attendu.size());
    for (std::size_t i = 0; i < l.size(); ++i) {
        const bool brouillee = i >= 4 && i <= 8 && i != 7;
        EXPECT_EQ(brouillee ? CrypteLigne(false, l[i]) : l[i], attendu[i]) << i;
        if (brouillee) {
            EXPECT_NE(l[i], attendu[i]) << i;
        }
    }
    EXPECT_EQ(r.octets.substr(r.octets.size() - 3), "}\r\n");
}

TEST(BrouilleFichier, StateCarriesOverWhenFinIsMissing)
{
    bool etat = false;
    BrouilleFichier("{\\rtf1\r\n_DEBUT\r\n_A\\par\r\ntexte\r\n", etat);
    EXPECT_TRUE(etat);
    const auto suivant = BrouilleFichier("{\\rtf1 entete\r\n", etat);
    EXPECT_NE(Lignes(suivant.octets)[0], "{\\rtf1 entete");
}

TEST(BrouilleFichier, UnreadableKeyLineIsReportedAndLeftOut)
{
    bool etat = false;
    const auto r = BrouilleFichier("{\\rtf1\r\n_DEBUT\r\n_\\b A\\b0\\par\r\ntexte\r\n_FIN\r\n", etat);
    ASSERT_EQ(r.refusees.size(), 1u);
    EXPECT_EQ(r.refusees[0], "_\\b A\\b0\\par\r_A");
    EXPECT_EQ(Lignes(r.octets).size(), 4u);
}

TEST(BrouilleLigneCorps, DoubledUnderscoreAcrossTheKeyNeverEndsASection)
{
    // For every length and every place of a line's first "__", the scrambled
    // line must still read as body text and give back the same RTF text.
    for (std::size_t n = 2; n <= 40; ++n) {
        for (std::size_t p = 0; p + 1 < n; ++p) {
            std::string ligne(n, 'x');
            ligne[p] = ligne[p + 1] = '_';
            for (int essai = 0; essai < 3; ++essai) {
                const std::string b = BrouilleLigneCorps(ligne);
                ASSERT_FALSE(EstTerminale(b)) << n << ' ' << p;
                std::string retour = CrypteLigne(false, b);
                if (retour != ligne) {
                    // Only an empty group after the pair may have been added.
                    ASSERT_EQ(retour, ligne.substr(0, p + 2) + "{}" + ligne.substr(p + 2)) << n << ' ' << p;
                }
            }
        }
    }
}
