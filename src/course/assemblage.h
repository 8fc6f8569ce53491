// The text of a course tab: its sections read from the program's text
// files, ready to be written into "Temp.RTF".
#pragma once

#include "lecteursection.h"
#include "modetexte.h"
#include "sortetirage.h"

#include <QString>

#include <set>
#include <string>

struct TexteOnglet {
    std::string octets;      // the pieces, each followed by CR LF
    std::size_t taille = 0;  // of the whole text, when `octets` is cut short
    QString fichier;         // the text file read
    QString cle;             // the section read; empty on the lessons tab
    // The text opens with its file's rich-text header: false when the file
    // was missing, and the pieces are then nothing worth showing.
    bool riche() const { return octets.rfind("{\\rtf", 0) == 0; }
};

// Each section gathers at most `plafond` bytes (see LitSection): a window
// that shows only a text's beginning never builds a text of many megabytes.
TexteOnglet AssembleTexteOnglet(const QString &dossierProgramme, SorteTirage sorte, int onglet, int position,
                                ModeTexte modeTexte, std::size_t plafond = std::string::npos);

// "Problème avec " + file + line break + "_" + key.
QString MessageProblemeTexte(const TexteOnglet &texte);

// While it lives, a missing text file is reported once, not once for each
// of the sections asked of it.
class UnMessageParFichierAbsent {
public:
    UnMessageParFichierAbsent();
    ~UnMessageParFichierAbsent();
    UnMessageParFichierAbsent(const UnMessageParFichierAbsent &) = delete;
    UnMessageParFichierAbsent &operator=(const UnMessageParFichierAbsent &) = delete;

private:
    RapporteurFichierAbsent precedent_;
    std::set<std::string> dits_;
};
