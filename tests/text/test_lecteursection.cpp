#include "brouillage.h"
#include "crypteligne.h"
#include "fichiertemporaire.h"
#include "lecteurreference.h"
#include "lecteursection.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

using namespace std::string_literals;

namespace {

const std::string kEntete = "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f1 Arial;}}\r\n\\pard\\f1\\fs20";
const std::string kFermeture(kFermetureSection);

// A small text file in the layout of the shipped ones.
std::string Fichier()
{
    return kEntete + "\r\n"
                     "_DEBUT\r\n"
                     "_LECON 01\\par\r\n"
                     "Le Bateleur\\par\r\n"
                     "pose ses outils.\\par\r\n"
                     "\\pard\\f1 _LECON 02\\par\r\n"
                     "La Papesse lit__son livre.\\par\r\n"
                     "Fin de ligne   _LECON 99\\par\r\n"
                     "_LECON 03\\par\\par\r\n"
                     "L'Impératrice\\par\r\n"
                     "_LONGUECLE12345\\par\r\n"
                     "texte long\\par\r\n"
                     "_FIN\r\n"
                     "}\r\n";
}

struct Appel {
    std::string cle;
    bool entete;
    bool fermeture;
    std::string attendu;
};

class LitSectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DefinitRapporteurFichierAbsent([this](const std::string &m) { messages.push_back(m); });
    }
    void TearDown() override { DefinitRapporteurFichierAbsent(nullptr); }

    // Both readers must give the same bytes; returns them. Under a ceiling
    // the indexed reader gives the same bytes cut short, still closed, and
    // tells the whole size.
    std::string Lit(const std::string &fichier, const std::string &cle, bool entete = false, bool fermeture = false)
    {
        const std::string rapide = LitSection(fichier, cle, entete, fermeture);
        EXPECT_EQ(rapide, LitSectionLigneALigne(fichier, cle, entete, fermeture)) << cle;
        if (ChoisitFichier(fichier).absent)
            return rapide;  // every call would tell the user again
        const std::string fin = fermeture ? kFermeture : std::string();
        const std::size_t corps = rapide.size() - fin.size();
        for (const std::size_t plafond :
             {std::size_t{0}, std::size_t{1}, std::size_t{5}, corps / 2, corps, corps + 1}) {
            std::size_t taille = 12345;
            EXPECT_EQ(LitSection(fichier, cle, entete, fermeture, plafond, &taille),
                      rapide.substr(0, std::min(plafond, corps)) + fin)
                << cle << ", ceiling " << plafond;
            EXPECT_EQ(taille, rapide.size()) << cle << ", ceiling " << plafond;
        }
        return rapide;
    }

    DossierTemporaire dossier;
    std::vector<std::string> messages;
};

}  // namespace

TEST_F(LitSectionTest, SectionsOfAPlainFile)
{
    const std::string f = dossier.Ecrit("TarLecon.RTF", Fichier());
    const std::vector<Appel> cas = {
        {"LECON 01", false, false, "Le Bateleur\\par\npose ses outils.\\par\n\\pard\\f1"},
        {"lecon 01", false, false, "Le Bateleur\\par\npose ses outils.\\par\n\\pard\\f1"},
        // A doubled underscore is body text; a terminating line gives its
        // words without the spaces before the "_".
        {"LECON 02", false, false, "La Papesse lit__son livre.\\par\nFin de ligne"},
        // What follows the key on its line, less one "\\par", is the
        // section's first piece.
        {"LECON 03", false, false, "\\par\nL'Impératrice\\par"},
        // Text before the "_" hides a key.
        {"LECON 99", false, false, ""},
        // Keys compare on 11 characters: the 12th and later do not count.
        {"LONGUECLE12", false, false, "texte long\\par"},
        {"LONGUECLE12ZZZ", false, false, "texte long\\par"},
        {"LONGUECLE", false, false, ""},
        {"ABSENTE", true, true, kEntete + "\r\n" + kFermeture},
        {"LECON 01", true, true, kEntete + "\r\nLe Bateleur\\par\npose ses outils.\\par\n\\pard\\f1" + kFermeture},
        // Markup in the key: "<CR>" in front goes to the prefix, others to
        // the suffix; "|" groups are taken out.
        {"<CR><CR>LECON<CR> 01", false, false, "\\par\\parLe Bateleur\\par\npose ses outils.\\par\n\\pard\\f1\\par"},
        {"<CR>ABSENTE", false, false, "\\par"},
        {"LEC|x|ON 01", false, false, ""},
        {"LECON 01|a|b", false, false, "Le Bateleur\\par\npose ses outils.\\par\n\\pard\\f1"},
        // A lone bar forms no group and must not hang the reader.
        {"LECON |01", false, false, ""},
        {"|||||||||||||||||||||||||||||||||||||||||||||||||", false, false, ""},
    };
    for (const auto &c : cas)
        EXPECT_EQ(Lit(f, c.cle, c.entete, c.fermeture), c.attendu) << c.cle;
    EXPECT_TRUE(messages.empty());
}

