// The arithmetic of a printed page, in twips, without a printer.
#pragma once

#include <QRectF>
#include <QSizeF>

struct PageImprimante {
    double largeur = 0;  // full page
    double hauteur = 0;
    double largeurImprimable = 0;
    double hauteurImprimable = 0;
    double decalageX = 0;  // printable area from the page's left and top edges
    double decalageY = 0;
};

struct GeometrieEntete {
    double hauteurEntete = 0;  // 0, 500 or 1700
    QRectF corps;              // drawing rectangle, relative to the printable area
    double hautLigne = 0;      // top of the header line
    QRectF image;              // picture of the header (empty when none)
};

// Header height, body rectangle, header line and picture. The picture is
// drawn at half the size of its control, but never taller than the room
// above the body, so it can never cover the text.
GeometrieEntete CalculeEntete(const PageImprimante &page, double margeGauche, double margeHaut, double margeDroite,
                              double margeBas, bool avecTitre, bool avecImage, QSizeF tailleControleImage);
