#include "geometrieimpression.h"

#include <gtest/gtest.h>

namespace {
// A4 in twips with a printable area 0.25 inch in from the top-left corner.
PageImprimante A4()
{
    PageImprimante p;
    p.largeur = 11906;
    p.hauteur = 16838;
    p.decalageX = 360;
    p.decalageY = 360;
    p.largeurImprimable = p.largeur - 720;
    p.hauteurImprimable = p.hauteur - 720;
    return p;
}
}  // namespace

TEST(GeometrieImpression, HeaderHeightsAndBodyRectangle)
{
    struct Cas {
        bool titre;
        bool image;
        double entete;
    };
    const Cas cas[] = {{false, false, 0}, {false, true, 0}, {true, false, 500}, {true, true, 1700}};
    for (const auto &c : cas) {
        const auto g = CalculeEntete(A4(), 2000, 2000, 1000, 1440, c.titre, c.image, QSizeF(1000, 2000));
        EXPECT_EQ(g.hauteurEntete, c.entete);
        EXPECT_DOUBLE_EQ(g.corps.top(), 2000 - 360 + c.entete);
        EXPECT_DOUBLE_EQ(g.corps.left(), 2000 - 360);
        EXPECT_DOUBLE_EQ(g.corps.right(), 11906 - 1000 - 360);
        EXPECT_DOUBLE_EQ(g.corps.bottom(), 16838 - 1440 - 360);
        EXPECT_EQ(g.image.isEmpty(), !(c.titre && c.image));
    }
    EXPECT_DOUBLE_EQ(CalculeEntete(A4(), 2000, 2000, 1000, 1440, true, false, {}).hautLigne,
                     360 + 0.05 * (16838 - 720));
}

TEST(GeometrieImpression, PictureAtHalfSizeNeverCoversTheBody)
{
    // A small control: half its size, at the left margin, on the header line.
    const auto petit = CalculeEntete(A4(), 2000, 2000, 1000, 1440, true, true, QSizeF(1200, 2400));
    EXPECT_EQ(petit.image.size(), QSizeF(600, 1200));
    EXPECT_EQ(petit.image.topLeft(), QPointF(1640, petit.hautLigne));
    // A card picture of 250 x 502 pixels (3750 x 7530 twips): the half would
    // run into the text, so it is scaled down to the room above the body.
    const auto grand = CalculeEntete(A4(), 2000, 2000, 1000, 1440, true, true, QSizeF(3750, 7530));
    EXPECT_NEAR(grand.image.bottom(), grand.corps.top(), 0.01);
    EXPECT_NEAR(grand.image.width() / grand.image.height(), 3750.0 / 7530.0, 1e-9);
}
