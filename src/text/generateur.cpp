/*
 * Turns UTF-8 source files written in a line-based markup into one Windows-1252 RTF text file
 * keyed by section. LitSources reads one file, or a folder's ".txt" files, into sections of typed
 * blocks plus their "#!" data lines. It gathers problems as "file:line: message" strings instead
 * of stopping. GenereRtf checks every key and writes the shared header, then a "_KEY\par" line
 * with formatted blocks for each accepted section, then the "_FIN" trailer. Each block's text goes
 * through typography, Windows-1252 conversion and RTF escaping in TexteRtf.
 */
#include "generateur.h"

#include "windows1252.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace fs = std::filesystem;

namespace {

// Keys are compared on this many characters, upper-cased and padded with spaces, so two keys equal
// on their first 11 characters count as one.
constexpr std::size_t kLargeurCle = 11;

std::string Rogne(std::string s)
{
    const auto debut = s.find_first_not_of(" \t");
    if (debut == std::string::npos)
        return {};
    const auto fin = s.find_last_not_of(" \t");
    return s.substr(debut, fin - debut + 1);
}

bool CleLisible(const std::string &cle)
{
    // The reader compares the raw key line with its normal form: no control
    // word, brace or underscore may stand in a key.
    return std::all_of(cle.begin(), cle.end(), [](char c) {
        // Any other character refuses the key in GenereRtf, including '_', '\' and braces.
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' ||
               c == '.';
    });
}

void LitUnFichier(const fs::path &chemin, SourcesTextes &r)
{
    std::ifstream in(chemin, std::ios::binary);
    const std::string nom = chemin.filename().string();
    if (!in) {
        r.erreurs.push_back(nom + ": impossible de lire le fichier");
        return;
    }
    std::string ligne;
    int numero = 0;
    // Reset for each file, so text at the top of a later file, before its "@" line, is reported as
    // an error. It does not join the previous file's last section.
    SectionSource *section = nullptr;
    bool paragrapheOuvert = false;
    auto ferme = [&] { paragrapheOuvert = false; };
    while (std::getline(in, ligne)) {
        ++numero;
        // getline splits on LF only, so the CR of CR LF endings has to be dropped here.
        if (!ligne.empty() && ligne.back() == '\r')
            ligne.pop_back();
        const std::string position = nom + ":" + std::to_string(numero) + ": ";
        // Tested before plain "#" because "#!" lines also start with "#". Such lines are dropped
        // when they come before any "@" line.
        if (ligne.starts_with("#!")) {
            if (section)
                section->donnees.push_back(Rogne(ligne.substr(2)));
            continue;
        }
        if (ligne.starts_with("#"))
            continue;
        if (ligne.starts_with("@ ") || ligne == "@") {
            // "@" alone gives an empty key, which GenereRtf later refuses using the file and line
            // kept here.
            r.sections.push_back({Rogne(ligne.substr(1)), nom, numero, {}, {}});
            // The pointer into r.sections would go stale on the next push_back, and is replaced
            // right after each one.
            section = &r.sections.back();
            ferme();
            continue;
        }
        const std::string rognee = Rogne(ligne);
        if (rognee.empty()) {
            ferme();
            continue;
        }
        if (!section) {
            r.erreurs.push_back(position + "texte avant la première clé « @ CLE »");
            continue;
        }
        auto nouveau = [&](BlocSource::Genre g, std::string texte) {
            section->blocs.push_back({g, Rogne(std::move(texte))});
        };
        if (ligne.starts_with("== ")) {
            nouveau(BlocSource::Genre::SousTitre, ligne.substr(3));
            ferme();
        } else if (ligne.starts_with("= ")) {
            nouveau(BlocSource::Genre::Titre, ligne.substr(2));
            ferme();
        } else if (ligne.starts_with("- ")) {
            nouveau(BlocSource::Genre::Puce, ligne.substr(2));
            paragrapheOuvert = true;
        } else if (paragrapheOuvert && !section->blocs.empty() &&
                   (section->blocs.back().genre == BlocSource::Genre::Paragraphe ||
                    (section->blocs.back().genre == BlocSource::Genre::Puce && ligne.starts_with("  ")))) {
            section->blocs.back().texte += ' ';
            section->blocs.back().texte += rognee;
        } else {
            nouveau(BlocSource::Genre::Paragraphe, rognee);
            paragrapheOuvert = true;
        }
    }
}

// Inline markup out, typography in: the text a reader sees, in UTF-8.
std::string SansBalises(const std::string &texte)
{
    std::string r;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        // "\*" keeps a literal star, and every other '*' is markup and is dropped: "**gras** et
        // \*" becomes "gras et *".
        if (texte[i] == '\\' && i + 1 < texte.size() && texte[i + 1] == '*') {
            r += '*';
            ++i;
        } else if (texte[i] != '*') {
            r += texte[i];
        }
    }
    return r;
}

