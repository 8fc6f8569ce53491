// Keyed sections of the program's text files, plain (".RTF") or scrambled
// (".Ryy"). Bytes in, bytes out: every text here is Windows-1252.
#pragma once

#include <functional>
#include <string>
#include <string_view>

struct ChoixFichier {
    std::string chemin;     // the path to read
    bool brouille = false;  // read it as a scrambled file
    bool absent = false;    // no file at that path
};

// Plain file first, its ".Ryy" twin when only the twin exists.
ChoixFichier ChoisitFichier(const std::string &NomFichier);

// The normal form of a key line: rich-text control words taken out.
std::string NormaliseCle(std::string_view Ligne);

// Header (when asked) + prefix + section text + suffix + closing (when asked).
// Held files are indexed in memory and read again when they change on disk;
// the bytes returned are those of a plain line-by-line reading.
std::string LitSection(const std::string &NomFichier, const std::string &Cle, bool AvecEntete, bool AvecFermeture);

// The same, gathering at most `plafond` bytes of header and section (the
// closing, when asked, still ends them): a damaged or foreign file can hold a
// section of many megabytes that no window shows whole, and it is then
// measured, never built. `taille`, when given, receives the size of the
// whole result, closing included.
std::string LitSection(const std::string &NomFichier, const std::string &Cle, bool AvecEntete, bool AvecFermeture,
                       std::size_t plafond, std::size_t *taille);

// Who tells the user "Fichier <path> absent !". Windows install a message box,
// command-line tools a line on standard error. Returns the previous one.
using RapporteurFichierAbsent = std::function<void(const std::string &message)>;
RapporteurFichierAbsent DefinitRapporteurFichierAbsent(RapporteurFichierAbsent rapporteur);

// Forgets the files held in memory.
void OublieFichiersSections();

inline constexpr std::string_view kFermetureSection = "\\pard\\lang1033\\f1\\par}";