TEST_F(LitSectionTest, ChoosesBetweenPlainAndScrambledTwin)
{
    const std::string plain = dossier.Ecrit("Tar04Txt.Rtf", Fichier());
    bool etat = false;
    const auto twin = BrouilleFichier(Fichier(), etat);
    dossier.Ecrit("Tar04Txt.Ryy", twin.octets);

    // Both present: the plain file wins.
    EXPECT_EQ(ChoisitFichier(plain).chemin, plain);
    EXPECT_FALSE(ChoisitFichier(plain).brouille);
    const std::string clair = Lit(plain, "LECON 01");

    // Only the twin: it is read and unscrambled. The key line ended in "\par"
    // alone, so the section starts with a line feed.
    std::filesystem::remove(plain);
    const auto choix = ChoisitFichier(plain);
    EXPECT_TRUE(choix.brouille);
    EXPECT_EQ(choix.chemin, dossier.Chemin("Tar04Txt.Ryy"));
    EXPECT_EQ(Lit(plain, "LECON 01"), "\n" + clair + " ");
    // Named directly, a ".Ryy" file is read as scrambled.
    EXPECT_EQ(Lit(dossier.Chemin("Tar04Txt.Ryy"), "LECON 01"), "\n" + clair + " ");

    // Neither: one message per call, an empty result.
    std::filesystem::remove(dossier.Chemin("Tar04Txt.Ryy"));
    EXPECT_TRUE(ChoisitFichier(plain).absent);
    EXPECT_EQ(Lit(plain, "LECON 01", true, true), "");
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "Fichier " + plain + " absent !");
}

TEST_F(LitSectionTest, NamesWithoutKnownExtensionAreReadPlain)
{
    const std::string f = dossier.Ecrit("notes.txt", "_ABC premier\r\nsuite\r\n_ABCDEF\r\nautre\r\n");
    EXPECT_FALSE(ChoisitFichier(f).brouille);
    // Not rich text: full-length keys that also match longer key lines.
    EXPECT_EQ(Lit(f, "ABC"), "suite");
    EXPECT_EQ(Lit(f, "abcd"), "autre");
    EXPECT_EQ(Lit(f, "ABC", true, true), "suite" + kFermeture);
    // An empty key finds nothing and adds no prefix or suffix.
    EXPECT_EQ(Lit(f, "<CR>"), "");
}

TEST_F(LitSectionTest, DamagedFilesGiveResultsNotCrashes)
{
    struct Cas {
        const char *nom;
        std::string octets;
        std::string cle;
        std::string attendu;
    };
    const std::vector<Cas> cas = {
        {"sans-debut", "{\\rtf1 entete\r\n_A\\par\r\ntexte\r\n", "A", "texte"},
        {"cr-seuls", "{\\rtf1\r_DEBUT\r_A\\par\rune\rdeux\r_FIN\r", "A", "une\ndeux"},
        {"lf-seuls", "{\\rtf1\n_DEBUT\n_A\\par\nune\n", "A", ""},
        {"cle-derniere", "{\\rtf1\r\n_DEBUT\r\n_A\\par\\par", "A", "\\par"},
        {"nuls", "{\\rtf1\r\n_DEBUT\r\n_A\\par\r\nun\0deux\r\n"s, "A", "un\0deux"s},
        {"vide", "", "A", ""},
        // A control word inside the key shifts where its rest is taken from.
        {"cle-balisee", "{\\rtf1\r\n_DEBUT\r\n_\\b A\\b0\\par\r\ntexte\r\n", "A", "b A\\b0\ntexte"},
        {"binaire", "\xff\xfe_\x01\x02\r\n\x80_A\r\n"s, "A", ""},
    };
    for (const auto &c : cas) {
        const std::string f = dossier.Ecrit(std::string(c.nom) + ".rtf", c.octets);
        EXPECT_EQ(Lit(f, c.cle), c.attendu) << c.nom;
        Lit(f, c.cle, true, true);
    }
    // Empty or blank names are missing files.
    EXPECT_TRUE(ChoisitFichier("").absent);
    EXPECT_TRUE(ChoisitFichier("   ").absent);
    EXPECT_EQ(Lit("   ", "A", true, true), "");
}