// Non-breaking spaces of French typography: before ; : ! ? » and after «.
std::string Typographie(const std::string &utf8)
{
    static const std::string kInsecable = "\xC2\xA0";
    std::string r;
    r.reserve(utf8.size() + 16);
    // Only existing spaces change; none is added. "« Oui ! »" gets a no-break space after «,
    // before ! and before », while "Oui!" stays as it is.
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if (c == ' ') {
            const char suivant = i + 1 < utf8.size() ? utf8[i + 1] : '\0';
            const bool avantSigne = suivant == ';' || suivant == ':' || suivant == '!' || suivant == '?' ||
                                    utf8.compare(i + 1, 2, "\xC2\xBB") == 0;                           // »
            // Looks at the output written so far, whose last two bytes are the UTF-8 form of «
            // when the space follows it.
            const bool apresGuillemet = r.size() >= 2 && r.compare(r.size() - 2, 2, "\xC2\xAB") == 0;  // «
            if (avantSigne || apresGuillemet) {
                r += kInsecable;
                continue;
            }
        }
        r += c;
    }
    return r;
}

// One block's text as RTF: escapes, \'hh for every byte above 0x7F and for
// "_", bold and italic from the markup. False when a character is lost.
bool TexteRtf(const std::string &utf8, std::string &sortie)
{
    bool perte = false;
    // A character Windows-1252 lacks becomes '?' and sets perte, and the block is still written.
    const std::string octets = cp1252::DepuisUtf8(Typographie(utf8), '?', &perte);
    bool gras = false, italique = false;
    static const char *kHex = "0123456789abcdef";
    for (std::size_t i = 0; i < octets.size(); ++i) {
        const auto c = static_cast<unsigned char>(octets[i]);
        // Order matters: "\*" is caught before a backslash is escaped, and "**" before a single
        // '*'. So "***" toggles bold, then italic.
        if (c == '\\' && i + 1 < octets.size() && octets[i + 1] == '*') {
            sortie += '*';
            ++i;
        } else if (c == '*' && i + 1 < octets.size() && octets[i + 1] == '*') {
            gras = !gras;
            sortie += gras ? "\\b " : "\\b0 ";
            ++i;
        } else if (c == '*') {
            italique = !italique;
            sortie += italique ? "\\i " : "\\i0 ";
        } else if (c == '\\' || c == '{' || c == '}') {
            sortie += '\\';
            sortie += static_cast<char>(c);
        } else if (c >= 0x80 || c == '_' || c < 0x20) {
            sortie += "\\'";
            sortie += kHex[c >> 4];
            sortie += kHex[c & 15];
        } else {
            sortie += static_cast<char>(c);
        }
    }
    // Markup left open is closed at the block's end, so bold or italic does not run into the next
    // block.
    if (gras)
        sortie += "\\b0 ";
    if (italique)
        sortie += "\\i0 ";
    return !perte;
}

}  // namespace

std::string SectionSource::TexteBrut() const
{
    std::string r;
    for (const auto &b : blocs) {
        if (!r.empty())
            r += '\n';
        r += SansBalises(b.texte);
    }
    return r;
}

