/*
 * Checks the geometry of the spread drawings by calling the layout functions directly with fixed
 * sizes in twips and comparing against values worked out by hand. It covers the two-column table
 * of 22 places built from a height, the on-screen cases of the cross and the wheel, the cards,
 * captions and sizes laid on paper, and the heading line. Results come back as vectors of cases or
 * cards, which the helpers below read by slot and centre rather than by index.
 */
#include "catalogue.h"
#include "dessintirage.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

// The centre is the top-left corner plus half the width and half the height.
QPointF Centre(const QRectF &r)
{
    return {r.left() + r.width() / 2, r.top() + r.height() / 2};
}

// Cases are looked up by their slot number, because the vector order is the drawing order, not the
// slot order.
const CaseEcran &Case(const std::vector<CaseEcran> &cases, int slot)
{
    for (const CaseEcran &c : cases)
        if (c.slot == slot)
            return c;
    // A static empty case is returned after recording the failure, so the caller still gets a
    // valid reference and the test goes on.
    static const CaseEcran aucune;
    ADD_FAILURE() << "no slot " << slot;
    return aucune;
}

}  // namespace

TEST(DessinTirage, TableOfPlacesInTwoColumns)
{
    const GeometrieTable g = CalculeTable(9000);
    EXPECT_EQ(g.a, 813);  // 9000 / 11.07 = 813.01
    EXPECT_EQ(g.c, 405);  // 405.27
    EXPECT_EQ(g.d, 756);  // 756.09
    EXPECT_EQ(g.w, 377);  // 376.88
    EXPECT_EQ(g.e, 49);   // 48.78
    EXPECT_EQ(g.f, 24);   // 24.30
    // Place 1 sits in the first column. Its frame ends at c on the right and at a at the bottom,
    // giving left 405 - 377 = 28 and top 813 - 756 = 57. Place n's bottom is n * a.
    EXPECT_EQ(CadrePlace(1, g), QRectF(405 - 377, 813 - 756, 377, 756));
    EXPECT_EQ(CadrePlace(11, g), QRectF(28, 813 * 11 - 756, 377, 756));
    // Place 12 starts the second column. That column ends at 2c = 810, so its left is 433 and its
    // top is 57 again; 22 therefore lines up with 11.
    EXPECT_EQ(CadrePlace(12, g), QRectF(810 - 377, 57, 377, 756));
    EXPECT_EQ(CadrePlace(22, g).top(), CadrePlace(11, g).top());
    // The picture is inset from the frame by f on each side and by e at top and bottom. That takes
    // 2f = 48 off the width and 2e = 98 off the height.
    EXPECT_EQ(ImagePlace(12, g), QRectF(433 + 24, 57 + 49, 377 - 48, 756 - 98));
}

// On a window of any height, at 15 twips a pixel as the screen shows it,
// every place of the deck is whole on the screen: at least a pixel from the
// top and bottom edges, and the bottom row as far from the bottom as the
// top row is from the top (within a pixel of rounding).
TEST(DessinTirage, EveryPlaceOfTheDeckIsWholeOnWindowsOfAnyHeight)
{
    // Converts twips to the nearest whole pixel at 15 twips a pixel.
    const auto px = [](double twips) { return static_cast<int>(std::nearbyint(twips / 15)); };
    for (int hauteur = 200; hauteur <= 2200; ++hauteur) {
        const GeometrieTable g = CalculeTable(hauteur * 15.0);
        SCOPED_TRACE(hauteur);
        // haut starts at the full height and bas at zero, so the first rectangle sets both.
        int haut = hauteur, bas = 0;
        for (int place = 1; place <= 22; ++place) {
            for (const QRectF &r : {CadrePlace(place, g), ImagePlace(place, g)}) {
                haut = std::min(haut, px(r.top()));
                // The bottom is the rounded top plus the rounded height, the way a pixel rectangle
                // ends on screen.
                bas = std::max(bas, px(r.top()) + px(r.height()));
            }
        }
        ASSERT_GE(haut, 1);
        ASSERT_LE(bas, hauteur - 1);
        // The two margins may differ by one pixel of rounding; for example, 3 at the top and 4 at
        // the bottom still passes.
        ASSERT_LE(std::abs((hauteur - bas) - haut), 1);
    }
}

