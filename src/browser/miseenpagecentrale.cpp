#include "miseenpagecentrale.h"

#include "nombres.h"

#include <cmath>

namespace {

std::optional<double> Taille(double valeur)
{
    if (valeur < 0)
        return std::nullopt;
    return valeur;
}

}  // namespace

MiseEnPageCentrale CalculeMiseEnPage(const MesuresCentrale &m)
{
    MiseEnPageCentrale p;
    const double u = ArrondiPair(m.largeurInterieure / 40);
    const double marge = 1.5 * u;

    // Whole twips first, then halved with the half twip dropped.
    const double ecart = ArrondiPair(m.hauteurInterieure - m.hauteurImage);
    p.image.haut = std::trunc(ecart / 2);
    p.image.gauche = m.largeurInterieure - marge - m.largeurImage;

    p.texte.haut = 3 * u;
    p.texte.gauche = marge;
    p.texte.hauteur = Taille(m.hauteurInterieure - p.texte.haut - u);
    p.texte.largeur = Taille(p.image.gauche - u - p.texte.gauche);

    p.titre.haut = p.texte.haut - m.hauteurTitre;
    p.titre.gauche = p.texte.gauche;
    p.nom.haut = p.image.haut - m.hauteurNom;

    // The title spans the window above the text and the picture; when the
    // picture (and its name above it) reaches up beside the title, as on a
    // low screen, the title stops where the text box does.
    p.titre.largeur =
        Taille(p.texte.haut > p.nom.haut ? p.image.gauche - u - p.titre.gauche : m.largeurExterieure - 2 * marge);
    p.nom.gauche = p.image.gauche;
    p.nom.largeur = Taille(m.largeurImage);

    p.defilement.haut = p.image.haut + m.hauteurImage;
    p.defilement.gauche = p.image.gauche;
    p.defilement.largeur = Taille(m.largeurImage);
    return p;
}

int ClasseEcranPour(double largeurEcranTwips)
{
    if (largeurEcranTwips < 8500)
        return 0;
    if (largeurEcranTwips < 11000)
        return 1;
    if (largeurEcranTwips < 15000)
        return 2;
    return 3;
}
