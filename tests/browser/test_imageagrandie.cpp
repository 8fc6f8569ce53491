// The enlarged card window: its fixed size and first place, the picture it
// fits, the way back to the course window, and the card's name in its
// title bar.
#include "navigateur.h"

#include <QFontMetrics>
#include <QtMath>

#include <tuple>

namespace {

// Its own suite, apart from the main window's.
class CarteAgrandie : public Navigateur {};

}  // namespace

TEST_F(Navigateur, ImageAgrandie_TailleFixePlaceInitialeEtRetour)
{
    Demarre(0);
    FrmBMP &f = FrmBMP::Fenetre(session_.ImageAgrandieOuverte);
    const QSize fixe(EnPixels(FrmBMP::kHauteurTwips * FrmBMP::kRapport), EnPixels(FrmBMP::kHauteurTwips));
    const QRect ecran = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(f.pos(), QPoint(ecran.width() - EnPixels(3800), EnPixels(900)));
    EXPECT_FALSE(session_.ImageAgrandieOuverte);

    f.AfficheImageAgrandie(Image(7));
    DefinitTag(&f, Image(7));
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(session_.ImageAgrandieOuverte);
    // The inside keeps the size, whatever frame a window manager adds and
    // whenever it adds it; the window manager is told it cannot change it.
    EXPECT_EQ(f.size(), fixe);
    EXPECT_EQ(f.minimumSize(), fixe);
    EXPECT_EQ(f.maximumSize(), fixe);
    EXPECT_EQ(f.Image().size(), QSize(50, 100));

    f.resize(400, 90);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.size(), fixe);
    EXPECT_EQ(f.Image().size(), QSize(50, 100));
    // Fitted into the inner area: it reaches two opposite sides.
    const QImage vue = f.grab().toImage();
    const QRgb sept = QColor::fromHsv(7 * 15, 200, 200).rgb();
    EXPECT_EQ(vue.pixel(vue.width() / 2, vue.height() / 2), sept);
    EXPECT_TRUE((vue.pixel(0, vue.height() / 2) == sept && vue.pixel(vue.width() - 1, vue.height() / 2) == sept) ||
                (vue.pixel(vue.width() / 2, 0) == sept && vue.pixel(vue.width() / 2, vue.height() - 1) == sept));

    // An empty path (the main window empties it while printing) keeps the
    // picture; a missing file leaves the window blank, without a message.
    DefinitTag(&f, QString());
    f.resize(200, 200);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.size(), fixe);
    EXPECT_FALSE(f.Image().isNull());
    f.AfficheImageAgrandie(programme_ + QStringLiteral("BMP/TARO99.Bmp"));
    EXPECT_TRUE(f.Image().isNull());
    EXPECT_TRUE(script_->messages.empty());
    f.AfficheImageAgrandie(Image(8));
    EXPECT_FALSE(f.Image().isNull());

    // A square picture keeps its proportion: fitted across, centred.
    EcritImage(9, QSize(80, 80));
    f.AfficheImageAgrandie(Image(9));
    const QImage carree = f.grab().toImage();
    EXPECT_EQ(carree.pixel(carree.width() / 2, carree.height() / 2), QColor::fromHsv(9 * 15, 200, 200).rgb());
    for (const QPoint p : {QPoint(carree.width() / 2, 2), QPoint(carree.width() / 2, carree.height() - 3)})
        EXPECT_NE(carree.pixel(p), QColor::fromHsv(9 * 15, 200, 200).rgb());

    QWidget cours;
    cours.setObjectName(QStringLiteral("TarotCours1"));
    cours.show();
    f.raise();
    f.activateWindow();
    ATTEND(f.isActiveWindow());
    QTest::mouseDClick(&f, Qt::LeftButton);
    ATTEND(cours.isActiveWindow());

    f.close();
    EXPECT_FALSE(session_.ImageAgrandieOuverte);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FrmBMP::Existante(), nullptr);
}

TEST_F(CarteAgrandie, LeTitreTientDansSaBarre)
{
    Demarre(0);
    FrmBMP &f = FrmBMP::Fenetre(session_.ImageAgrandieOuverte);
    const QSize fixe = FrmBMP::TailleFixe();
    f.AfficheImageAgrandie(Image(7));
    ASSERT_EQ(f.size(), fixe);

    // A card's name wider than the window: the window grows in the card's
    // proportion until the title bar holds it, never past the screen.
    const QString titre = QStringLiteral("X - La Roue de Fortune");
    f.setWindowTitle(titre);
    QFont gras = QApplication::font();
    gras.setBold(true);
    EXPECT_GT(f.width(), QFontMetrics(gras).horizontalAdvance(titre));
    EXPECT_NEAR(f.width(), f.height() * FrmBMP::kRapport, 1);
    EXPECT_EQ(f.minimumSize(), f.size());
    EXPECT_LE(f.frameGeometry().right(), QGuiApplication::primaryScreen()->availableGeometry().right());
    f.setWindowTitle(QStringLiteral("Le Mat"));
    EXPECT_EQ(f.size(), fixe);
    for (const auto &[largeur, haute, attendue] :
         {std::tuple{0, 1000, fixe}, std::tuple{fixe.width(), 1000, fixe},
          std::tuple{2 * fixe.width(), 100000,
                     QSize(2 * fixe.width(), qCeil(2 * fixe.width() / static_cast<double>(FrmBMP::kRapport)))},
          std::tuple{4 * fixe.width(), fixe.height() + 10,
                     QSize(qRound((fixe.height() + 10) * static_cast<double>(FrmBMP::kRapport)), fixe.height() + 10)},
          std::tuple{4 * fixe.width(), fixe.height() - 10, fixe}})
        EXPECT_EQ(FrmBMP::TailleFixe(largeur, haute), attendue) << largeur << " " << haute;

    f.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
