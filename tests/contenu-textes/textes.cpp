/*
 * Helpers for the content checks. They map the six text files to their source folders and read
 * each folder's sources only once. ClesDemandees lists every section key the windows can ask for
 * by running the key generators over all cards, slots, houses, modes and tabs. Words and sentences
 * are cut from UTF-8 text through a private UTF-32 decoder and encoder. Lance runs a shell command
 * and captures its standard output and exit status. Sources keeps a function-local std::map keyed
 * by folder, so the reference it returns stays usable for the rest of the run, even after other
 * folders are read.
 */
#include "textes.h"

#include "clessections.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace {

// Falls back to the default when the variable is unset and also when it is set to an empty string.
std::string Environnement(const char *variable, const char *defaut)
{
    const char *v = std::getenv(variable);
    return v && *v ? v : defaut;
}

// Decodes without validation, so any byte sequence gives some code point and never an error.
std::u32string VersU32(const std::string &utf8)
{
    std::u32string r;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // The lead byte sets the number of continuation bytes. 0xF0 and above take 3, 0xE0 and
        // above take 2, 0xC0 and above take 1. Any lower byte, including a stray continuation byte
        // 0x80–0xBF, stands alone as its own code point.
        const int suite = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        // Example: "é" is C3 A9. suite is 1 and p = 0xC3 & 0x1F = 0x03. The loop then gives (0x03
        // << 6) | (0xA9 & 0x3F) = 0xC0 | 0x29 = 0xE9.
        char32_t p = suite == 0 ? c : c & (0x3F >> suite);
        std::size_t j = i + 1;
        // A sequence cut short at the end of the string stops at that end, and the partial code
        // point is still appended.
        for (int k = 0; k < suite && j < utf8.size(); ++k, ++j)
            p = (p << 6) | (static_cast<unsigned char>(utf8[j]) & 0x3F);
        r += p;
        i = j;
    }
    return r;
}

