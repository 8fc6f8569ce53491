// The browser's rules without a window: layout arithmetic, start card,
// next card, screen class, PDF reader message, twips.
#include "miseenpagecentrale.h"
#include "regles.h"
#include "twips.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

TEST(CarteDuCompteur, TouteValeurDonneUneCarte)
{
    struct Cas {
        qint64 compteur;
        qint16 carte;
    };
    // 2^31 + 5 ms read as a signed 32-bit count is -2147483643 ≡ 3 (mod 22).
    const Cas cas[] = {{0, 1},
                       {21, 22},
                       {22, 1},
                       {-1, 22},
                       {-22, 1},
                       {(qint64(1) << 31) + 5, 4},
                       {std::numeric_limits<qint32>::min(), 21},
                       {std::numeric_limits<qint32>::max(), 2}};
    for (const Cas &c : cas)
        EXPECT_EQ(CarteDuCompteur(static_cast<qint32>(static_cast<quint32>(c.compteur))), c.carte) << c.compteur;
}

TEST(CarteApres, SuitEtRevientAUn)
{
    const std::pair<const char *, qint16> cas[] = {{"", 1},   {"1", 2},  {"7", 8},   {"21", 22}, {"22", 1},
                                                   {"30", 1}, {"-5", 1}, {"abc", 1}, {" 4 ", 5}};
    for (const auto &[tag, carte] : cas)
        EXPECT_EQ(CarteApres(QString::fromLatin1(tag)), carte) << tag;
}

TEST(ClasseEcran, SeuilsEnTwips)
{
    const std::pair<double, int> cas[] = {{0, 0},     {8499, 0},  {8500, 1},  {10999, 1},
                                          {11000, 2}, {14999, 2}, {15000, 3}, {24000, 3}};
    for (const auto &[largeur, classe] : cas)
        EXPECT_EQ(ClasseEcranPour(largeur), classe) << largeur;
}

TEST(LecteurPdf, MessageSelonLaReponseDuSysteme)
{
    struct Cas {
        int reponse;
        const char *chemin;
        bool message;
    };
    const Cas cas[] = {{2, "/usr/bin/xdg-open", true},
                       {14, "/usr/bin/xdg-open", true},
                       {31, "x", true},
                       {5, "", true},
                       {5, "/usr/bin/xdg-open", false},
                       {32, "", false},
                       {33, "", false},
                       {42, "/x", false}};
    for (const Cas &c : cas)
        EXPECT_EQ(LecteurPdfAbsent(c.reponse, QString::fromLatin1(c.chemin)), c.message) << c.reponse << c.chemin;
    EXPECT_EQ(MessageLecteurPdfAbsent(),
              QStringLiteral("Aucun lecteur de documents PDF n'a pu ouvrir le manuel : installez-en un, par "
                             "exemple evince."));
}

TEST(Version, CommeLaMontrentLesFenetres)
{
    EXPECT_EQ(VersionComplete(), QStringLiteral("2.5.1"));
    EXPECT_EQ(VersionCourte(), QStringLiteral("2.5"));
}

TEST(Twips, QuinzeParPixelA96PointsParPouce)
{
    EXPECT_EQ(EnPixels(300, 15), 20);
    EXPECT_EQ(EnPixels(4200, 15), 280);
    EXPECT_EQ(EnPixels(22.5, 15), 2);  // 1.5 goes to the even 2
    EXPECT_EQ(EnPixels(37.5, 15), 2);  // 2.5 goes to the even 2
    EXPECT_EQ(EnPixels(1440, 10), 144);
    EXPECT_DOUBLE_EQ(EnTwips(20, 15), 300);
}

namespace {

MesuresCentrale Mesures(double largeur, double hauteur)
{
    MesuresCentrale m;
    m.largeurInterieure = largeur;
    m.hauteurInterieure = hauteur;
    m.largeurExterieure = largeur + 120;
    m.largeurImage = 2055;
    m.hauteurImage = 4455;
    m.hauteurTitre = 375;
    m.hauteurNom = 300;
    return m;
}

}  // namespace

