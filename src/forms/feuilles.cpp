#include "feuilles.h"

#include "catalogue.h"
#include "dialogues.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QFileInfo>
#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QPixmapCache>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

QLabel *EtiquetteArial(QWidget *parent, const char *nom, double points, bool gras, const QColor &couleur)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(nom));
    QFont police(QStringLiteral("Arial"));
    police.setPointSizeF(points);
    police.setBold(gras);
    l->setFont(police);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, couleur);
    l->setPalette(p);
    return l;
}

void Maximise(QWidget *fenetre)
{
    if (!fenetre)
        return;
    const QWidget *parent = fenetre->parentWidget();
    const QScreen *ecran = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    if (ecran)
        fenetre->setGeometry(ecran->availableGeometry());
    fenetre->setWindowState(fenetre->windowState() | Qt::WindowMaximized);
}

void CentreFeuille(QWidget *feuille)
{
    const QScreen *ecran =
        feuille ? (feuille->screen() ? feuille->screen() : QGuiApplication::primaryScreen()) : nullptr;
    if (!feuille || !ecran) {
        dialogues().Message(QStringLiteral("Erreur Routine CentreFeuille du Tarot"), Boutons::Ok, Icone::Critique);
        return;
    }
    // The whole window, frame included, as the screen sees it.
    const QRect zone = ecran->geometry();
    const QSize taille = feuille->frameGeometry().size();
    feuille->move(zone.x() + zone.width() / 2 - taille.width() / 2, zone.y() + zone.height() / 2 - taille.height() / 2);
}

QPixmap ImageDuFichier(const QString &chemin)
{
    return ImageDuFichier(chemin, qGuiApp ? qGuiApp->devicePixelRatio() : 1.0);
}

QPixmap ImageDuFichier(const QString &chemin, qreal ratio)
{
    const QFileInfo info(chemin);
    if (chemin.isEmpty() || !info.isFile())
        return {};
    // The file actually read, with its date and size, in the key: a file
    // replaced on disk is read again.
    const QString fine = ratio > 1 ? FichierImageFine(chemin) : QString();
    const QFileInfo lu(fine.isEmpty() ? chemin : fine);
    const QString cle = QStringLiteral("velarcane:") + lu.absoluteFilePath() + QLatin1Char('|') +
                        QString::number(lu.lastModified().toMSecsSinceEpoch()) + QLatin1Char('|') +
                        QString::number(lu.size());
    // Room for the 22 card pictures at both sizes and more: a cache smaller
    // than the deck would drop each picture just before it is needed again.
    static const bool place = [] {
        QPixmapCache::setCacheLimit(std::max(QPixmapCache::cacheLimit(), 160 * 1024));
        return true;
    }();
    Q_UNUSED(place);
    QPixmap image;
    if (QPixmapCache::find(cle, &image))
        return image;
    image = QPixmap::fromImage(LitImageLame(chemin, ratio));
    if (image.isNull())
        return {};
    QPixmapCache::insert(cle, image);
    return image;
}

QPixmap ALaHauteur(const QPixmap &image, int hauteur)
{
    if (image.isNull() || hauteur <= 0)
        return {};
    const qreal ratio = image.devicePixelRatio();
    QPixmap r = image.scaledToHeight(qRound(hauteur * ratio), Qt::SmoothTransformation);
    r.setDevicePixelRatio(ratio);
    return r;
}

Sablier::Sablier()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

Sablier::~Sablier()
{
    QGuiApplication::restoreOverrideCursor();
}

QString Tag(const QObject *controle)
{
    return controle ? controle->property("Tag").toString() : QString();
}

void DefinitTag(QObject *controle, const QString &texte)
{
    if (controle)
        controle->setProperty("Tag", texte);
}

namespace {

class FiltreDoubleClic : public QObject {
public:
    FiltreDoubleClic(QObject *parent, std::function<void()> action) : QObject(parent), action_(std::move(action)) {}

protected:
    bool eventFilter(QObject *, QEvent *evenement) override
    {
        if (evenement->type() != QEvent::MouseButtonDblClick)
            return false;
        action_();
        return true;
    }

private:
    std::function<void()> action_;
};

// The widget of a top-level window, if it has one.
QWidget *WidgetDe(QWindow *fenetre)
{
    const auto fenetres = QApplication::topLevelWidgets();
    for (QWidget *w : fenetres)
        if (w->windowHandle() == fenetre)
            return w;
    return nullptr;
}

}  // namespace

bool EstDialogueStandard(QWindow *fenetre)
{
    const QWidget *w = fenetre ? WidgetDe(fenetre) : nullptr;
    if (!w)
        return false;
    for (const char *classe : {"QMessageBox", "QInputDialog", "QFileDialog", "QAbstractPrintDialog", "QPageSetupDialog",
                               "QColorDialog", "QFontDialog", "QProgressDialog"})
        if (w->inherits(classe))
            return true;
    return false;
}

namespace {

// Windows of the program whose coming and going makes another one active:
// its own windows, not the message boxes and standard dialogs that stand in
// for the system's, nor menus and tool tips.
bool EstFenetreDuProgramme(QWindow *fenetre)
{
    const Qt::WindowType type = fenetre->type();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen)
        return false;
    return WidgetDe(fenetre) && !EstDialogueStandard(fenetre);
}

}  // namespace

void SurDoubleClic(QWidget *cible, std::function<void()> action)
{
    if (cible)
        cible->installEventFilter(new FiltreDoubleClic(cible, std::move(action)));
}

SuiviActivation::SuiviActivation(QWidget *fenetre) : QObject(fenetre), fenetre_(fenetre)
{
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &SuiviActivation::FenetreActiveChangee);
}

void SuiviActivation::FenetreActiveChangee(QWindow *fenetre)
{
    QWindow *avant = derniere_;
    derniere_ = fenetre;
    if (!fenetre_)
        return;
    QWindow *moi = fenetre_->windowHandle();
    if (!fenetre) {
        // The program lost the focus. If the window that had it is still on
        // screen, another application took it; a window that was closed
        // hands the focus on within the program.
        if (avant && avant->isVisible())
            depuisLeProgramme_ = false;
        return;
    }
    // A dialog that closes hands the focus back, to whichever window the
    // window manager picks: that is not the user coming back to this window,
    // even when the dialog was asked for by another window of the program.
    const bool renduParUnDialogue = dernierEtaitUnDialogue_;
    dernierEtaitUnDialogue_ = EstDialogueStandard(fenetre);
    if (fenetre == moi) {
        const bool compte = depuisLeProgramme_ && avant != moi && !renduParUnDialogue;
        depuisLeProgramme_ = false;
        if (compte)
            Q_EMIT ActiveDepuisLeProgramme();
        return;
    }
    if (EstFenetreDuProgramme(fenetre))
        depuisLeProgramme_ = true;
}

QFont PoliceSansSerif(double points, bool gras)
{
    QFont police;
    police.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    police.setPointSizeF(points);
    police.setBold(gras);
    return police;
}

FondDeFenetre::FondDeFenetre(QWidget *parent)
    : QWidget(parent), couleur_(QApplication::palette().color(QPalette::Window))
{
}

void FondDeFenetre::SuitCouleurCentrale(const QColor &couleur)
{
    if (couleur.isValid() && couleur_ != couleur) {
        couleur_ = couleur;
        update();
    }
}

void FondDeFenetre::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), couleur_);
}
