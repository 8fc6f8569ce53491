#include "tarotdemarre1.h"

#include "feuilles.h"
#include "nombres.h"
#include "regles.h"
#include "trace.h"
#include "twips.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>

#include <algorithm>

std::optional<int> TarotDemarre1::IntervalleImpose;
void (*TarotDemarre1::QuandAffiche)() = nullptr;

namespace {

struct BoiteTwips {
    double gauche, haut, largeur, hauteur;
};

constexpr BoiteTwips kBoiteSociete{2280 - 120, 480 - 60, 3720, 360};
constexpr BoiteTwips kBoiteProduit{2280 - 120, 1440 - 60, 3720, 615};
constexpr BoiteTwips kBoiteVersion{3720 - 120, 2880 - 60, 2205, 240};

QLabel *Etiquette(QWidget *parent, const char *nom, double points, const QColor &couleur)
{
    QLabel *l = EtiquetteArial(parent, nom, points, true, couleur);
    l->setAlignment(Qt::AlignCenter);
    // A click on a text is not a click on the frame.
    l->setAttribute(Qt::WA_NoMousePropagation);
    return l;
}

// A label sized to its text, centred on its design box.
void Place(QLabel *l, const BoiteTwips &b)
{
    const QRect boite = RectangleEnPixels(b.gauche, b.haut, b.largeur, b.hauteur);
    const QSize taille = l->sizeHint();
    l->setGeometry(boite.x() + (boite.width() - taille.width()) / 2, boite.y(), taille.width(), taille.height());
}

}  // namespace

// A splash window: the desktop keeps it out of the task bar.
TarotDemarre1::TarotDemarre1(QWidget *parent) : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("TarotDemarre1"));
    setFixedSize(EnPixels(6525), EnPixels(4200));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(2000);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &QDialog::accept);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Box);
    Frame1->setFrameShadow(QFrame::Sunken);
    Frame1->setGeometry(RectangleEnPixels(120, 60, 6275, 4035));
    Frame1->installEventFilter(this);

    ImageLogo = new QLabel(Frame1);
    ImageLogo->setObjectName(QStringLiteral("ImageLogo"));
    ImageLogo->setScaledContents(true);
    ImageLogo->setAttribute(Qt::WA_NoMousePropagation);
    ImageLogo->setGeometry(RectangleEnPixels(285 - 120, 360 - 60, 1650, 3300));

    lblCompanyProduct = Etiquette(Frame1, "lblCompanyProduct", 15.75, Qt::black);
    lblProductName = Etiquette(Frame1, "lblProductName", 26.25, QColor(0, 0, 128));
    lblVersion = Etiquette(Frame1, "lblVersion", 9.75, Qt::black);
    PlaceLesTextes();

    Trace(QStringLiteral("Init02"));
    // The timer runs from the splash's creation.
    Timer1->start();
}

void TarotDemarre1::PlaceLesTextes()
{
    Place(lblCompanyProduct, kBoiteSociete);
    Place(lblProductName, kBoiteProduit);
    Place(lblVersion, kBoiteVersion);
}

void TarotDemarre1::keyPressEvent(QKeyEvent *evenement)
{
    // Any key that types a character closes the splash; Enter, Escape and
    // Backspace type one too. Shift, arrows and function keys do not.
    if (!evenement->text().isEmpty()) {
        accept();
        return;
    }
    evenement->ignore();
}

bool TarotDemarre1::eventFilter(QObject *objet, QEvent *evenement)
{
    if (objet == Frame1 && evenement->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(evenement)->button() == Qt::LeftButton &&
        Frame1->rect().contains(static_cast<QMouseEvent *>(evenement)->position().toPoint())) {
        accept();
        return true;
    }
    return QDialog::eventFilter(objet, evenement);
}

void TarotDemarre1::showEvent(QShowEvent *evenement)
{
    QDialog::showEvent(evenement);
    // The trace messages of start-up may keep the splash off screen for a
    // while: its time counts from when it is seen.
    Timer1->start();
    if (QuandAffiche)
        QTimer::singleShot(0, this, [] {
            if (QuandAffiche)
                QuandAffiche();
        });
}

void AfficheEcranAccueil(const QString &intervalle, const QString &cheminImage, const QString &texteSociete,
                         const QString &texteProduit, const QString &prefixeVersion)
{
    Trace(QStringLiteral("Init01"));
    {
        TarotDemarre1 ecran;
        ecran.lblCompanyProduct->setText(texteSociete);
        ecran.lblProductName->setText(texteProduit);
        const QString chemin = cheminImage.trimmed();
        if (const QPixmap image = ImageDuFichier(chemin); !image.isNull())
            ecran.ImageLogo->setPixmap(image);
        ecran.lblVersion->setText(prefixeVersion + VersionComplete());
        ecran.PlaceLesTextes();
        const double demande = std::clamp(ArrondiPair(NombreEnTete(intervalle)), 0.0, 65535.0);
        ecran.Timer1->setInterval(TarotDemarre1::IntervalleImpose.value_or(static_cast<int>(demande)));
        ecran.Timer1->start();
        Trace(QStringLiteral("Init03"));
        CentreFeuille(&ecran);
        // Modal until it closes. Not QDialog::exec(): a splash window
        // handles the waiting events as it is shown, so a key, a click or
        // its timer may already have closed it when show() returns, and
        // exec() would then wait for ever.
        QEventLoop attente;
        QObject::connect(&ecran, &QDialog::finished, &attente, &QEventLoop::quit);
        ecran.setWindowModality(Qt::ApplicationModal);
        ecran.show();
        if (ecran.isVisible())
            attente.exec(QEventLoop::DialogExec);
    }
    Trace(QStringLiteral("Init04"));
}
