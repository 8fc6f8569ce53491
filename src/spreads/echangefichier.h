#pragma once

#include <QString>

// What the windows hand each other around the file window.
struct EchangeFichier {
    QString FicheChoisie;       // the record chosen for opening (128 characters), or ""
    QString FicheAEnregistrer;  // the record to append in save mode, or ""
    bool ModeEnregistrement = false;
};
EchangeFichier &EchangeTirage();
