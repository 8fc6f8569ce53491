// The 22 card bitmaps, the contact sheets and the icon files a build leaves.
#include <QColor>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QString>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

constexpr int Largeur = 250;
constexpr int Hauteur = 502;

QString DossierProgramme()
{
    return qEnvironmentVariable("VELARCANE_DOSSIER_PROGRAMME");
}

QString CheminCarte(int n)
{
    return DossierProgramme() + QStringLiteral("/BMP/TARO%1.Bmp").arg(n, 2, 10, QLatin1Char('0'));
}

// The pictures, read once for all the tests.
const QList<QImage> &Cartes()
{
    static const QList<QImage> cartes = [] {
        QList<QImage> liste;
        for (int n = 1; n <= 22; ++n)
            liste << QImage(CheminCarte(n)).convertToFormat(QImage::Format_RGB32);
        return liste;
    }();
    return cartes;
}

// Pixels darker than the paper in a band of the frame: the ink of its text.
int Encre(const QImage &image, const QRect &zone)
{
    int sombres = 0;
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x)
            sombres += qGray(image.pixel(x, y)) < 100;
    return sombres;
}

}  // namespace

TEST(ImagesCartes, EachIsA24BitWindowsBitmapOfTheCardSize)
{
    ASSERT_FALSE(DossierProgramme().isEmpty());
    const int ligne = (Largeur * 3 + 3) / 4 * 4;
    for (int n = 1; n <= 22; ++n) {
        SCOPED_TRACE(CheminCarte(n).toStdString());
        QFile fichier(CheminCarte(n));
        ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
        const QByteArray octets = fichier.readAll();
        ASSERT_GE(octets.size(), 54);
        const auto *d = reinterpret_cast<const uchar *>(octets.constData());
        EXPECT_EQ(octets.left(2), QByteArray("BM"));
        EXPECT_EQ(qFromLittleEndian<quint32>(d + 2), quint32(octets.size()));
        EXPECT_EQ(qFromLittleEndian<qint32>(d + 18), Largeur);
        EXPECT_EQ(qAbs(qFromLittleEndian<qint32>(d + 22)), Hauteur);
        EXPECT_EQ(qFromLittleEndian<quint16>(d + 28), 24);
        EXPECT_EQ(qFromLittleEndian<quint32>(d + 30), 0u);  // no compression
        EXPECT_EQ(octets.size(), qFromLittleEndian<quint32>(d + 10) + ligne * Hauteur);

        const QImage &image = Cartes()[n - 1];
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(Largeur, Hauteur));
    }
}

TEST(ImagesCartes, EachShowsAColouredFigure)
{
    const QRect fenetre(12, 50, Largeur - 24, 402);
    for (int n = 1; n <= 22; ++n) {
        const QImage image = Cartes()[n - 1].copy(fenetre);
        QSet<QRgb> couleurs;
        int colorees = 0;
        for (int y = 0; y < image.height(); y += 2) {
            for (int x = 0; x < image.width(); x += 2) {
                const QColor c = image.pixelColor(x, y);
                couleurs.insert(c.rgb() & 0xf0f0f0);
                colorees += c.hsvSaturation() > 90 && c.value() > 80;
            }
        }
        EXPECT_GE(couleurs.size(), 12) << "carte " << n;
        // At least a twentieth of the window in the palette's strong colours
        // (the skeleton of XIII, flesh on black earth, has the least).
        EXPECT_GT(colorees, image.width() * image.height() / 4 / 20) << "carte " << n;
    }
}

TEST(ImagesCartes, NoTwoPicturesAlike)
{
    // Compared on the figure only: the frame is common to all of them.
    const QRect fenetre(12, 50, Largeur - 24, 402);
    for (int a = 0; a < 22; ++a) {
        for (int b = a + 1; b < 22; ++b) {
            const QImage ia = Cartes()[a].copy(fenetre), ib = Cartes()[b].copy(fenetre);
            int differents = 0;
            for (int y = 0; y < ia.height(); ++y)
                for (int x = 0; x < ia.width(); ++x)
                    differents += ia.pixel(x, y) != ib.pixel(x, y);
            EXPECT_GT(differents, ia.width() * ia.height() / 10) << "cartes " << a + 1 << " et " << b + 1;
        }
    }
}