TEST(MiseEnPage, FenetreDeConception)
{
    // At the designed size and around it: the same margin left of the text
    // and right of the picture, the picture centred in the height, its name
    // right above it and the scroll bar right under it, the title right
    // above the text, the text clear of the picture and of the bottom edge.
    const std::pair<double, double> tailles[] = {{10980, 7320}, {14000, 9000}, {12000, 7000}, {9000, 6500}};
    for (const auto &[largeur, hauteur] : tailles) {
        SCOPED_TRACE(largeur);
        SCOPED_TRACE(hauteur);
        const MesuresCentrale m = Mesures(largeur, hauteur);
        const MiseEnPageCentrale p = CalculeMiseEnPage(m);
        ASSERT_TRUE(p.texte.largeur && p.texte.hauteur && p.titre.largeur);
        ASSERT_TRUE(p.nom.largeur && p.defilement.largeur);

        EXPECT_GT(p.texte.gauche, 0);
        EXPECT_DOUBLE_EQ(largeur - (p.image.gauche + m.largeurImage), p.texte.gauche);
        EXPECT_LE(std::abs(p.image.haut - (hauteur - m.hauteurImage - p.image.haut)), 1);

        EXPECT_DOUBLE_EQ(p.nom.haut + m.hauteurNom, p.image.haut);
        EXPECT_DOUBLE_EQ(p.defilement.haut, p.image.haut + m.hauteurImage);
        for (const Place *sous : {&p.nom, &p.defilement}) {
            EXPECT_DOUBLE_EQ(sous->gauche, p.image.gauche);
            EXPECT_EQ(sous->largeur, m.largeurImage);
        }

        EXPECT_DOUBLE_EQ(p.titre.haut + m.hauteurTitre, p.texte.haut);
        EXPECT_DOUBLE_EQ(p.titre.gauche, p.texte.gauche);
        EXPECT_GT(p.titre.haut, 0);
        EXPECT_LE(p.titre.gauche + *p.titre.largeur, m.largeurExterieure);

        EXPECT_LT(p.texte.gauche + *p.texte.largeur, p.image.gauche);
        EXPECT_LT(p.texte.haut + *p.texte.hauteur, hauteur);
    }
}

TEST(MiseEnPage, DemiTwipEnleveVersZeroQuandLImageDepasse)
{
    // Picture taller than the window: the top goes negative, truncated
    // towards zero like an integer division.
    MesuresCentrale m = Mesures(10980, 4000);
    m.hauteurImage = 4455;  // 4000 - 4455 = -455, halved: -227.5 -> -227
    EXPECT_DOUBLE_EQ(CalculeMiseEnPage(m).image.haut, -227);
}

TEST(MiseEnPage, LeTitreNePassePasSousLImage)
{
    // (inner height, picture height): the title's right edge is the window's
    // while the picture's name stays below the title, the text box's once it
    // comes up beside it (800 x 600: a picture 500 pixels high in 560).
    struct Cas {
        double hauteur, hauteurImage;
        bool pleineLargeur;
    } const cas[] = {{7320, 4455, true}, {8400, 7500, false}, {8400, 6000, true}, {7320, 5800, false}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.hauteur);
        SCOPED_TRACE(c.hauteurImage);
        MesuresCentrale m = Mesures(10980, c.hauteur);
        m.hauteurImage = c.hauteurImage;
        const MiseEnPageCentrale p = CalculeMiseEnPage(m);
        ASSERT_TRUE(p.titre.largeur.has_value());
        EXPECT_EQ(*p.titre.largeur, c.pleineLargeur ? 11100 - 822 : *p.texte.largeur);
        if (!c.pleineLargeur) {
            EXPECT_LT(p.titre.gauche + *p.titre.largeur, p.image.gauche);
        }
    }
}

TEST(MiseEnPage, FenetreTropPetiteGardeLesTaillesPrecedentes)
{
    // 2000 x 150 twips: u = 50. The picture alone is wider and the text top
    // (150) leaves no height: the text box keeps its size, every placement
    // still happens.
    const MiseEnPageCentrale p = CalculeMiseEnPage(Mesures(2000, 150));
    EXPECT_FALSE(p.texte.largeur.has_value());
    EXPECT_FALSE(p.texte.hauteur.has_value());
    EXPECT_DOUBLE_EQ(p.texte.haut, 150);
    EXPECT_DOUBLE_EQ(p.image.gauche, 2000 - 75 - 2055);
    EXPECT_FALSE(p.titre.largeur.has_value());
    EXPECT_EQ(p.defilement.largeur, 2055);
}
