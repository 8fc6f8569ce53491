/*
 * Lays out a tab's foot strip and text box in twips from the tab control's size alone.
 * TailleAdmise bounds the window, TailleOnglets sizes the tab control from the client area, and
 * DisposeOnglet then places the controls inside that tab control.
 */
#include "dispositioncours.h"

#include <algorithm>

using velarcane::Rectangle;
using velarcane::Taille;

DispositionOnglet DisposeOnglet(double largeurOnglets, double hauteurOnglets, int nombrePositions)
{
    DispositionOnglet d;
    Rectangle &cadre = d.cadre;
    cadre.gauche = 300;
    cadre.hauteur = kHauteurCadre;
    // With a tab control 7035 high, the strip's top is 7035 − 660 − 300 − 250 = 5825, and the text
    // box above it is 5825 − 500 = 5325 high.
    cadre.haut = hauteurOnglets - cadre.hauteur - 300 - 250;
    cadre.largeur = largeurOnglets - 600;

    d.bouton = {cadre.largeur - kLargeurBouton - 200, 0, kLargeurBouton, kHauteurBouton};
    d.titre = {100, kHautEtiquettes, d.bouton.gauche / 2 - 200, kHauteurEtiquette};
    d.position = {d.titre.droite() + 100, kHautEtiquettes, kLargeurNombre, kHauteurEtiquette};
    d.total = {d.bouton.gauche - 100 - kLargeurNombre, kHautEtiquettes, kLargeurNombre, kHauteurEtiquette};

    // With tabs 9315 wide, the button starts at 7515, the position label ends at 4222.5 and the
    // total starts at 6950, which leaves 2527.5 for the bar. At 300 or less, the bar spans from
    // the position label to the button and both numbers are hidden.
    const double place = d.total.gauche - d.position.droite() - 200;
    d.nombresVisibles = place > 300 && nombrePositions > 1;
    if (place > 300)
        d.defilement = {d.position.droite() + 100, 0, place, kHauteurDefilement};
    else
        d.defilement = {d.position.gauche, 0, d.bouton.gauche - 100 - d.position.gauche, kHauteurDefilement};

    // The scroll bar and the button stand centred on the labels' row.
    const double milieu = kHautEtiquettes + (kHauteurEtiquette - kHauteurBouton) / 2;
    d.bouton.haut = milieu;
    d.defilement.haut = milieu;

    d.texte = {300, 500, cadre.largeur, cadre.haut - 500};
    return d;
}

Taille TailleAdmise(Taille fenetre)
{
    return {std::max(fenetre.largeur, kCoteMinimal), std::max(fenetre.hauteur, kCoteMinimal)};
}

Taille TailleOnglets(Taille interieur)
{
    return {interieur.largeur * 0.995, interieur.hauteur - 250};
}
