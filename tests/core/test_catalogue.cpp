#include "catalogue.h"
#include "etat.h"

#include <gtest/gtest.h>

class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RemplitCatalogueLames();
        Etat().DossierProgramme = QStringLiteral("/opt/velarcane/");
    }
};

TEST_F(CatalogueTest, FixedWidthRecords)
{
    for (int n = 1; n <= kNombreLames; ++n) {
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
    const Cas cas[] = {
        {1, "I - Le Bateleur", "01 Le Bateleur"},       {4, "IIII - L'Empereur", "04 L'Empereur"},
        {9, "VIIII - L'Hermite", "09 L'Hermite"},       {14, "XIIII - La Tempérance", "14 La Tempérance"},
        {21, "XXI - Le Monde", "21 Le Monde"},          {22, " - Le Mat", "22 Le Mat"},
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
    const Cas cas[] = {{0, 1, "BMP/TARO01.Bmp"}, {-3, 1, "BMP/TARO01.Bmp"}, {23, 1, "BMP/TARO01.Bmp"},
                       {22, 22, "BMP/TARO22.Bmp"}, {7, 7, "BMP/TARO07.Bmp"}};
    for (const auto &c : cas) {
        qint16 n = c.demande;
        EXPECT_EQ(FichierImageLame(n), QStringLiteral("/opt/velarcane/") + QLatin1String(c.fin));
        EXPECT_EQ(n, c.apres);
    }
}

TEST_F(CatalogueTest, HouseNumeralsAndTokens)
{
    EXPECT_EQ(ChiffreRomainMaison(4), QStringLiteral("IV"));
    EXPECT_EQ(ChiffreRomainMaison(9), QStringLiteral("IX"));
    EXPECT_EQ(ChiffreRomainMaison(12), QStringLiteral("XII"));
    EXPECT_EQ(ChiffreRomainMaison(13), QString());
    EXPECT_EQ(ChiffreRomainMaison(0), QString());
    EXPECT_EQ(LameDuJeton(QString()), std::optional<qint16>(22));
    EXPECT_EQ(LameDuJeton(QStringLiteral("IIII")), std::optional<qint16>(4));
    EXPECT_EQ(LameDuJeton(QStringLiteral("XVIIII")), std::optional<qint16>(19));
    EXPECT_EQ(LameDuJeton(QStringLiteral("IV")), std::nullopt);
}
