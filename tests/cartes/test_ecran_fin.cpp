// On a screen of device pixel ratio 2 (this test runs with QT_SCALE_FACTOR=2)
// the windows draw a card from its double-size twin, not from the bitmap
// stretched.
#include "catalogue.h"
#include "controles.h"
#include "feuilles.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The bitmap is plain red; its twin is fine black and white stripes, one
// pixel each, which only a picture drawn from the twin shows as grey.
class EcranFin : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dossier_.isValid());
        ASSERT_TRUE(QDir(dossier_.path()).mkpath(QStringLiteral("BMP")));
        QImage bitmap(250, 502, QImage::Format_RGB32);
        bitmap.fill(Qt::red);
        QImage fine(500, 1004, QImage::Format_RGB32);
        for (int x = 0; x < fine.width(); ++x)
            for (int y = 0; y < fine.height(); ++y)
                fine.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        ASSERT_TRUE(bitmap.save(Fichier(), "BMP"));
        ASSERT_TRUE(fine.save(dossier_.filePath(QStringLiteral("BMP/TARO05@2x.png")), "PNG"));
    }
    QString Fichier() const { return dossier_.filePath(QStringLiteral("BMP/TARO05.Bmp")); }

    static bool Gris(QRgb c) { return qAbs(qRed(c) - qBlue(c)) < 40 && qRed(c) > 60 && qRed(c) < 200; }

    QTemporaryDir dossier_;
};

TEST_F(EcranFin, PicturesOfTheWindowsComeFromTheTwin)
{
    ASSERT_EQ(qApp->devicePixelRatio(), 2.0) << "QT_SCALE_FACTOR=2 attendu";

    // The picture boxes of the main and enlarged windows.
    const QPixmap image = ImageDuFichier(Fichier());
    EXPECT_EQ(image.devicePixelRatio(), 2.0);
    EXPECT_EQ(image.deviceIndependentSize(), QSizeF(250, 502));
    EXPECT_EQ(image.toImage().pixel(0, 0) & 0xFFFFFF, 0u);
    // The training and progress windows' pictures, at the height they ask.
    EXPECT_DOUBLE_EQ(ALaHauteur(image, 230).deviceIndependentSize().height(), 230);

    // A spread slot.
    ImageCarte slot;
    slot.resize(90, 180);
    slot.ChargeCarte(dossier_.path() + QLatin1Char('/'), 5);
    ASSERT_TRUE(slot.ImageTrouvee());
    const QImage vue = slot.grab().toImage();
    ASSERT_EQ(vue.size(), QSize(180, 360));
    EXPECT_TRUE(Gris(vue.pixel(90, 180))) << std::hex << vue.pixel(90, 180);
}

TEST_F(EcranFin, WithoutTwinTheBitmapStillShows)
{
    ASSERT_TRUE(QFile::remove(dossier_.filePath(QStringLiteral("BMP/TARO05@2x.png"))));
    ImageCarte slot;
    slot.resize(90, 180);
    slot.ChargeCarte(dossier_.path() + QLatin1Char('/'), 5);
    ASSERT_TRUE(slot.ImageTrouvee());
    const QImage vue = slot.grab().toImage();
    EXPECT_EQ(vue.pixel(90, 180) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(ImageDuFichier(Fichier()).devicePixelRatio(), 1.0);
}

}  // namespace