SourcesTextes LitSources(const std::string &source)
{
    SourcesTextes r;
    std::error_code ec;
    if (fs::is_directory(source, ec)) {
        std::vector<fs::path> fichiers;
        for (const auto &e : fs::directory_iterator(source, ec))
            if (e.is_regular_file() && e.path().extension() == ".txt")
                fichiers.push_back(e.path());
        // Sorting the paths gives name order, so the section order and the first of two clashing
        // keys do not depend on directory listing order.
        std::sort(fichiers.begin(), fichiers.end());
        if (fichiers.empty())
            r.erreurs.push_back(source + ": aucun fichier .txt");
        for (const auto &f : fichiers)
            LitUnFichier(f, r);
    } else {
        // Anything that is not a folder, including a path that does not exist, goes to
        // LitUnFichier, which reports it as unreadable.
        LitUnFichier(source, r);
    }
    return r;
}

const std::string &EnteteTextes()
{
    static const std::string kEntete =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036"
        "{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}{\\f1\\fswiss\\fcharset0 Arial;}}\r\n"
        "{\\colortbl ;\\red0\\green0\\blue128;\\red128\\green0\\blue0;\\red0\\green0\\blue0;}\r\n"
        "\\viewkind4\\uc1\\pard\\lang1036\\f1\\fs20\r\n"
        "_DEBUT\r\n";
    return kEntete;
}

ResultatGeneration GenereRtf(const SourcesTextes &sources)
{
    ResultatGeneration r;
    // Reading errors come first, in reading order, followed by generation errors.
    r.erreurs = sources.erreurs;
    r.rtf = EnteteTextes();
    std::map<std::string, const SectionSource *> vues;  // 11-character form -> first section
    for (const auto &s : sources.sections) {
        const std::string position = s.fichier + ":" + std::to_string(s.ligne) + ": ";
        if (s.cle.empty() || !CleLisible(s.cle)) {
            r.erreurs.push_back(position + "clé « " + s.cle +
                                " » refusée : des lettres, chiffres, espaces, '-' ou '.'");
            continue;
        }
        std::string forme = cp1252::Majuscules(s.cle);
        // "Intro" becomes "INTRO" plus six spaces. "Chapitre-Un" and "chapitre-un2" both give
        // "CHAPITRE-UN", so the second is refused as confused with the first.
        forme.resize(kLargeurCle, ' ');
        if (const auto it = vues.find(forme); it != vues.end()) {
            const SectionSource &autre = *it->second;
            r.erreurs.push_back(position + "clé « " + s.cle + " » : " +
                                (autre.cle == s.cle ? "déjà écrite" : "se confond avec « " + autre.cle + " »") +
                                " en " + autre.fichier + ":" + std::to_string(autre.ligne));
            continue;
        }
        // Only the first section of each form is recorded, so every later clash names that one.
        vues.emplace(forme, &s);

        // CleLisible has already limited the key to characters that need no RTF escaping.
        r.rtf += "_" + s.cle + "\\par\r\n";
        for (const auto &b : s.blocs) {
            // Spacing kept tight so that a card's lesson prints on one page
            // under its header, and a lesson of the wheel course on two; the
            // sub-headings stand out by weight and colour, not by size.
            std::string ligne;
            switch (b.genre) {
            case BlocSource::Genre::Titre: ligne = "\\pard\\keepn\\sb160\\sa80\\qc\\cf1\\b\\fs28 "; break;
            case BlocSource::Genre::SousTitre: ligne = "\\pard\\keepn\\sb80\\sa20\\cf2\\b\\fs20 "; break;
            case BlocSource::Genre::Puce: ligne = "\\pard\\fi-240\\li480\\sa40\\tx480 \\'95\\tab "; break;
            case BlocSource::Genre::Paragraphe: ligne = "\\pard\\sa60\\qj "; break;
            }
            // The block is written even when a character was lost; only the error list reports it.
            if (!TexteRtf(b.texte, ligne))
                r.erreurs.push_back(position + "section « " + s.cle +
                                    " » : un caractère n'existe pas en Windows-1252 : " + b.texte.substr(0, 60));
            if (b.genre == BlocSource::Genre::Titre || b.genre == BlocSource::Genre::SousTitre)
                ligne += "\\b0\\cf0\\fs20";
            ligne += "\\par\r\n";
            r.rtf += ligne;
        }
    }
    // The final brace closes the group that the header opens with "{\rtf1".
    r.rtf += "_FIN\r\n}\r\n";
    return r;
}

ResultatGeneration GenereFichierTextes(const std::string &source)
{
    return GenereRtf(LitSources(source));
}
