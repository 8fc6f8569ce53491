/*
 * Builds Velutil's window and carries out its start-up and commands. The constructor lays out the
 * widgets and leaves the uninstall button and the presentation hidden. Charge then reads the
 * command line to settle the mode, the program folder, what shows and where the window sits; main
 * calls it before show and stops on false. Every way out of the shown window (the buttons, a
 * successful uninstall and reject) goes through Quitte, which emits Terminee once for main to end
 * the event loop.
 */
#include "frmoutils.h"

#include "couleurs.h"
#include "dialogues.h"
#include "feuilles.h"
#include "outils.h"
#include "plateforme.h"
#include "twips.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

namespace {

const QString kTitre = QStringLiteral("Solvane Outils");
const QString kVersion = QStringLiteral(" v9.5");
constexpr int kJaune = 14;

// Every button gets a 9.75-point font that is not bold, instead of the window's bold 8.25.
QPushButton *Bouton(QWidget *parent, const char *nom, const QString &texte)
{
    auto *b = new QPushButton(texte, parent);
    b->setObjectName(QLatin1String(nom));
    b->setFont(PoliceSansSerif(9.75, false));
    return b;
}

}  // namespace

FrmOutils::FrmOutils(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmOutils"));
    // A close box, no minimize or maximize button; the size is fixed by Place.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // The window's font is bold; children that must not be bold set their own font, as Bouton and
    // LabPresentation do.
    setFont(PoliceSansSerif(8.25, true));
    QPalette fond = palette();
    fond.setColor(QPalette::Window, CouleurPalette(kJaune));
    setPalette(fond);
    setAutoFillBackground(true);

    // The menu bar keeps the desktop's look. A colour or a font attribute
    // set explicitly is the bar's own; otherwise it would take the window's
    // yellow and bold type.
    BarreMenus = new QMenuBar(this);
    BarreMenus->setObjectName(QStringLiteral("BarreMenus"));
    QPalette systeme = QApplication::palette();
    systeme.setColor(QPalette::Window, systeme.color(QPalette::Window));
    BarreMenus->setPalette(systeme);
    QFont policeSysteme = QApplication::font();
    policeSysteme.setBold(false);
    policeSysteme.setPointSizeF(policeSysteme.pointSizeF());
    BarreMenus->setFont(policeSysteme);
    BarreMenus->setAutoFillBackground(true);
    BarreMenus->setNativeMenuBar(false);
    menShortcut = BarreMenus->addAction(QStringLiteral("Raccourci"));
    menShortcut->setObjectName(QStringLiteral("menShortcut"));

    Zone = new QWidget(this);
    Zone->setObjectName(QStringLiteral("Zone"));
    CmdSup = Bouton(Zone, "CmdSup", QStringLiteral("Désinstaller le programme"));
    CmdQui = Bouton(Zone, "CmdQui", QStringLiteral("Quitter"));
    // Positions are given in twips and converted to pixels. The buttons lie in Zone, so their
    // positions are measured from below the menu bar.
    CmdSup->setGeometry(RectangleEnPixels(1020, 2250, 3345, 420));
    CmdQui->setGeometry(RectangleEnPixels(990, 2950, 3345, 420));
    // Stays hidden until Charge finds an uninstall program.
    CmdSup->hide();
    // Above the buttons, only for a start without a mode: the desktop's menu
    // entry starts Velutil so, and the window alone would not say what it is for.
    LabPresentation = new QLabel(Zone);
    LabPresentation->setObjectName(QStringLiteral("LabPresentation"));
    LabPresentation->setFont(PoliceSansSerif(8.25, false));
    LabPresentation->setWordWrap(true);
    LabPresentation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The label starts 300 twips in and leaves as much on the right, besides the frame.
    LabPresentation->setGeometry(RectangleEnPixels(300, 240, 4785 - kCadreLargeur - 600, 1800));
    LabPresentation->hide();
    // Quitter is the default button and comes first, so it holds the focus
    // when the window opens: Enter there never starts the uninstall.
    CmdQui->setDefault(true);
    setTabOrder(CmdQui, CmdSup);

    connect(CmdSup, &QPushButton::clicked, this, &FrmOutils::Desinstalle);
    connect(CmdQui, &QPushButton::clicked, this, &FrmOutils::Quitte);
    connect(menShortcut, &QAction::triggered, this, &FrmOutils::CreeRaccourciVelarcane);
}

FrmOutils::~FrmOutils()
{
    // The shared dialogues must not keep pointing at this window once it is gone; Charge is what
    // made it their parent.
    dialogues().DefinitParent(nullptr);
}

