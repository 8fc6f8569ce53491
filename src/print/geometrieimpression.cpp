/*
 * Places a printed page's header and body in twips, relative to the printable area, from the page,
 * the margins and whether a title and picture are wanted.
 */
#include "geometrieimpression.h"

#include <algorithm>

GeometrieEntete CalculeEntete(const PageImprimante &page, double margeGauche, double margeHaut, double margeDroite,
                              double margeBas, bool avecTitre, bool avecImage, QSizeF tailleControleImage)
{
    GeometrieEntete g;
    g.hauteurEntete = !avecTitre ? 0 : (avecImage ? 1700 : 500);
    const double gauche = margeGauche - page.decalageX;
    const double haut = margeHaut - page.decalageY + g.hauteurEntete;
    const double droite = page.largeur - margeDroite - page.decalageX;
    const double bas = page.hauteur - margeBas - page.decalageY;
    g.corps = QRectF(QPointF(gauche, haut), QPointF(droite, std::max(bas, haut)));
    g.hautLigne = page.decalageY + 0.05 * page.hauteurImprimable;
    if (avecTitre && avecImage && !tailleControleImage.isEmpty()) {
        QSizeF moitie = tailleControleImage / 2;
        const double place = haut - g.hautLigne;
        // The picture shrinks only when there is room above the body at all; e.g. a half size of
        // 1200×1800 with 1000 twips of room becomes about 667×1000.
        if (moitie.height() > place && place > 0)
            moitie.scale(moitie.width(), place, Qt::KeepAspectRatio);
        g.image = QRectF(QPointF(gauche, g.hautLigne), moitie);
    }
    return g;
}
