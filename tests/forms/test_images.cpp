#include "feuilles.h"

#include <QPixmap>

#include <gtest/gtest.h>

// A picture asked for at a height shows at that height on the screen,
// whatever its device pixel ratio; a double-size picture keeps its pixels.
TEST(ALaHauteur, ShowsAtTheLogicalHeightAskedForAtEveryRatio)
{
    struct Cas {
        qreal ratio;
        int hauteur;
        int pixels;
    };
    for (const Cas &c : {Cas{1.0, 230, 230}, Cas{2.0, 230, 460}, Cas{1.5, 170, 255}, Cas{2.0, 1, 2}}) {
        QPixmap image(400, 800);
        image.fill(Qt::red);
        image.setDevicePixelRatio(c.ratio);
        const QPixmap r = ALaHauteur(image, c.hauteur);
        SCOPED_TRACE(c.ratio);
        EXPECT_EQ(r.devicePixelRatio(), c.ratio);
        EXPECT_DOUBLE_EQ(r.deviceIndependentSize().height(), c.hauteur);
        EXPECT_EQ(r.height(), c.pixels);
        EXPECT_EQ(r.width(), c.pixels / 2);
    }
    EXPECT_TRUE(ALaHauteur(QPixmap(), 100).isNull());
    EXPECT_TRUE(ALaHauteur(QPixmap(10, 10), 0).isNull());
}
