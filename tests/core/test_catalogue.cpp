/*
 * Tests of the card catalogue. They cover the fixed-width numeral and name fields of every card,
 * labels and titles, and picture paths with clamping of the caller's card number. They also cover
 * house numerals, token lookup, and the choice between a picture and its double-size twin by
 * screen ratio. The fixture fills the catalogue before each test because CatalogueLames and the
 * label functions read it.
 */
#include "catalogue.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override { RemplitCatalogueLames(); }
};

TEST_F(CatalogueTest, FixedWidthRecords)
{
    for (int n = 1; n <= kNombreLames; ++n) {
        // Every record from 1 to kNombreLames is padded to exactly the fixed widths. Card 19 is
        // written the additive way, "XVIIII", and card 22 has a numeral of six spaces.
        EXPECT_EQ(CatalogueLames()[n].ChiffreRomain.size(), kLargeurChiffreRomain) << n;
        EXPECT_EQ(CatalogueLames()[n].Nom.size(), kLargeurNom) << n;
    }
    EXPECT_EQ(CatalogueLames()[19].ChiffreRomain, QStringLiteral("XVIIII"));
    EXPECT_EQ(CatalogueLames()[10].Nom, QStringLiteral("La Roue de Fortune"));
    EXPECT_EQ(CatalogueLames()[22].ChiffreRomain, QStringLiteral("      "));
}

TEST_F(CatalogueTest, LabelsAndTitles)
{
    struct Cas {
        qint16 n;
        const char *libelle;
        const char *titre;
    };
    // The label leaves out the numeral for card 22, which has none. The title always starts with a
    // two-digit number.
    const Cas cas[] = {
        {1, "I - Le Bateleur", "01 Le Bateleur"}, {4, "IIII - L'Empereur", "04 L'Empereur"},
        {9, "VIIII - L'Hermite", "09 L'Hermite"}, {14, "XIIII - La Tempérance", "14 La Tempérance"},
        {21, "XXI - Le Monde", "21 Le Monde"},    {22, "Le Mat", "22 Le Mat"},
    };
    for (const auto &c : cas) {
        EXPECT_EQ(LibelleLame(c.n), QString::fromUtf8(c.libelle));
        EXPECT_EQ(TitreLame(c.n), QString::fromUtf8(c.titre));
    }
}

TEST_F(CatalogueTest, PictureFileClampsTheCallersNumber)
{
    struct Cas {
        qint16 demande;
        qint16 apres;
        const char *fin;
    };
    // Numbers 0, -3 and 23 are out of range and become card 1, while 22 and 7 are kept. The number
    // is passed by reference, and the test checks that the caller's variable is rewritten.
    const Cas cas[] = {{0, 1, "BMP/TARO01.Bmp"},
                       {-3, 1, "BMP/TARO01.Bmp"},
                       {23, 1, "BMP/TARO01.Bmp"},
                       {22, 22, "BMP/TARO22.Bmp"},
                       {7, 7, "BMP/TARO07.Bmp"}};
    for (const auto &c : cas) {
        qint16 n = c.demande;
        EXPECT_EQ(FichierImageLame(QStringLiteral("/opt/velarcane/"), n),
                  QStringLiteral("/opt/velarcane/") + QLatin1String(c.fin));
        EXPECT_EQ(n, c.apres);
    }
}

TEST_F(CatalogueTest, HouseNumeralsAndTokens)
{
    // House numerals use the subtractive form (IV, IX), unlike card numerals. Anything outside 1
    // to 12 gives an empty string.
    EXPECT_EQ(ChiffreRomainMaison(4), QStringLiteral("IV"));
    EXPECT_EQ(ChiffreRomainMaison(9), QStringLiteral("IX"));
    EXPECT_EQ(ChiffreRomainMaison(12), QStringLiteral("XII"));
    EXPECT_EQ(ChiffreRomainMaison(13), QString());
    EXPECT_EQ(ChiffreRomainMaison(0), QString());
    // Tokens go the other way: an empty token is card 22, additive "IIII" is card 4, and the
    // subtractive "IV" matches no card.
    EXPECT_EQ(LameDuJeton(QString()), std::optional<qint16>(22));
    EXPECT_EQ(LameDuJeton(QStringLiteral("IIII")), std::optional<qint16>(4));
    EXPECT_EQ(LameDuJeton(QStringLiteral("XVIIII")), std::optional<qint16>(19));
    EXPECT_EQ(LameDuJeton(QStringLiteral("IV")), std::nullopt);
}