TEST(ImagesCartes, NumeralAndNameInTheBandsAsTheTraditionHasThem)
{
    // Le Mat has no numeral, card XIII no name; every other band carries text.
    const QRect haut(10, 8, Largeur - 20, 34), bas(10, 460, Largeur - 20, 34);
    for (int n = 1; n <= 22; ++n) {
        const QImage &image = Cartes()[n - 1];
        if (n == 22)
            EXPECT_EQ(Encre(image, haut), 0) << "carte " << n;
        else
            EXPECT_GT(Encre(image, haut), 60) << "carte " << n;
        if (n == 13)
            EXPECT_EQ(Encre(image, bas), 0) << "carte " << n;
        else
            EXPECT_GT(Encre(image, bas), 120) << "carte " << n;
    }
    // Even the longest numeral (XVIIII) and name (LA ROUE DE FORTUNE) leave
    // a margin at both ends of their band.
    for (int n = 1; n <= 22; ++n) {
        const QImage &image = Cartes()[n - 1];
        for (const QRect &bande : {haut, bas}) {
            EXPECT_EQ(Encre(image, QRect(bande.left(), bande.top(), 12, bande.height())), 0) << "carte " << n;
            EXPECT_EQ(Encre(image, QRect(bande.right() - 11, bande.top(), 12, bande.height())), 0) << "carte " << n;
        }
    }
}

TEST(ImagesCartes, EachHasATwinTwiceItsSizeOfTheSamePicture)
{
    for (int n = 1; n <= 22; ++n) {
        const QString chemin =
            DossierProgramme() + QStringLiteral("/BMP/TARO%1@2x.png").arg(n, 2, 10, QLatin1Char('0'));
        SCOPED_TRACE(chemin.toStdString());
        const QImage fine = QImage(chemin).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(fine.size(), QSize(2 * Largeur, 2 * Hauteur));
        // Brought down to the bitmap's size it is the bitmap, up to the
        // antialiasing of the edges: not another card, not an older drawing.
        const QImage reduite = fine.scaled(Largeur, Hauteur, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage &carte = Cartes()[n - 1];
        qint64 ecart = 0;
        for (int y = 0; y < Hauteur; ++y)
            for (int x = 0; x < Largeur; ++x) {
                const QRgb a = reduite.pixel(x, y), b = carte.pixel(x, y);
                ecart += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
            }
        EXPECT_LT(ecart / (Largeur * Hauteur), 6);
    }
}

// The details the lessons point the reader to, in the colours they name.
TEST(ImagesCartes, ColoursTheLessonsDescribe)
{
    const QRgb rouge = qRgb(0xc8, 0x36, 0x2b), bleu = qRgb(0x2c, 0x5f, 0xa8), jaune = qRgb(0xf1, 0xc2, 0x32),
               vert = qRgb(0x3c, 0x9a, 0x52);
    const auto proche = [](QRgb a, QRgb b) {
        return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b)) < 24;
    };
    struct Point {
        int carte;
        QPoint ou;
        QRgb couleur;
        const char *quoi;
    };
    const Point points[] = {
        {10, {60, 440}, bleu, "le sol bleu de la Roue"},
        {12, {70, 86}, jaune, "la traverse jaune du Pendu"},
        {13, {170, 215}, jaune, "le manche jaune de la faux"},
        {13, {180, 401}, rouge, "la lame rouge de la faux"},
    };
    for (const Point &p : points)
        EXPECT_TRUE(proche(Cartes()[p.carte - 1].pixel(p.ou), p.couleur)) << p.quoi;

    // The World's wreath: blue and red leaves, no green above the ground.
    int rouges = 0, bleus = 0, verts = 0;
    const QImage &monde = Cartes()[20];
    for (int y = 130; y < 380; ++y)
        for (int x = 60; x < 190; ++x) {
            const QRgb c = monde.pixel(x, y);
            rouges += proche(c, rouge);
            bleus += proche(c, bleu);
            verts += proche(c, vert);
        }
    EXPECT_GT(rouges, 600);
    EXPECT_GT(bleus, 1500);
    EXPECT_EQ(verts, 0);
}

