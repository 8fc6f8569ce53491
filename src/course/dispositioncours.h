// The course window's layout arithmetic, in twips, without a window.
#pragma once

// Design sizes of the controls of a tab's foot strip.
inline constexpr double kHauteurCadre = 660;    // Frame1
inline constexpr double kLargeurBouton = 1000;  // BQuitter
inline constexpr double kHauteurBouton = 300;
inline constexpr double kLargeurNombre = 465;     // Lab01, Lab22
inline constexpr double kHauteurEtiquette = 330;  // LabTitr, Lab01, Lab22
inline constexpr double kHauteurDefilement = 300;
inline constexpr double kHautEtiquettes = 225;  // top of the labels in the strip
inline constexpr double kCoteMinimal = 6000;    // the window never gets smaller

namespace velarcane {

struct Rectangle {
    double gauche = 0;
    double haut = 0;
    double largeur = 0;
    double hauteur = 0;
    double droite() const { return gauche + largeur; }
    double bas() const { return haut + hauteur; }
};

struct Taille {
    double largeur = 0;
    double hauteur = 0;
    bool operator==(const Taille &) const = default;
};

}  // namespace velarcane

// A tab laid out: the strip is relative to SSTab1, the controls in it
// relative to the strip, the text box relative to SSTab1.
struct DispositionOnglet {
    velarcane::Rectangle cadre;       // Frame1(i)
    velarcane::Rectangle titre;       // LabTitr(i)
    velarcane::Rectangle position;    // Lab01(i)
    velarcane::Rectangle defilement;  // HScroll1(i)
    velarcane::Rectangle total;       // Lab22(i)
    velarcane::Rectangle bouton;      // BQuitter(i)
    velarcane::Rectangle texte;       // RichTextBox2(i)
    bool nombresVisibles = false;     // Lab01(i) and Lab22(i)
};

// Lays a tab out inside a tab control of the given size, for a tab of
// `nombrePositions` positions.
DispositionOnglet DisposeOnglet(double largeurOnglets, double hauteurOnglets, int nombrePositions);

// The size a window of this size is brought back to (never under
// kCoteMinimal either way).
velarcane::Taille TailleAdmise(velarcane::Taille fenetre);

// SSTab1 at 0,0 in a client area of this size.
velarcane::Taille TailleOnglets(velarcane::Taille interieur);