// Which file a screen of a given ratio, and paper, get: the double-size twin
// only where it exists and reads, always covering the picture's own size.
TEST(ImageLame, TwinChosenByRatioAndPresence)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const auto chemin = [&](const char *nom) { return dossier.filePath(QLatin1String(nom)); };
    // The plain picture is 25×50 red and its twin is 50×100 blue, so the pixel colour shows which
    // file was read.
    QImage simple(25, 50, QImage::Format_RGB32), double_(50, 100, QImage::Format_RGB32);
    simple.fill(Qt::red);
    double_.fill(Qt::blue);
    ASSERT_TRUE(simple.save(chemin("AVEC.Bmp"), "BMP") && double_.save(chemin("AVEC@2x.png"), "PNG"));
    ASSERT_TRUE(simple.save(chemin("SEULE.Bmp"), "BMP"));
    ASSERT_TRUE(simple.save(chemin("ABIMEE.Bmp"), "BMP"));
    {
        QFile abimee(chemin("ABIMEE@2x.png"));
        // The twin exists but holds text, so decoding it fails.
        ASSERT_TRUE(abimee.open(QIODevice::WriteOnly) && abimee.write("pas une image") > 0);
    }
    // The content is read as it is, not by the extension.
    ASSERT_TRUE(simple.save(chemin("BMP_EN_PNG.Bmp"), "PNG"));  // named .Bmp, stored as PNG

    EXPECT_EQ(FichierImageFine(chemin("AVEC.Bmp")), chemin("AVEC@2x.png"));
    EXPECT_EQ(FichierImageFine(chemin("SEULE.Bmp")), QString());
    EXPECT_EQ(FichierImageFine(QString()), QString());

    struct Cas {
        const char *fichier;
        qreal ratio;
        QRgb couleur;  // QRgb 0: no picture
        qreal ratioImage;
    };
    // Ratio 1 keeps the plain file. Ratios 1.25 and 2 take the twin at device ratio 2. A missing
    // or broken twin falls back to the plain file at ratio 1. A missing file or an empty name
    // gives a null image.
    const Cas cas[] = {
        {"AVEC.Bmp", 1, qRgb(255, 0, 0), 1},
        {"AVEC.Bmp", 1.25, qRgb(0, 0, 255), 2},
        {"AVEC.Bmp", 2, qRgb(0, 0, 255), 2},
        {"SEULE.Bmp", 2, qRgb(255, 0, 0), 1},
        {"ABIMEE.Bmp", 2, qRgb(255, 0, 0), 1},
        {"BMP_EN_PNG.Bmp", 1, qRgb(255, 0, 0), 1},
        {"ABSENTE.Bmp", 2, 0, 0},
        {"", 2, 0, 0},
    };
    for (const Cas &c : cas) {
        const QString f = *c.fichier ? chemin(c.fichier) : QString();
        const QImage image = LitImageLame(f, c.ratio);
        SCOPED_TRACE(std::string(c.fichier) + " " + std::to_string(c.ratio));
        if (c.couleur == 0) {
            EXPECT_TRUE(image.isNull());
            continue;
        }
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, c.couleur & 0xFFFFFF);
        EXPECT_EQ(image.devicePixelRatio(), c.ratioImage);
        // Whichever file is read, the device-independent size stays 25×50.
        EXPECT_EQ(image.deviceIndependentSize(), QSizeF(25, 50));
    }
    // Paper gets the twin at its full 50×100 pixels.
    EXPECT_EQ(ImageLamePourPapier(chemin("AVEC.Bmp")).size(), QSize(50, 100));
}
