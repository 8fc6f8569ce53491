// French spelling of every source, with the project's word lists.
#include "textes.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Trailing CRs are stripped and empty lines dropped, so CRLF word lists and blank output lines add
// no entries.
std::vector<std::string> Lignes(const std::string &texte)
{
    std::vector<std::string> r;
    std::istringstream in(texte);
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r')
            l.pop_back();
        if (!l.empty())
            r.push_back(l);
    }
    return r;
}

bool EstLettreOctet(char c)
{
    const auto u = static_cast<unsigned char>(c);
    // Any byte of 0x80 or above counts as a letter, so a multibyte character such as ’ or an
    // accented letter glued to the word hides that occurrence.
    return std::isalnum(u) || u >= 0x80;
}

// The word stands in the text with no letter glued to either side.
bool Contient(const std::string &texte, const std::string &mot)
{
    // Searching resumes one byte after each hit, so a later free-standing occurrence is still
    // found. Worked trace: "mat" in "format mat" fails at 3 because of the 'r', then succeeds at
    // 7.
    for (auto p = texte.find(mot); p != std::string::npos; p = texte.find(mot, p + 1)) {
        const bool avant = p > 0 && EstLettreOctet(texte[p - 1]);
        const bool apres = p + mot.size() < texte.size() && EstLettreOctet(texte[p + mot.size()]);
        if (!avant && !apres)
            return true;
    }
    return false;
}

class Brouillon {
public:
    // mkdtemp replaces the XXXXXX in place and creates the directory; on failure chemin_ stays
    // empty and Pret() reports it.
    Brouillon()
    {
        std::string modele = (fs::temp_directory_path() / "velarcane-orthographe-XXXXXX").string();
        if (::mkdtemp(modele.data()))
            chemin_ = modele;
    }
    ~Brouillon()
    {
        std::error_code ec;
        // The error_code overload keeps the destructor from throwing; the object is non-copyable
        // so that only one owner removes the directory.
        if (!chemin_.empty())
            fs::remove_all(chemin_, ec);
    }
    Brouillon(const Brouillon &) = delete;
    Brouillon &operator=(const Brouillon &) = delete;
    bool Pret() const { return !chemin_.empty(); }
    std::string Ecrit(const std::string &nom, const std::string &texte) const
    {
        const std::string c = (chemin_ / nom).string();
        // Truncation lets the loop below reuse "texte.txt" for each source file.
        std::ofstream(c, std::ios::binary | std::ios::trunc) << texte;
        return c;
    }

private:
    fs::path chemin_;
};

}  // namespace

TEST(ContenuTextes, SpellingIsKnownToTheFrenchDictionaryOrTheWordLists)
{
    // A probe on empty input fails fast when the French dictionary is absent, before any file is
    // checked.
    const SortieCommande essai = Lance("hunspell -d fr_FR -l </dev/null 2>&1");
    ASSERT_EQ(essai.statut, 0) << "hunspell cannot check French (exit " << essai.statut << ": " << essai.texte
                               << "); scripts/setup installs the packages hunspell and hunspell-fr";

    Brouillon brouillon;
    ASSERT_TRUE(brouillon.Pret());
    std::string mots;
    std::vector<fs::path> listes;
    // Only the .txt files directly in the directory are read; their lines are merged into one
    // personal dictionary passed with -p.
    for (const auto &e : fs::directory_iterator(DossierDonneesTextes() + "/mots"))
        if (e.path().extension() == ".txt")
            listes.push_back(e.path());
    ASSERT_FALSE(listes.empty()) << "no word list under data/textes/mots";
    for (const auto &liste : listes) {
        std::ifstream in(liste, std::ios::binary);
        std::ostringstream contenu;
        contenu << in.rdbuf();
        for (const auto &l : Lignes(contenu.str()))
            mots += l + "\n";
    }
    const std::string dictionnaire = brouillon.Ecrit("mots.dic", mots);

    // One run per source file, so that each unknown word names its file.
    std::map<std::string, std::vector<std::string>> inconnus;  // word -> "file [keys]"
    for (const auto &f : FichiersTextes()) {
        // Sections are grouped by source file so that each hunspell run, and each reported word,
        // belongs to a single file.
        std::map<std::string, std::vector<const SectionSource *>> parFichier;
        for (const auto &s : Sources(f.dossier).sections)
            parFichier[s.fichier].push_back(&s);
        for (const auto &[fichier, sections] : parFichier) {
            std::string texte;
            for (const auto *s : sections)
                texte += s->TexteBrut() + "\n\n";
            const std::string chemin = brouillon.Ecrit("texte.txt", texte);
            const SortieCommande r =
                Lance("hunspell -i UTF-8 -d fr_FR -p '" + dictionnaire + "' -l '" + chemin + "' 2>/dev/null");
            ASSERT_EQ(r.statut, 0) << "hunspell failed on " << f.dossier << "/" << fichier << " (exit " << r.statut
                                   << ")";
            std::set<std::string> vus;
            for (const auto &mot : Lignes(r.texte)) {
                // A word hunspell repeats is handled once per file.
                if (!vus.insert(mot).second)
                    continue;
                std::vector<std::string> cles;
                for (const auto *s : sections)
                    if (Contient(s->TexteBrut(), mot))
                        cles.push_back(s->cle);
                // At most six section keys are kept, followed by "…".
                if (cles.size() > 6) {
                    cles.resize(6);
                    cles.push_back("…");
                }
                // Keyed by word, so a word unknown in several files lists each of them.
                inconnus[mot].push_back(f.dossier + "/" + fichier + " [" + Joint(cles, ", ") + "]");
            }
        }
    }
    std::vector<std::string> rapport;
    for (const auto &[mot, ou] : inconnus)
        rapport.push_back(mot + " — " + Joint(ou, "; "));
    EXPECT_TRUE(rapport.empty()) << rapport.size()
                                 << " unknown word(s); correct them, or add a right word to a list under "
                                    "data/textes/mots:\n"
                                 << Joint(rapport, "\n");
}
