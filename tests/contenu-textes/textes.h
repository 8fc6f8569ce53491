// Shared pieces of the content checks: the six text files and their sources,
// the sections the windows ask for, and the words and sentences of a text.
#pragma once

#include "generateur.h"

#include <map>
#include <set>
#include <string>
#include <vector>

struct FichierTextes {
    std::string nom;      // "Tar04Txt.Rtf", as the windows name it
    std::string dossier;  // "Tar04Txt", its source folder under data/textes
};

const std::vector<FichierTextes> &FichiersTextes();

// data/textes of the source tree, and the program folder of the build.
std::string DossierDonneesTextes();
std::string DossierProgramme();

// The sources of one folder under data/textes, read once.
const SourcesTextes &Sources(const std::string &dossier);

// "Tar04Txt/20-cartes-01-07.txt:123 [07SEN-1]": where a writer finds a section.
std::string Lieu(const std::string &dossier, const SectionSource &s);

// Every key each file can be asked for, by file name.
std::map<std::string, std::set<std::string>> ClesDemandees();

// Words: maximal runs of letters and digits; an apostrophe (' or ’) or a
// hyphen standing between two letters stays inside the word, so "l'image",
// "peut-être" and "aujourd'hui" are one word each, and "–", "«", "…" are none.
int CompteMots(const std::string &utf8);

// The sentences of a paragraph: cut at . ! ? … and line ends, spaces (plain
// or non-breaking) collapsed to one, trimmed, in lower case.
std::vector<std::string> Phrases(const std::string &utf8);

// The text of one block as a reader sees it (markup out).
std::string TexteBloc(const BlocSource &b);

// A shell command's exit status (-1 when it did not end normally) and its
// standard output.
struct SortieCommande {
    int statut = -1;
    std::string texte;
};
SortieCommande Lance(const std::string &commande);

std::string Joint(const std::vector<std::string> &morceaux, const std::string &separateur);
