/*
 * Chooses the palette index of caption and heading text by comparing the accent's index with a
 * fixed threshold. It also tells which colour record a press on the background belongs to.
 */
#include "couleurstirage.h"

#include "couleurs.h"

int IndiceTexteBouton(bool actif, int indiceCouleur)
{
    if (actif)
        return indiceCouleur < 10 ? 15 : 1;
    return indiceCouleur < 10 ? 8 : 7;
}

QColor CouleurTexteBouton(bool actif, int indiceCouleur, const QColor &accent)
{
    const QColor voulue = CouleurPalette(IndiceTexteBouton(actif, indiceCouleur));
    // An active button uses the palette colour as it is; an inactive one is passed through
    // CouleurLisibleSur against its accent.
    return actif ? voulue : CouleurLisibleSur(voulue, accent, kContrasteTexte);
}

int IndiceTexteLegende(int indiceCouleur)
{
    return indiceCouleur < 10 ? 15 : 1;
}

int IndiceTexteIntitule(int indiceCouleur)
{
    return indiceCouleur < 14 ? 15 : 1;
}

qint16 ZoneCouleurDuPoint(QPointF point)
{
    const QRectF &z = kZoneAccent;
    // The edges are included: a press at x = 2805 (1260 + 1545) is still inside.
    const bool dedans = point.x() >= z.left() && point.x() <= z.left() + z.width() && point.y() >= z.top() &&
                        point.y() <= z.top() + z.height();
    return dedans ? 2 : 1;
}