// What the lessons teach from, drawn where they say it is: one pixel of the
// detail each, with a neighbour that tells it from what was there before.
TEST(ImagesCartes, DetailsTheLessonsTeachFrom)
{
    const QRgb chair = qRgb(0xf3, 0xc8, 0xa2), jaune = qRgb(0xf1, 0xc2, 0x32), rouge = qRgb(0xc8, 0x36, 0x2b),
               bleu = qRgb(0x2c, 0x5f, 0xa8);
    const auto proche = [](QRgb a, QRgb b) {
        return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b)) < 24;
    };
    struct Detail {
        int carte;
        QPoint ou;
        QRgb couleur;
        bool est;  // the colour is there, or is not
        const char *quoi;
    };
    const Detail details[] = {
        {20, {121, 99}, jaune, true, "XX: the trumpet's mouthpiece at the angel's lips"},
        {20, {115, 98}, chair, true, "XX: the lips it touches"},
        {20, {41, 438}, chair, true, "XX: the woman stands on her feet"},
        {20, {209, 438}, chair, true, "XX: the man stands on his feet"},
        {11, {134, 172}, chair, true, "XI: her face leans out over the lion"},
        {11, {134, 350}, jaune, true, "XI: the lion right under her face"},
        {10, {68, 234}, chair, true, "X: the creature going down clings to the rim"},
        {6, {117, 217}, chair, true, "VI: the young man's face turned to the woman on the left"},
        {6, {133, 217}, chair, false, "VI: nothing of his face on the right"},
        {6, {159, 416}, rouge, true, "VI: his feet pointing to the woman on the right"},
        {2, {125, 322}, bleu, true, "II: the mantle over her lap, under the book"},
        {17, {108, 334}, chair, true, "XVII: the thigh of the leg in front leaves her body at the hip"},
        {17, {108, 298}, chair, false, "XVII: not at her waist, which made the kneel read as a stride"},
        {13, {150, 125}, jaune, false, "XIII: the scythe's handle stops at the hand, clear of the jaw"},
        {3, {104, 250}, jaune, true, "III: the sceptre rests against her belly"},
        {14, {113, 426}, chair, true, "XIIII: the angel's feet on the ground"},
        {19, {86, 415}, chair, true, "XVIIII: the children's feet"},
    };
    for (const Detail &d : details)
        EXPECT_EQ(proche(Cartes()[d.carte - 1].pixel(d.ou), d.couleur), d.est) << d.quoi;

    // The Empress's throne and Temperance's wings are two shapes, not one
    // drawn twice: their light blue hardly overlaps.
    const QRgb bleuClair = qRgb(0x86, 0xbd, 0xe6);
    int communs = 0, unis = 0;
    for (int y = 46; y < 456; ++y)
        for (int x = 8; x < 242; ++x) {
            const bool a = proche(Cartes()[2].pixel(x, y), bleuClair), b = proche(Cartes()[13].pixel(x, y), bleuClair);
            communs += a && b;
            unis += a || b;
        }
    ASSERT_GT(unis, 2000);
    EXPECT_LT(communs * 4, unis) << communs << " of " << unis;
}

TEST(ImagesCartes, ContactSheetsHoldTheWholeSet)
{
    for (const auto &[chemin, carte] : {std::pair{VELARCANE_PLANCHE, QSize(Largeur, Hauteur)},
                                        std::pair{VELARCANE_PLANCHE_EMPLACEMENT, QSize(90, 180)},
                                        std::pair{VELARCANE_PLANCHE_EMPLACEMENT_X2, QSize(180, 360)}}) {
        const QImage planche(QString::fromUtf8(chemin));
        ASSERT_FALSE(planche.isNull()) << chemin;
        // Two rows of eleven.
        EXPECT_GT(planche.width(), 11 * carte.width()) << chemin;
        EXPECT_LE(planche.width(), 12 * carte.width()) << chemin;
        EXPECT_GT(planche.height(), 2 * carte.height()) << chemin;
        EXPECT_LT(planche.height(), 3 * carte.height()) << chemin;
        // The first card fills its whole place, the last one too.
        const int marge = qMax(6, carte.width() / 12);
        EXPECT_NE(planche.pixel(marge + carte.width() * 7 / 8, marge + carte.height() * 7 / 8), qRgb(0x5a, 0x5a, 0x5a))
            << chemin;
        EXPECT_NE(planche.pixel(planche.width() - marge - carte.width() / 8,
                                planche.height() - marge - carte.height() / 20 - qMax(14, carte.height() / 20)),
                  qRgb(0x5a, 0x5a, 0x5a))
            << chemin;
    }
}

TEST(ImagesCartes, IconAtEveryDesktopSize)
{
    for (const int taille : {16, 32, 48, 64, 128, 256}) {
        const QString chemin = DossierProgramme() + QStringLiteral("/icones/velarcane-%1.png").arg(taille);
        const QImage icone(chemin);
        ASSERT_FALSE(icone.isNull()) << chemin.toStdString();
        EXPECT_EQ(icone.size(), QSize(taille, taille));
        EXPECT_TRUE(icone.hasAlphaChannel());
        EXPECT_EQ(qAlpha(icone.pixel(0, 0)), 0) << taille;
        EXPECT_EQ(qAlpha(icone.pixel(taille / 2, taille / 2)), 255) << taille;
    }
    EXPECT_TRUE(QFile::exists(DossierProgramme() + QStringLiteral("/icones/velarcane.svg")));
}