TEST(DessinTirage, CrossOnScreenIsCentredAcrossTheWidth)
{
    const double largeur = 18000, hauteur = 9000;
    const auto cases = CasesEcran(SorteTirage::Croix, largeur, hauteur);
    ASSERT_EQ(cases.size(), 5u);
    const double hc = 0.27 * hauteur, wc = hc * kProportionCarte;
    // The window is wider than high, so the drawing takes a square of the height, centred. That
    // square is offset by (18000 - 9000) / 2 = 4500, putting the centre card at x = 9000.
    const double decalage = (largeur - hauteur) / 2;
    // Slot 4 is the middle card; slots 0 to 3 lie left, right, above and below it.
    const QPointF centre = Centre(Case(cases, 4).rectangle);
    EXPECT_NEAR(centre.x(), decalage + hauteur / 2, 1);
    EXPECT_NEAR(centre.y(), hauteur / 2, 1);
    EXPECT_DOUBLE_EQ(Case(cases, 0).rectangle.width(), wc);
    EXPECT_DOUBLE_EQ(Case(cases, 0).rectangle.height(), hc);
    EXPECT_NEAR(Centre(Case(cases, 0).rectangle).x(), centre.x() - 1.4 * wc, 1);   // left
    EXPECT_NEAR(Centre(Case(cases, 1).rectangle).x(), centre.x() + 1.4 * wc, 1);   // right
    EXPECT_NEAR(Centre(Case(cases, 2).rectangle).y(), centre.y() - 1.12 * hc, 1);  // top
    EXPECT_NEAR(Centre(Case(cases, 3).rectangle).y(), centre.y() + 1.12 * hc, 1);  // bottom
    // A window higher than wide: the width limits the drawing, no offset.
    EXPECT_NEAR(Centre(Case(CasesEcran(SorteTirage::Croix, 6000, 9000), 4).rectangle).x(), 3000, 1);
}

TEST(DessinTirage, WheelOnScreenGoesRoundFromTheLeft)
{
    const double largeur = 12000, hauteur = 9000;
    const auto cases = CasesEcran(SorteTirage::Roue, largeur, hauteur);
    ASSERT_EQ(cases.size(), 12u);
    // Laid in the order 1, 2, 12, 3, 11, 4, 10, 5, 9, 6, 8, 7.
    const int ordre[] = {0, 1, 11, 2, 10, 3, 9, 4, 8, 5, 7, 6};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(cases[static_cast<std::size_t>(i)].slot, ordre[i]);
    const double milieu = hauteur / 2;
    // Houses are numbered 1 to 12 and stored in slots 0 to 11.
    const auto y = [&](int maison) { return Centre(Case(cases, maison - 1).rectangle).y(); };
    const auto x = [&](int maison) { return Centre(Case(cases, maison - 1).rectangle).x(); };
    EXPECT_NEAR(y(1), milieu, 1);
    EXPECT_NEAR(y(7), milieu, 1);
    EXPECT_NEAR(y(4), milieu + 0.34 * hauteur, 1);   // bottom
    EXPECT_NEAR(y(10), milieu - 0.34 * hauteur, 1);  // top
    EXPECT_NEAR(y(2), milieu + 0.2 * hauteur, 1);
    EXPECT_NEAR(y(12), milieu - 0.2 * hauteur, 1);
    // x grows from house 1 to house 7. Each lower house m shares its x with the upper house 14 -
    // m, for instance 2 with 12 and 6 with 8.
    for (int maison = 2; maison <= 6; ++maison) {
        EXPECT_GT(x(maison), x(maison - 1));
        EXPECT_DOUBLE_EQ(x(maison), x(14 - maison));  // houses 2..6 below their mirror 12..8
    }
    EXPECT_GT(x(7), x(6));
    // Offset (12000 - 9000) / 2 = 1500 plus 0.05 * 9000 = 450 puts house 1's centre at x = 1950.
    EXPECT_NEAR(x(1), (largeur - hauteur) / 2 + 0.05 * hauteur, 1);
}

TEST(DessinTirage, CrossOnPaper)
{
    RemplitCatalogueLames();
    Tirage t;
    t.NombreDeCartes = SorteTirage::Croix;
    // Slot 2 holds 0, an empty slot. It is skipped, so cartes[2] is the fourth slot (card 21) and
    // cartes[3] the fifth (card 12).
    t.Cases = {1, 7, 0, 21, 12};
    const PagePapier page{10000, 15000, 0, 0};
    const auto cartes = CartesPapier(t, page);
    ASSERT_EQ(cartes.size(), 4u);  // the empty slot is left out
    // b and c are the column and row steps, and x0, y0 the origin. The first card's centre is 1.25
    // * 1500 + 1300 = 3175 across and 2.75 * 2280 + 1950 = 8220 down.
    const double b = 1500, c = 2280, x0 = 1300, y0 = 1950;
    EXPECT_EQ(cartes[0].centre, QPointF(1.25 * b + x0, 2.75 * c + y0));
    EXPECT_EQ(cartes[1].centre, QPointF(4.25 * b + x0, 2.75 * c + y0));
    EXPECT_EQ(cartes[2].centre, QPointF(2.75 * b + x0, 4.5 * c + y0));
    EXPECT_EQ(cartes[3].centre, QPointF(2.75 * b + x0, 2.75 * c + y0));
    EXPECT_EQ(cartes[2].legende, QStringLiteral("4ème carte"));
    EXPECT_EQ(cartes[3].legende, QStringLiteral("Synthèse"));
    EXPECT_EQ(cartes[3].carte, 12);
    EXPECT_EQ(cartes[0].maison, 0);

    // 3.2 cm wide, about 6.42 cm high, whatever the unit of the slot's size.
    const double cm = 1440 / 2.54;
    // The slot's size gives the height-to-width ratio, 162.4 / 81. At 3.2 cm wide, with cm = 1440
    // / 2.54 twips, the height is 3.2 * 162.4 / 81 ≈ 6.416 cm.
    const QRectF r = RectangleCartePapier(cartes[0].centre, cartes[0].centimetres, true, QSizeF(81, 162.4));
    EXPECT_NEAR(r.width() / cm, 3.2, 1e-9);
    EXPECT_NEAR(r.height() / cm, 6.42, 0.01);
    // An empty size falls back to the card proportion for the height.
    const QRectF designee = RectangleCartePapier(cartes[0].centre, 3.2, true, QSizeF());
    EXPECT_NEAR(designee.height() / cm, 3.2 / kProportionCarte, 1e-9);
    EXPECT_NEAR(Centre(designee).x(), cartes[0].centre.x(), 0.5);
}