TEST_F(LitSectionTest, ReadsAgainAFileChangedOnDisk)
{
    const std::string f = dossier.Ecrit("TarIntro.RTF", "{\\rtf1\r\n_DEBUT\r\n_A\\par\r\navant\r\n");
    EXPECT_EQ(LitSection(f, "A", false, false), "avant");
    dossier.Ecrit("TarIntro.RTF", "{\\rtf1\r\n_DEBUT\r\n_A\\par\r\naprès, plus long\r\n");
    EXPECT_EQ(LitSection(f, "A", false, false), "après, plus long");
    // Rewritten at once at the same size: within one tick of the file clock
    // the signature may not change, the bytes do.
    for (const char *texte : {"APRÈS, PLUS LONG", "après, plus long", "APRÈS, PLUS LONG"}) {
        dossier.Ecrit("TarIntro.RTF", std::string("{\\rtf1\r\n_DEBUT\r\n_A\\par\r\n") + texte + "\r\n");
        EXPECT_EQ(LitSection(f, "A", false, false), texte);
    }
    // The same past the first blocks of a larger file: only its end changes.
    const std::string debut = "{\\rtf1\r\n_DEBUT\r\n_B\\par\r\n" + std::string(300'000, 'b') + "\r\n_Z\\par\r\n";
    const std::string g = dossier.Ecrit("grand.RTF", debut + "avant\r\n");
    EXPECT_EQ(LitSection(g, "Z", false, false), "avant");
    for (const char *texte : {"AVANT", "avant", "apres"}) {
        dossier.Ecrit("grand.RTF", debut + texte + "\r\n");
        EXPECT_EQ(LitSection(g, "Z", false, false), texte);
    }
}

TEST_F(LitSectionTest, IndexedReaderAgreesWithLineByLineOnRandomFiles)
{
    std::mt19937 alea(7);
    const std::vector<std::string> morceaux = {"_",       "__", "\\par", "\\pard ", "\\line", " ",  "A",
                                               "b",       "K1", "K2",    "\r\n",    "\r",     "\n", "_DEBUT",
                                               "{\\rtf1", "x",  "|",     "<CR>",    "\\f1 "};
    std::uniform_int_distribution<std::size_t> choix(0, morceaux.size() - 1);
    const std::vector<std::string> cles = {"K1", "K2", "A", "b", "", "K1|x|", "<CR>K2", "AB", "DEBUT"};
    for (int fichier = 0; fichier < 150; ++fichier) {
        std::string octets = fichier % 2 ? "{\\rtf1\r\n" : "";
        for (int i = 0; i < 120; ++i)
            octets += morceaux[choix(alea)];
        const std::string f = dossier.Ecrit("alea" + std::to_string(fichier) + (fichier % 3 ? ".rtf" : ".Ryy"), octets);
        for (const auto &cle : cles)
            for (int drapeaux = 0; drapeaux < 4; ++drapeaux)
                Lit(f, cle, drapeaux & 1, drapeaux & 2);
    }
}

TEST_F(LitSectionTest, LargeFileStaysExact)
{
    std::string octets = "{\\rtf1\r\n_DEBUT\r\n";
    for (int i = 0; i < 40000; ++i)
        octets += "_K" + std::to_string(i) + "\\par\r\n" + std::string(240, 'a' + i % 26) + "\\par\r\n";
    octets += "_FIN\r\n}";
    const std::string f = dossier.Ecrit("grand.rtf", octets);
    EXPECT_GT(octets.size(), 10'000'000u);
    EXPECT_EQ(Lit(f, "K39999"), std::string(240, 'a' + 39999 % 26) + "\\par");
    EXPECT_EQ(Lit(f, "K1", true, true), "{\\rtf1\r\n" + std::string(240, 'b') + "\\par" + kFermeture);
}

TEST_F(LitSectionTest, AGiantSectionIsMeasuredNeverBuilt)
{
    std::string lignes = "{\\rtf1\r\n_DEBUT\r\n_GEANTE\\par\r\n";
    for (int i = 0; i < 60000; ++i)
        lignes += "Une ligne venue d'un fichier \\'e9tranger, sans cl\\'e9 de section.\\par\r\n";
    lignes += "_FIN\r\n}";
    bool etat = false;
    const std::string brouille = BrouilleFichier(lignes, etat).octets;
    // A foreign file without line ends: the key's own line holds it all.
    const std::string uneLigne = "{\\rtf1\r\n_DEBUT\r\n_GEANTE\\line " + std::string(4 << 20, 'x');
    const std::string fichiers[] = {dossier.Ecrit("lignes.rtf", lignes), dossier.Ecrit("lignes.Ryy", brouille),
                                    dossier.Ecrit("uneligne.rtf", uneLigne)};
    constexpr std::size_t kPlafond = 4096;
    for (const std::string &f : fichiers) {
        const std::string entier = LitSection(f, "GEANTE", true, true);
        ASSERT_GT(entier.size(), 3u << 20) << f;
        std::size_t taille = 0;
        const std::string coupe = LitSection(f, "GEANTE", true, true, kPlafond, &taille);
        EXPECT_EQ(coupe, entier.substr(0, kPlafond) + kFermeture) << f;
        EXPECT_EQ(taille, entier.size()) << f;
        // Not a copy of the whole cut short: the text was never gathered.
        EXPECT_LT(coupe.capacity(), 4 * kPlafond) << f;
    }
}

TEST(NormaliseCle, TakesControlWordsOut)
{
    EXPECT_EQ(NormaliseCle("\\pard\\f1 _LECON 01\\par"), "_LECON 01");
    EXPECT_EQ(NormaliseCle("_A\\line _B"), "_A");
    EXPECT_EQ(NormaliseCle("\\b _A \\b0 B"), "_A B");
    EXPECT_EQ(NormaliseCle("_A"), "_A");
    EXPECT_EQ(NormaliseCle("\\"), "");
}
