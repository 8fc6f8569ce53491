// The main window's layout arithmetic, in twips, without a window.
#pragma once

#include <optional>

// What the layout reads from the window.
struct MesuresCentrale {
    double largeurInterieure = 0;  // client area, below the menu bar
    double hauteurInterieure = 0;
    double largeurExterieure = 0;  // the whole window, frame included
    double largeurImage = 0;       // the picture at its natural size
    double hauteurImage = 0;
    double hauteurTitre = 0;  // LabTitreTexteCarte
    double hauteurNom = 0;    // LabNomCarte
};

// A placement; a size that would not be positive is left out, and the control
// keeps the size it had.
struct Place {
    double haut = 0;
    double gauche = 0;
    std::optional<double> largeur;
    std::optional<double> hauteur;
};

struct MiseEnPageCentrale {
    Place image;       // ImgCentrale: position only, it keeps its picture's size
    Place texte;       // TxtCentrale
    Place titre;       // LabTitreTexteCarte: no height
    Place nom;         // LabNomCarte: no height
    Place defilement;  // HScroll1: no height
};

MiseEnPageCentrale CalculeMiseEnPage(const MesuresCentrale &m);

// The screen-width class of a screen so many twips wide (0 to 3).
int ClasseEcranPour(double largeurEcranTwips);