bool FrmOutils::Charge()
{
    Plateforme &systeme = plateforme();
    const QString ligne = systeme.LigneCommande();
    mode_ = ModeDeLancement(ligne);
    // The refusal is checked before anything else is read. refusee_ lets main end with code 2
    // instead of 0.
    if (const QString refus = RefusLigneOutils(ligne); !refus.isEmpty()) {
        refusee_ = true;
        dialogues().Message(refus, Boutons::Ok, Icone::Exclamation);
        return false;
    }

    // administrateur_ starts true, so a mode that skips the test reports an administrator.
    if (mode_ != kModeSansTestAdministrateur) {
        administrateur_ = systeme.EstAdministrateur();
        if (mode_ == kModeAdministrateurExige && !administrateur_) {
            dialogues().Message(QStringLiteral("Ne fonctionne pas avec un compte invité"));
            return false;
        }
    }

    // Every version of Linux is accepted: there is no version test.
    const DossierOutils dossier = DossierProgrammeOutils(systeme.DossierExecutable(), ligne);
    dossierProgramme_ = dossier.dossier;
    // Only a folder named on the command line becomes the current folder.
    if (dossier.depuisLigneCommande)
        systeme.ChangeDossierCourant(dossierProgramme_);

    // Visibility must be settled before Place, which reads it to size the menu bar and Zone.
    BarreMenus->setVisible(mode_ == kModeRaccourci);
    menShortcut->setVisible(mode_ == kModeRaccourci);
    Place();

    setWindowTitle(kTitre + kVersion);
    LabPresentation->setText(PresentationOutils());
    LabPresentation->setVisible(!AUnMode(ligne));
    CmdSup->setVisible(!ProgrammeDesinstallation(dossierProgramme_).isEmpty());
    QIcon icone;
    // Files come smallest first, and the icon holds all of them.
    for (const QString &fichier : IconesDuProgramme(dossierProgramme_))
        icone.addFile(fichier);
    if (!icone.isNull())
        setWindowIcon(icone);

    // This mode ends once the window is set up, without showing it; Quitte hides the window and
    // sets terminee_.
    if (mode_ == kModeQuitteAuChargement) {
        Quitte();
        return false;
    }
    // Only a window that will be shown becomes the dialogues' parent.
    dialogues().DefinitParent(this);
    return true;
}

void FrmOutils::Place()
{
    // Without a screen of its own the window uses the primary one, and without any screen a 1024
    // by 768 area.
    const QScreen *ecran = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect zoneEcran = ecran ? ecran->geometry() : QRect(0, 0, 1024, 768);
    // The layout is computed in twips from the screen's pixel size, then converted back to pixels.
    const GeometrieOutils g = PlaceFenetreOutils(EnTwips(zoneEcran.width()), EnTwips(zoneEcran.height()), mode_);
    const QSize interieur(EnPixels(g.interieur.width()), EnPixels(g.interieur.height()));
    setFixedSize(interieur);
    // g.fenetre is relative to the screen's area, so that area's origin is added for screens not
    // placed at 0,0.
    move(zoneEcran.x() + EnPixels(g.fenetre.left()), zoneEcran.y() + EnPixels(g.fenetre.top()));

    // A hidden bar takes no height, and Zone then fills the whole interior.
    const int hauteurMenu = BarreMenus->isVisibleTo(this) ? BarreMenus->sizeHint().height() : 0;
    BarreMenus->setGeometry(0, 0, interieur.width(), hauteurMenu);
    Zone->setGeometry(0, hauteurMenu, interieur.width(), interieur.height() - hauteurMenu);
}

void FrmOutils::Desinstalle()
{
    // The program is looked up again at the click rather than kept from Charge.
    const QString programme = ProgrammeDesinstallation(dossierProgramme_);
    if (programme.isEmpty())
        return;
    // After a successful start Velutil ends; otherwise it shows the message and stays open.
    if (DemarreDesinstallation(programme)) {
        Quitte();
        return;
    }
    dialogues().Message(QStringLiteral("Le logiciel ne peut accéder au programme de désinstallation"));
}

void FrmOutils::Quitte()
{
    // terminee_ makes Terminee fire only once, whichever route calls first.
    if (terminee_)
        return;
    terminee_ = true;
    // Hiding rather than closing leaves the end to main's queued connection to quit.
    hide();
    Q_EMIT Terminee();
}

// QDialog sends Escape and the close box here. Instead of its own rejection, the window goes
// through Quitte.
void FrmOutils::reject()
{
    Quitte();
}

void FrmOutils::CreeRaccourciVelarcane()
{
    // Without a local data folder the path stays empty, and CreeRaccourci then reports that it
    // cannot write.
    const QString applications = plateforme().DossierDuSysteme(DossierSysteme::DonneesLocales);
    const QString dossier = applications.isEmpty() ? QString() : applications + QStringLiteral("applications/");
    switch (CreeRaccourci(dossierProgramme_, dossier)) {
    case Raccourci::Cree:
        dialogues().Message(QStringLiteral("Velarcane figure maintenant dans le menu des applications."), Boutons::Ok,
                            Icone::Information);
        break;
    case Raccourci::ProgrammeAbsent:
        dialogues().Message(QStringLiteral("Velarcane est introuvable dans le dossier ") + dossierProgramme_,
                            Boutons::Ok, Icone::Exclamation);
        break;
    case Raccourci::EcritureImpossible:
        dialogues().Message(QStringLiteral("Le raccourci de Velarcane n'a pas pu être créé.") +
                                (dossier.isEmpty() ? QString() : QLatin1Char('\n') + dossier),
                            Boutons::Ok, Icone::Exclamation);
        break;
    }
}
