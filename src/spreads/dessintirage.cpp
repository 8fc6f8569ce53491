/*
 * Computes where things go on the spread window and on the printed page. That covers the deck's
 * two columns of eleven frames, the slots of the cross or the wheel on screen, the cards' centres
 * and captions on paper, and the printed heading and title. Every position and size goes through
 * R, so screen and paper use the same rounding.
 */
#include "dessintirage.h"

#include "casestirage.h"
#include "catalogue.h"
#include "nombres.h"

#include <cmath>

namespace {

double R(double x)
{
    return ArrondiPair(x);
}

// Offsets from the centre of the cross, in slot widths and heights.
struct DecalageCroix {
    double x;
    double y;
};
constexpr DecalageCroix kCroixEcran[5] = {{-1.4, 0}, {1.4, 0}, {0, -1.12}, {0, 1.12}, {0, 0}};
// Centres on paper, in fifths of the drawing's width and height.
constexpr DecalageCroix kCroixPapier[5] = {{1.25, 2.75}, {4.25, 2.75}, {2.75, 1.0}, {2.75, 4.5}, {2.75, 2.75}};

// The wheel: the houses in the order they are laid, two digits each.
constexpr const char *kOrdreMaisons = "010212031104100509060807";

// Column and height factor of a house on the window.
void ColonneMaison(int maison, int &colonne, double &facteur)
{
    static const double kFacteurs[7] = {0, 0.2, 0.31, 0.34, 0.31, 0.2, 0};
    // Houses 1 to 7 take columns 0 to 6, and houses 8 to 12 go back through columns 5 to 1. Houses
    // from 7 on have their factor negated, which puts them above the centre: house 3 is in column
    // 2 at 0.31 of the height below, and house 11 is in the same column at 0.31 above.
    colonne = maison <= 7 ? maison - 1 : 13 - maison;
    facteur = kFacteurs[colonne];
    if (maison >= 7)
        facteur = -facteur;
}

}  // namespace

GeometrieTable CalculeTable(double hauteurInterieure)
{
    // Eleven rows, and below the last one the margin that the first row has
    // above it (a row less its frame): with eleven pitches to the bottom
    // edge, the last frame touched it, or went past it by a rounding, and
    // showed cut off on a maximised window.
    constexpr double kCadre = 0.93;
    GeometrieTable g;
    // A row is the height divided by 11.07. A height of 1107 gives a = 100, d = 93 and e = 6, and
    // the last frame then ends at 1100, leaving 7 below it, the same as above the first.
    g.a = R(hauteurInterieure / (11 + (1 - kCadre)));
    g.c = R(g.a * kProportionCarte);
    g.d = R(g.a * kCadre);
    g.w = R(g.d * kProportionCarte);
    g.e = R(g.a * 0.06);
    g.f = R(g.c * 0.06);
    return g;
}

QRectF CadrePlace(int place, const GeometrieTable &g)
{
    const int colonne = place <= 11 ? 0 : 1;
    const int rang = place - 11 * colonne;
    // Places 1 to 11 use rows 1 to 11 of column 0, and places 12 to 22 the same rows of column 1.
    // Each frame's bottom edge is at rang times a, and its right edge at one or two c.
    return {g.c * (1 + colonne) - g.w, g.a * rang - g.d, g.w, g.d};
}

QRectF ImagePlace(int place, const GeometrieTable &g)
{
    const QRectF cadre = CadrePlace(place, g);
    // The picture is inset from its frame by f at the sides and by e at the top and bottom.
    return {cadre.left() + g.f, cadre.top() + g.e, g.w - 2 * g.f, g.d - 2 * g.e};
}

QRectF RectangleCase(double x, double y, double largeur, double hauteur)
{
    // Only the offset from the centre uses the rounded size; the width and height are kept
    // unrounded.
    return {x - R(largeur) / 2, y - R(hauteur) / 2, largeur, hauteur};
}

std::vector<CaseEcran> CasesEcran(SorteTirage sorte, double largeurInterieure, double hauteurInterieure)
{
    // The layout uses a square with the side of the smaller dimension, and decalage centres that
    // square horizontally when the window is wider than it is tall.
    double sw = R(largeurInterieure);
    if (R(hauteurInterieure) < sw)
        sw = R(hauteurInterieure);
    const double sh = R(hauteurInterieure);
    const double decalage = R((largeurInterieure - sw) / 2);
    const double cx = R(sw / 2);
    const double cy = R(sh / 2);
    const double hc = 0.27 * hauteurInterieure;
    const double wc = hc * kProportionCarte;

    std::vector<CaseEcran> cases;
    if (EstCroix(sorte)) {
        for (int slot = 0; slot < 5; ++slot) {
            const auto &o = kCroixEcran[slot];
            cases.push_back({slot, RectangleCase(decalage + R(cx + o.x * wc), R(cy + o.y * hc), wc, hc)});
        }
        return cases;
    }
    const QString ordre = QString::fromLatin1(kOrdreMaisons);
    for (int i = 0; i < 12; ++i) {
        // The order string is read two characters at a time: "01" is house 1. Slots are therefore
        // pushed in laying order, and each keeps maison - 1 as its slot number.
        const int maison = ordre.mid(2 * i, 2).toInt();
        int colonne = 0;
        double facteur = 0;
        ColonneMaison(maison, colonne, facteur);
        const double x = decalage + R(-0.45 * sw + colonne * wc * 1.08 + cx);
        const double y = R(facteur * sh + cy);
        cases.push_back({maison - 1, RectangleCase(x, y, wc, hc)});
    }
    return cases;
}