TEST(DessinTirage, WheelOnPaperWithHouseNumerals)
{
    RemplitCatalogueLames();
    Tirage t;
    t.NombreDeCartes = SorteTirage::Roue;
    for (int k = 0; k < 12; ++k)
        t.Cases[static_cast<std::size_t>(k)] = static_cast<qint16>(k + 1);
    const PagePapier page{10000, 15000, 100, 200};
    const auto cartes = CartesPapier(t, page);
    ASSERT_EQ(cartes.size(), 12u);
    const double sw = 7500, sh = 11400;
    // The expected centre is 7500 / 2 + 1400 = 5150 across and 11400 / 2 + 2150 = 7850 down.
    const QPointF centre(sw / 2 + 1400, sh / 2 + 2150);
    const auto c = [&](int maison) { return cartes[static_cast<std::size_t>(maison - 1)]; };
    EXPECT_NEAR(c(1).centre.x(), centre.x() - 0.45 * sw, 1);  // left
    EXPECT_NEAR(c(1).centre.y(), centre.y(), 1);
    EXPECT_NEAR(c(4).centre.y(), centre.y() + 0.45 * sh, 1);   // bottom
    EXPECT_NEAR(c(7).centre.x(), centre.x() + 0.45 * sw, 1);   // right
    EXPECT_NEAR(c(10).centre.y(), centre.y() - 0.45 * sh, 1);  // top
    // House 2 lies below the centre by 0.45 * 11400 * cos(-π/3) * 1.05 = 2693.25.
    EXPECT_NEAR(c(2).centre.y() - centre.y(), 0.45 * sh * std::cos(-M_PI / 3) * 1.05, 1);
    // House 3 lies left of the centre by 0.45 * 7500 * 0.5 * 0.9 = 1518.75, since sin(-π/6) is
    // -0.5.
    EXPECT_NEAR(c(3).centre.x() - centre.x(), 0.45 * sw * std::sin(-M_PI / 6) * 0.9, 1);
    EXPECT_EQ(c(4).legende, QStringLiteral("IV"));
    EXPECT_EQ(c(9).legende, QStringLiteral("IX"));
    EXPECT_EQ(c(12).legende, QStringLiteral("XII"));
    EXPECT_EQ(c(7).maison, 7);
    EXPECT_DOUBLE_EQ(c(5).centimetres, 2.4);

    // Captions of houses 2 and 7 end at the card's right edge.
    const QRectF carte(1000, 2000, 600, 1200);
    // A caption 150 wide that ends at the card's right edge of 1600 starts at 1450; for the other
    // houses it starts at the card's left, 1000.
    EXPECT_EQ(GaucheLegende(carte, 150, 2), 1450);
    EXPECT_EQ(GaucheLegende(carte, 150, 7), 1450);
    for (int maison : {0, 1, 3, 8, 12})
        EXPECT_EQ(GaucheLegende(carte, 150, maison), 1000);
}

TEST(DessinTirage, HeadingLine)
{
    // A chosen name is followed by a comma, two spaces and "Tirage du" with the date and time.
    EXPECT_EQ(
        TexteEntete(QStringLiteral("Mon tirage"), QStringLiteral("lundi 3 mars 2025"), QStringLiteral("10:05:00")),
        QStringLiteral("Mon tirage,  Tirage du lundi 3 mars 2025 10:05:00"));
    // When the name is still the selection prompt of the cross or the wheel, only the "Tirage du"
    // part is kept.
    EXPECT_EQ(TexteEntete(QStringLiteral("Sélectionnez 4 cartes pour le Tirage en Croix"), QStringLiteral("d"),
                          QStringLiteral("h")),
              QStringLiteral("Tirage du d h"));
    EXPECT_EQ(TexteEntete(QStringLiteral("Sélectionnez 12 cartes pour le Tirage de la Roue Astrologique"),
                          QStringLiteral("d"), QStringLiteral("h")),
              QStringLiteral("Tirage du d h"));
    const PagePapier page{10000, 15000, 0, 0};
    // With no margins on a 10000 by 15000 page, the heading starts at (1300, 600).
    EXPECT_EQ(PositionEntete(page), QPointF(1300, 600));
}