// Inverse of VersU32: the value range picks one to four bytes. For example, 0xE9 is below 0x800
// and gives 0xC0 | 0x03 = C3, then 0x80 | 0x29 = A9.
std::string VersUtf8(const std::u32string &s)
{
    std::string r;
    for (const char32_t c : s) {
        if (c < 0x80) {
            r += static_cast<char>(c);
        } else if (c < 0x800) {
            r += static_cast<char>(0xC0 | (c >> 6));
            r += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            r += static_cast<char>(0xE0 | (c >> 12));
            r += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            r += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            r += static_cast<char>(0xF0 | (c >> 18));
            r += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            r += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            r += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return r;
}

// ASCII letters and digits and the Latin letters French writes (é, ç, œ …).
bool EstLettre(char32_t c)
{
    // 0xC0–0x24F spans the Latin-1 Supplement and Latin Extended-A and -B. The multiplication sign
    // 0xD7 and the division sign 0xF7 are removed because they lie inside that span.
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') ||
           (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}

bool EstLiaison(char32_t c)
{
    // The straight apostrophe, the typographic apostrophe U+2019 and the hyphen. CompteMotsU32
    // lets these join two letters into one word.
    return c == U'\'' || c == 0x2019 || c == U'-';
}

bool EstEspace(char32_t c)
{
    // Also treats the non-breaking space U+00A0 and the narrow no-break space U+202F as spaces, so
    // French spacing before punctuation collapses like a plain space.
    return c == U' ' || c == U'\t' || c == U'\n' || c == 0xA0 || c == 0x202F;
}

bool FinDePhrase(char32_t c)
{
    // U+2026 is the single-character ellipsis. A line end also closes a sentence.
    return c == U'.' || c == U'!' || c == U'?' || c == 0x2026 || c == U'\n';
}

char32_t Minuscule(char32_t c)
{
    // In Latin-1, capitals 0xC0–0xDE sit exactly 0x20 below their lower-case forms, except ×. Œ
    // and Ÿ lie outside that block and are mapped one by one. Any other capital, such as one from
    // Latin Extended-A, is returned unchanged.
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return c + 0x20;
    if (c == 0x152)  // Œ
        return 0x153;
    if (c == 0x178)  // Ÿ
        return 0xFF;
    return c;
}

int CompteMotsU32(const std::u32string &s)
{
    int mots = 0;
    bool dansMot = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (EstLettre(s[i])) {
            if (!dansMot)
                ++mots;
            dansMot = true;
        } else if (!(dansMot && EstLiaison(s[i]) && i + 1 < s.size() && EstLettre(s[i + 1]))) {
            dansMot = false;
        }
    }
    return mots;
}

}  // namespace

const std::vector<FichierTextes> &FichiersTextes()
{
    // Each entry pairs the file name the windows use with its source folder under data/textes.
    // Callers iterate in this order.
    static const std::vector<FichierTextes> kFichiers = {
        {fichiers::kLecons, "TarLecon"}, {fichiers::kIntro, "TarIntro"},         {fichiers::kCroix, "Tar04Txt"},
        {fichiers::kRoue, "Tar12Txt"},   {fichiers::kExercicesCroix, "Tar04Ex"}, {fichiers::kExercicesRoue, "Tar12Ex"},
    };
    return kFichiers;
}

std::string DossierDonneesTextes()
{
    return Environnement("VELARCANE_SOURCES", VELARCANE_SOURCES_DEFAUT) + "/data/textes";
}

std::string DossierProgramme()
{
    return Environnement("VELARCANE_DOSSIER_PROGRAMME", VELARCANE_DOSSIER_PROGRAMME_DEFAUT);
}

const SourcesTextes &Sources(const std::string &dossier)
{
    // Cache keyed by folder name. Each folder is read on first request, and later calls return the
    // stored entry.
    static std::map<std::string, SourcesTextes> lues;
    auto it = lues.find(dossier);
    if (it == lues.end())
        it = lues.emplace(dossier, LitSources(DossierDonneesTextes() + "/" + dossier)).first;
    return it->second;
}

std::string Lieu(const std::string &dossier, const SectionSource &s)
{
    return dossier + "/" + s.fichier + ":" + std::to_string(s.ligne) + " [" + s.cle + "]";
}

std::map<std::string, std::set<std::string>> ClesDemandees()
{
    std::map<std::string, std::set<std::string>> r;
    // Entries with an empty file name or an empty key ask for nothing and are skipped.
    auto ajoute = [&](const EntreeSection &e) {
        if (!e.fichier.empty() && !e.cle.empty())
            r[e.fichier].insert(e.cle);
    };
    // Lesson keys: cards 1 to 22 in every text mode.
    for (int carte = 1; carte <= 22; ++carte)
        for (const ModeTexte mode : kModesTexte)
            r[fichiers::kLecons].insert(CleLecon(carte, mode));

    // Each slot's keys depend on its own card only: every card in every slot,
    // the other slots left empty, covers every spread.
    for (const char *theme : {"", "SEN", "TRA", "FIN"}) {
        // The all-empty spread first, for the keys asked with no card placed. Then one filled slot
        // at a time: 4 themes × (1 + 5 × 22) = 444 generator calls.
        for (const auto &e : ClesInterpretationCroix({}, theme))
            ajoute(e);
        for (std::size_t place = 0; place < 5; ++place)
            for (int carte = 1; carte <= 22; ++carte) {
                std::array<int, 5> cases{};
                cases[place] = carte;
                for (const auto &e : ClesInterpretationCroix(cases, theme))
                    ajoute(e);
            }
    }
    // The twelve-house wheel has no theme argument: 12 houses × 22 cards, one house filled at a
    // time.
    for (std::size_t maison = 0; maison < 12; ++maison)
        for (int carte = 1; carte <= 22; ++carte) {
            std::array<int, 12> cases{};
            cases[maison] = carte;
            for (const auto &e : ClesInterpretationRoue(cases))
                ajoute(e);
        }

    // Courses exist for the 4-card and the 12-card spreads. Each gets per-lesson keys for every
    // mode and card, then one key per position of tabs 0 to 4, with the number of positions taken
    // from PositionsOnglet.
    for (int cartes : {4, 12}) {
        for (const ModeTexte mode : kModesTexte)
            for (int carte = 1; carte <= 22; ++carte)
                for (const auto &e : ClesCoursLecon(cartes, mode, carte))
                    ajoute(e);
        for (int onglet = 0; onglet <= 4; ++onglet)
            for (int position = 1; position <= PositionsOnglet(cartes, onglet); ++position)
                ajoute(CleCoursOnglet(cartes, onglet, position));
    }
    return r;
}

int CompteMots(const std::string &utf8)
{
    return CompteMotsU32(VersU32(utf8));
}

std::vector<std::string> Phrases(const std::string &utf8)
{
    std::vector<std::string> r;
    std::u32string phrase;
    // Drops trailing spaces and skips empty sentences, so "..." or a blank line adds nothing.
    auto termine = [&] {
        while (!phrase.empty() && phrase.back() == U' ')
            phrase.pop_back();
        if (!phrase.empty())
            r.push_back(VersUtf8(phrase));
        phrase.clear();
    };
    // Example: "Oui.  Bien !" gives "oui" and "bien". The spaces after the full stop are skipped
    // because the phrase is empty, and the space before "!" is trimmed by termine.
    for (const char32_t c : VersU32(utf8)) {
        if (FinDePhrase(c)) {
            termine();
        } else if (EstEspace(c)) {
            // A space is added only after a non-space, so leading spaces never enter and runs
            // shrink to one.
            if (!phrase.empty() && phrase.back() != U' ')
                phrase += U' ';
        } else {
            // Anything that is neither a sentence end nor a space is kept, punctuation included,
            // after lower-casing.
            phrase += Minuscule(c);
        }
    }
    termine();
    return r;
}

std::string TexteBloc(const BlocSource &b)
{
    // Wraps the block in a throwaway section so TexteBrut's markup removal applies to this block
    // alone.
    SectionSource seul;
    seul.blocs.push_back(b);
    return seul.TexteBrut();
}

std::string Joint(const std::vector<std::string> &morceaux, const std::string &separateur)
{
    std::string r;
    for (const auto &m : morceaux) {
        // The separator goes in only once the result has text, so empty leading pieces add none.
        // For example, {"", "a", "b"} joined with ", " gives "a, b".
        if (!r.empty())
            r += separateur;
        r += m;
    }
    return r;
}

SortieCommande Lance(const std::string &commande)
{
    SortieCommande r;
    FILE *p = ::popen(commande.c_str(), "r");
    // If popen cannot start the command, the result keeps statut -1 and empty text.
    if (!p)
        return r;
    char tampon[4096];
    // Reads in 4096-byte chunks until fread returns 0, at end of output or on a read error.
    for (std::size_t n; (n = std::fread(tampon, 1, sizeof tampon, p)) > 0;)
        r.texte.append(tampon, n);
    const int statut = ::pclose(p);
    // pclose waits for the command. A normal exit gives its exit code, and an end by signal gives
    // -1.
    r.statut = WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
    return r;
}