std::vector<CartePapier> CartesPapier(const Tirage &tirage, const PagePapier &page)
{
    const double sw = R(0.75 * page.largeur);
    const double sh = R(0.76 * page.hauteur);
    const double x0 = R(0.13 * page.largeur + page.gauche);
    const double y0 = R(0.13 * page.hauteur + page.haut);
    const double cx = R(sw / 2);
    const double cy = R(sh / 2);

    std::vector<CartePapier> cartes;
    if (EstCroix(tirage.NombreDeCartes)) {
        const double b = R(sw / 5);
        const double c = R(sh / 5);
        for (int slot = 0; slot < 5; ++slot) {
            const qint16 carte = tirage.Cases[static_cast<std::size_t>(slot)];
            // Empty slots are skipped, so the list may be shorter than the number of slots, and
            // each entry keeps its own slot number.
            if (carte == 0)
                continue;
            const auto &o = kCroixPapier[slot];
            cartes.push_back({slot, carte, QPointF(R(o.x * b + x0), R(o.y * c + y0)), 3.2,
                              LegendeCase(slot, tirage.NombreDeCartes, 1), 0});
        }
        return cartes;
    }
    const double pi = 4 * std::atan(1.0);
    for (int maison = 1; maison <= 12; ++maison) {
        const qint16 carte = tirage.Cases[static_cast<std::size_t>(maison - 1)];
        if (carte == 0)
            continue;
        const int i = maison - 1;
        // Houses go round in steps of 30 degrees starting from -90. House 1 has a sine of -1, so
        // it sits 0.45 of the width to the left; house 4 has an angle of 0 and sits 0.45 of the
        // height below the centre.
        const double theta = (i * 360.0 / 12 - 90) * pi / 180 + 0.000001;
        double x = sw * 0.45 * std::sin(theta);
        double y = sh * 0.45 * std::cos(theta);
        // Houses 2, 6, 8 and 12 are pushed 5% further up or down, and houses 3, 5, 9 and 11 are
        // pulled 10% towards the middle.
        if (maison == 2 || maison == 6 || maison == 8 || maison == 12)
            y *= 1.05;
        if (maison == 3 || maison == 5 || maison == 9 || maison == 11)
            x *= 0.9;
        cartes.push_back({i, carte, QPointF(R(x + cx + x0), R(y + cy + y0)), 2.4, ChiffreRomainMaison(maison), maison});
    }
    return cartes;
}

QPointF PositionEntete(const PagePapier &page)
{
    return {R(0.13 * page.largeur + page.gauche), R(0.04 * page.hauteur + page.haut)};
}

QString TexteEntete(const QString &intitule, const QString &date, const QString &heure)
{
    QString texte;
    // A heading that was never named is left out. "Travail" becomes "Travail,  Tirage du "
    // followed by the date and time, with two spaces after the comma.
    if (!EstUneInvite(intitule))
        texte = intitule + QStringLiteral(",  ");
    return texte + QStringLiteral("Tirage du ") + date + QLatin1Char(' ') + heure;
}

QString TitreImpressionTirage(const Tirage &tirage)
{
    QString titre = tirage.NombreDeCartes == SorteTirage::Roue ? QStringLiteral("Tarot Astrologique")
                                                               : QStringLiteral("Tirage en Croix");
    // The name is trimmed before it is added; the check for an unnamed heading uses the untrimmed
    // text.
    if (const QString nom = tirage.Intitule.trimmed(); !nom.isEmpty() && !EstUneInvite(tirage.Intitule))
        titre += QStringLiteral(" : ") + nom;
    return titre;
}

QRectF RectangleCartePapier(QPointF centre, double centimetres, bool garde, QSizeF caseEcran, double twipsParCmX,
                            double twipsParCmY)
{
    // A window never laid out has no slot size: the designed proportion then.
    if (caseEcran.width() <= 0 || caseEcran.height() <= 0)
        caseEcran = QSizeF(kProportionCarte, 1);
    // The scale makes the width exactly `centimetres` on paper. When garde is set, the height uses
    // the same scale and keeps the screen slot's proportion: a 60 by 100 slot at 3.2 cm and 567
    // twips per cm is 1814.4 wide and 3024 tall.
    const double fx = centimetres * twipsParCmX / caseEcran.width();
    const double fy = garde ? fx : centimetres * twipsParCmY / caseEcran.height();
    const double w = caseEcran.width() * fx;
    const double h = caseEcran.height() * fy;
    return {centre.x() - R(w) / 2, centre.y() - R(h) / 2, w, h};
}

double GaucheLegende(const QRectF &carte, double largeurTexte, int maison)
{
    // The captions of houses 2 and 7 end at the card's right edge; every other caption starts at
    // its left edge.
    if (maison == 2 || maison == 7)
        return carte.left() + carte.width() - largeurTexte;
    return carte.left();
}
