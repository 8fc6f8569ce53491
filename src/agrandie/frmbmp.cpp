#include "frmbmp.h"

#include "feuilles.h"
#include "rolesaccessibles.h"
#include "twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

QPointer<FrmBMP> &Instance()
{
    static QPointer<FrmBMP> instance;
    return instance;
}

}  // namespace

FrmBMP &FrmBMP::Fenetre(bool &imageAgrandieOuverte)
{
    auto &instance = Instance();
    if (!instance) {
        instance = new FrmBMP;
        // The program may end with the window open: it goes with the
        // application.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, instance.data(), [] { delete Instance().data(); });
    }
    instance->ouverte_ = &imageAgrandieOuverte;
    return *instance;
}

FrmBMP *FrmBMP::Existante()
{
    return Instance().data();
}

FrmBMP::FrmBMP()
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmBMP"));
    setAttribute(Qt::WA_DeleteOnClose);
    // It goes with the course, which keeps the keyboard: shown or brought
    // up, it never takes the focus.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAccessibleDescription(QStringLiteral("Carte agrandie"));
    MontreCommeImage(this);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(TailleFixe());
    if (const QScreen *ecran = QGuiApplication::primaryScreen()) {
        const QRect zone = ecran->geometry();
        move(zone.x() + EnPixels(EnTwips(zone.width()) - 3800), zone.y() + EnPixels(900));
    }
}

FrmBMP::~FrmBMP() = default;

QSize FrmBMP::TailleFixe(int largeurTitre, int hauteurMax)
{
    const double hauteur = kHauteurTwips;
    const QSize fixe(EnPixels(static_cast<float>(hauteur) * kRapport), EnPixels(hauteur));
    if (largeurTitre <= fixe.width() || fixe.height() >= hauteurMax)
        return fixe;
    const int haute = std::min(hauteurMax, static_cast<int>(std::ceil(largeurTitre / static_cast<double>(kRapport))));
    return {std::max(fixe.width(), static_cast<int>(std::lround(haute * static_cast<double>(kRapport)))), haute};
}

QSize FrmBMP::TailleVoulue() const
{
    // The window manager writes the title in a bold face beside its icon
    // and its minimise and close buttons, each about as wide as the bar is
    // high.
    QFont gras = QApplication::font();
    gras.setBold(true);
    const QFontMetrics mesure(gras);
    const int barre = mesure.height() + 8;
    const int titre = windowTitle().isEmpty() ? 0 : mesure.horizontalAdvance(windowTitle()) + 4 * barre;
    const QScreen *ecran = screen() ? screen() : QGuiApplication::primaryScreen();
    return TailleFixe(titre, ecran ? ecran->availableGeometry().height() * 9 / 10 : 1 << 20);
}

void FrmBMP::AfficheImageAgrandie(const QString &chemin)
{
    if (occupe_)
        return;
    occupe_ = true;
    {
        Sablier sablier;
        if (!isMinimized())
            setFixedSize(TailleVoulue());
        if (!chemin.isEmpty()) {
            image_ = ImageDuFichier(chemin);
        }
        update();
        show();
        raise();
    }
    occupe_ = false;
    if (ouverte_)
        *ouverte_ = true;
}

void FrmBMP::paintEvent(QPaintEvent *)
{
    QPainter peintre(this);
    if (image_.isNull()) {
        peintre.fillRect(rect(), palette().window());
        return;
    }
    // A picture of another proportion is fitted, never stretched.
    peintre.fillRect(rect(), palette().window());
    QSize taille = image_.size();
    taille.scale(size(), Qt::KeepAspectRatio);
    QRect cible(QPoint(0, 0), taille);
    cible.moveCenter(rect().center());
    peintre.setRenderHint(QPainter::SmoothPixmapTransform);
    peintre.drawPixmap(cible, image_);
}

void FrmBMP::resizeEvent(QResizeEvent *evenement)
{
    QWidget::resizeEvent(evenement);
    if (!occupe_)
        PrevoitRetaille();
}

void FrmBMP::PrevoitRetaille()
{
    if (retaillePrevue_)
        return;
    // Taking the fixed size back inside the resize would fight the window
    // manager, which is still dragging the border: it waits for the next turn.
    retaillePrevue_ = true;
    QTimer::singleShot(0, this, [this] {
        retaillePrevue_ = false;
        AfficheImageAgrandie(Tag(this));
    });
}

void FrmBMP::mouseDoubleClickEvent(QMouseEvent *)
{
    const auto fenetres = QApplication::topLevelWidgets();
    for (QWidget *w : fenetres)
        if (w->objectName() == QLatin1String("TarotCours1") && w->isVisible()) {
            w->raise();
            w->activateWindow();
            return;
        }
}

void FrmBMP::keyPressEvent(QKeyEvent *evenement)
{
    if (evenement->key() == Qt::Key_Escape && evenement->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(evenement);
}

void FrmBMP::changeEvent(QEvent *evenement)
{
    // The card's name is the window's: a screen reader reads it there.
    if (evenement->type() == QEvent::WindowTitleChange) {
        setAccessibleName(windowTitle());
        if (!isMinimized() && !occupe_)
            setFixedSize(TailleVoulue());
        // Grown to the right from its place near the screen's right edge,
        // it comes back within the screen.
        if (const QScreen *ecran = screen(); ecran && frameGeometry().right() > ecran->availableGeometry().right())
            move(pos().x() - (frameGeometry().right() - ecran->availableGeometry().right()), pos().y());
    }
    QWidget::changeEvent(evenement);
}

void FrmBMP::closeEvent(QCloseEvent *evenement)
{
    if (ouverte_)
        *ouverte_ = false;
    QWidget::closeEvent(evenement);
}
