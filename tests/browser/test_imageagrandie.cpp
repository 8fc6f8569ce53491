// The enlarged card window and the card's name in its title bar.
#include "navigateur.h"

#include <QFontMetrics>
#include <QtMath>

#include <tuple>

namespace {

// Its own suite: a fixture of this file's copy of the shared header.
class CarteAgrandie : public Navigateur {};

}  // namespace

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
