// The text files the build puts into the program folder: current with their
// sources, read alike through the plain file and through its scrambled twin,
// and served as a whole document by the command-line tool.
#include "textes.h"

#include "lecteursection.h"
#include "lignes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

std::string Octets(const std::string &chemin)
{
    std::ifstream in(chemin, std::ios::binary);
    std::ostringstream r;
    r << in.rdbuf();
    return r.str();
}

struct LigneCle {
    std::string cle;
    bool parSeul = false;  // nothing but "\par" after the key
};

// The key lines between "_DEBUT" and "_FIN", as the reader sees them.
std::vector<LigneCle> LignesCles(const std::string &rtf)
{
    std::vector<LigneCle> r;
    bool corps = false;
    ParcourtLignes(rtf, [&](std::string_view ligne) {
        if (!EstTerminale(ligne) || ligne.front() != '_')
            return;
        const std::string normale = NormaliseCle(ligne);
        if (normale == "_DEBUT") {
            corps = true;
        } else if (normale == "_FIN") {
            corps = false;
        } else if (corps) {
            r.push_back({normale.substr(1), ligne.substr(normale.size()) == "\\par"});
        }
    });
    return r;
}

// The twin may differ from the plain reading in two ways only: an LF in
// front when the key line held nothing but "\par", and the trailing spaces
// of text standing before the next key. The twin's text with those taken out.
std::string SansEcartsPermis(const std::string &clair, std::string jumeau, bool parSeul)
{
    if (parSeul && jumeau.starts_with('\n'))
        jumeau.erase(0, 1);
    while (jumeau != clair && jumeau.ends_with(' '))
        jumeau.pop_back();
    return jumeau;
}

std::string Extrait(const std::string &s, std::size_t position)
{
    const std::size_t debut = position > 30 ? position - 30 : 0;
    return "\"" + s.substr(debut, 80) + "\"";
}

}  // namespace

TEST(FichiersGeneres, AreCurrentWithTheirSources)
{
    for (const auto &f : FichiersTextes()) {
        const std::string chemin = DossierProgramme() + "/" + f.nom;
        const auto attendu = GenereFichierTextes(DossierDonneesTextes() + "/" + f.dossier);
        EXPECT_TRUE(attendu.erreurs.empty()) << f.dossier << ":\n" << Joint(attendu.erreurs, "\n");
        EXPECT_TRUE(Octets(chemin) == attendu.rtf)
            << chemin << " is missing or older than data/textes/" << f.dossier << ": build the target \"textes\"";
    }
}

TEST(FichiersGeneres, TwinReadsLikeThePlainFile)
{
    for (const auto &f : FichiersTextes()) {
        const std::string clair = DossierProgramme() + "/" + f.nom;
        const std::string jumeau = clair.substr(0, clair.rfind('.')) + ".Ryy";
        const auto cles = LignesCles(Octets(clair));
        ASSERT_FALSE(cles.empty()) << clair << ": no section";
        std::vector<std::string> ecarts;
        for (const auto &c : cles) {
            const std::string texteClair = LitSection(clair, c.cle, false, false);
            const std::string texteJumeau =
                SansEcartsPermis(texteClair, LitSection(jumeau, c.cle, false, false), c.parSeul);
            if (texteClair.empty()) {
                ecarts.push_back(c.cle + ": the plain file gives no text");
            } else if (texteJumeau != texteClair) {
                const auto fin = std::min(texteClair.size(), texteJumeau.size());
                std::size_t p = 0;
                while (p < fin && texteClair[p] == texteJumeau[p])
                    ++p;
                ecarts.push_back(c.cle + ": differs at byte " + std::to_string(p) + ", plain " +
                                 Extrait(texteClair, p) + ", twin " + Extrait(texteJumeau, p));
            }
        }
        EXPECT_TRUE(ecarts.empty()) << jumeau << " against " << clair << ":\n" << Joint(ecarts, "\n");
    }
}

TEST(FichiersGeneres, SectionCommandPrintsACompleteDocument)
{
    const std::string fichier = DossierProgramme() + "/TarLecon.RTF";
    const auto r = Lance("'" VELARCANE_TEXTES_OUTIL "' section '" + fichier + "' 'LECON 13' --entete --fermeture");
    ASSERT_EQ(r.statut, 0) << r.texte;
    EXPECT_TRUE(r.texte.starts_with("{\\rtf1")) << r.texte.substr(0, 80);
    EXPECT_TRUE(r.texte.ends_with(kFermetureSection)) << r.texte.substr(r.texte.size() > 80 ? r.texte.size() - 80 : 0);
    EXPECT_EQ(r.texte, LitSection(fichier, "LECON 13", true, true));
    EXPECT_GT(r.texte.size(), EnteteTextes().size() + kFermetureSection.size() + 1000) << "LECON 13 is nearly empty";
}
