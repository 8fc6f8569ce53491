/*
 * The program's main window: a rich-text box holding a card's lesson, a title label, the card's
 * picture with its name above it, and a scroll bar from card 1 to kNombreLames. Moving the scroll
 * bar is the one path that changes card: valueChanged calls SymboliqueCarte, which loads the
 * picture, runs MiseEnPage (which sizes everything from the picture and calls CalculeMiseEnPage),
 * then copies the lesson section into a temporary file and loads that into the box. Menu entries
 * call the FenetresAnnexes callbacks and are disabled when a callback is empty. The first showing
 * runs Prepare once, guarded by prepare_; after that, every activation coming from another window
 * of the program moves on to the next card.
 */
#include "tarotcentrale1.h"

#include "apropos.h"
#include "boiterichtexte.h"
#include "catalogue.h"
#include "clessections.h"
#include "couleurs.h"
#include "demarrage.h"
#include "dialogues.h"
#include "dossiers.h"
#include "fenetresannexes.h"
#include "feuilles.h"
#include "frmbmp.h"
#include "lecteursection.h"
#include "miseenpagecentrale.h"
#include "plateforme.h"
#include "regles.h"
#include "session.h"
#include "twips.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

#include <memory>
#include <optional>

namespace {

// The caption until FinitChargement appends the short version; TitreConception hands it to the
// start-up sequence.
const QString kTitreConception = QStringLiteral("Didizi Orvelia");
const QString kPrefixeTitre = QStringLiteral("Symbolique de la Lame : ");

// One About window for the whole program; the QPointer turns null when that window is destroyed,
// so the next call builds a new one.
QPointer<FrmAPropos> &APropos()
{
    static QPointer<FrmAPropos> fenetre;
    return fenetre;
}

}  // namespace

TarotCentrale1::TarotCentrale1(Session &session, FenetresAnnexes annexes, QWidget *parent)
    : QMainWindow(parent), session_(session), annexes_(std::move(annexes))
{
    setObjectName(QStringLiteral("TarotCentrale1"));
    setWindowTitle(kTitreConception);
    resize(EnPixels(11100), EnPixels(8010));

    auto *fond = new QWidget(this);
    fond->setObjectName(QStringLiteral("FondCentral"));
    fond->setAutoFillBackground(true);
    setCentralWidget(fond);
    // The filter lays the controls out again on each resize of this background and changes its
    // colour on a double click; see eventFilter.
    fond->installEventFilter(this);

    TxtCentrale = new BoiteRichTexte(fond);
    TxtCentrale->setObjectName(QStringLiteral("TxtCentrale"));
    TxtCentrale->setGeometry(RectangleEnPixels(360, 840, 5295, 5535));
    // The double click is caught on the box's viewport, and moves to the next card just as a
    // double click on the picture does.
    SurDoubleClic(TxtCentrale->viewport(), [this] { CarteSuivante(); });

    LabTitreTexteCarte = new QLabel(fond);
    LabTitreTexteCarte->setObjectName(QStringLiteral("LabTitreTexteCarte"));
    LabTitreTexteCarte->setFrameShape(QFrame::Box);
    LabTitreTexteCarte->setAlignment(Qt::AlignCenter);
    LabTitreTexteCarte->setFont(PoliceSansSerif(12, true));
    LabTitreTexteCarte->setAutoFillBackground(true);
    {
        // Its own background: the window's colour is not the label's.
        QPalette p = LabTitreTexteCarte->palette();
        p.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
        p.setColor(QPalette::WindowText, QColor(0, 0, 128));
        LabTitreTexteCarte->setPalette(p);
    }
    LabTitreTexteCarte->setAttribute(Qt::WA_NoMousePropagation);
    // The label's font height plus 8 pixels. MiseEnPage gives the title no height, so this height
    // stays.
    LabTitreTexteCarte->setFixedHeight(LabTitreTexteCarte->fontMetrics().height() + 8);

    ImgCentrale = new QLabel(fond);
    ImgCentrale->setObjectName(QStringLiteral("ImgCentrale"));
    // Only a starting place: MiseEnPage moves the picture once a card's picture has set its size.
    ImgCentrale->setGeometry(RectangleEnPixels(6015, 1410, 2055, 4455));
    SurDoubleClic(ImgCentrale, [this] { CarteSuivante(); });

    LabNomCarte = new QLabel(fond);
    LabNomCarte->setObjectName(QStringLiteral("LabNomCarte"));
    LabNomCarte->setFrameShape(QFrame::Box);
    LabNomCarte->setAlignment(Qt::AlignCenter);
    LabNomCarte->setFont(PoliceSansSerif(9.75, true));
    LabNomCarte->setAutoFillBackground(true);
    {
        QPalette p = LabNomCarte->palette();
        p.setColor(QPalette::Window, Qt::cyan);
        p.setColor(QPalette::WindowText, Qt::black);
        LabNomCarte->setPalette(p);
    }
    LabNomCarte->setAttribute(Qt::WA_NoMousePropagation);
    // The name sits 300 twips high, directly above the picture and as wide as it.
    LabNomCarte->setGeometry(ImgCentrale->x(), ImgCentrale->y() - EnPixels(300), ImgCentrale->width(), EnPixels(300));

    HScroll1 = new QScrollBar(Qt::Horizontal, fond);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    // pageStep 1 makes Page Up and Page Down move one card, like the arrows.
    HScroll1->setRange(1, kNombreLames);
    HScroll1->setValue(1);
    HScroll1->setPageStep(1);
    {
        QPalette p = HScroll1->palette();
        p.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
        HScroll1->setPalette(p);
    }
    // Like a change event: once the thumb is let go, not while it moves.
    HScroll1->setTracking(false);
    // A Tab stop: the arrows, Home/End and Page Up/Down go through the cards.
    HScroll1->setFocusPolicy(Qt::StrongFocus);
    HScroll1->setInvertedControls(false);  // Right and Page Up: the next card
    HScroll1->setAccessibleName(QStringLiteral("Cartes"));
    HScroll1->setGeometry(ImgCentrale->x(), ImgCentrale->geometry().bottom() + 1, ImgCentrale->width(), EnPixels(300));
    // setValue with the value the bar already holds emits nothing, so reselecting the shown card
    // does not reload it; Prepare relies on this when it calls SymboliqueCarte directly.
    connect(HScroll1, &QScrollBar::valueChanged, this, [this](int valeur) {
        qint16 carte = static_cast<qint16>(valeur);
        SymboliqueCarte(carte);
    });

    CreeMenus();

    // Until Prepare has run, showEvent handles activation instead, so this signal is ignored while
    // prepare_ is false.
    Activation = new SuiviActivation(this);
    connect(Activation, &SuiviActivation::ActiveDepuisLeProgramme, this, [this] {
        if (prepare_)
            DevientActive();
    });
    // Shared dialogues take this window as their parent for its lifetime; the destructor sets the
    // parent back to null.
    dialogues().DefinitParent(this);
}

TarotCentrale1::~TarotCentrale1()
{
    dialogues().DefinitParent(nullptr);
}

void TarotCentrale1::CreeMenus()
{
    const FenetresAnnexes &annexes = annexes_;
    // entree adds one action to a menu, sets its shortcut only when one is given, enables it
    // according to `disponible`, and records it in actions_ under its Commande so that Action can
    // find it later.
    auto entree = [this](QMenu *menu, Commande c, const QString &texte, const char *nom, const QKeySequence &touche,
                         bool disponible, auto &&action) {
        QAction *a = menu->addAction(texte);
        a->setObjectName(QLatin1String(nom));
        if (!touche.isEmpty())
            a->setShortcut(touche);
        a->setEnabled(disponible);
        connect(a, &QAction::triggered, this, action);
        actions_[c] = a;
        return a;
    };
    const bool tirage = static_cast<bool>(annexes.Tirage);
    const bool cours = static_cast<bool>(annexes.Cours);

    MenuFichier = menuBar()->addMenu(QStringLiteral("&Fichier"));
    MenuFichier->setObjectName(QStringLiteral("MenuFichier"));
    // Reprend gives the focus back to this window once the open-file window has finished.
    entree(MenuFichier, Commande::Ouvrir, QStringLiteral("&Ouvrir..."), "MenuOuvrir", Qt::Key_F2,
           static_cast<bool>(annexes.OuvreTirage), [this] {
               annexes_.OuvreTirage(*this);
               Reprend();
           });
    MenuFichier->addSeparator();
    entree(MenuFichier, Commande::Imprimer, QStringLiteral("&Imprimer"), "MenuImprimer", {},
           static_cast<bool>(annexes.ImprimeLecon), [this] { annexes_.ImprimeLecon(*this); });
    entree(MenuFichier, Commande::ImprimerTout, QStringLiteral("Imprimer &tout"), "MenuImprimerTout", {},
           static_cast<bool>(annexes.ImprimeTout), [this] { annexes_.ImprimeTout(*this); });
    MenuFichier->addSeparator();
    entree(MenuFichier, Commande::Quitter, QStringLiteral("&Quitter"), "MenuQuitter",
           QKeySequence(Qt::CTRL | Qt::Key_Q), true, [this] { close(); });

    MenuCroix = menuBar()->addMenu(QStringLiteral("Tirage en &Croix"));
    MenuCroix->setObjectName(QStringLiteral("MenuCroix"));
    entree(MenuCroix, Commande::CroixNouveau, QStringLiteral("&Nouveau Tirage (Interprétation)"), "MenuCroixNouveau",
           Qt::Key_F4, tirage, [this] { NouveauTirage(SorteTirage::Croix); });
    MenuCroix->addSeparator();
    entree(MenuCroix, Commande::CroixMethode, QStringLiteral("La &Méthode..."), "MenuCroixMethode",
           QKeySequence(Qt::CTRL | Qt::Key_F4), cours, [this] { Cours(SorteTirage::Croix, 1); });
    entree(MenuCroix, Commande::CroixInterpretations, QStringLiteral("Les &Interprétations..."),
           "MenuCroixInterpretations", {}, cours, [this] { Cours(SorteTirage::Croix, 2); });
    entree(MenuCroix, Commande::CroixExercices, QStringLiteral("Les &Exercices..."), "MenuCroixExercices", {}, cours,
           [this] { Cours(SorteTirage::Croix, 3); });

    MenuAstro = menuBar()->addMenu(QStringLiteral("Tarot &Astrologique"));
    MenuAstro->setObjectName(QStringLiteral("MenuAstro"));
    entree(MenuAstro, Commande::AstroNouveau, QStringLiteral("&Nouveau Tirage (Interprétation)"), "MenuAstroNouveau",
           Qt::Key_F12, tirage, [this] { NouveauTirage(SorteTirage::Roue); });
    MenuAstro->addSeparator();
    entree(MenuAstro, Commande::AstroMethode, QStringLiteral("La &Méthode..."), "MenuAstroMethode",
           QKeySequence(Qt::CTRL | Qt::Key_F12), cours, [this] { Cours(SorteTirage::Roue, 1); });
    entree(MenuAstro, Commande::AstroInterpretations, QStringLiteral("Les &Interprétations..."),
           "MenuAstroInterpretations", {}, cours, [this] {
               Cours(SorteTirage::Roue, 2);
               // The enlarged picture window, when it is visible, is raised above the course
               // window that has just opened.
               if (FrmBMP *agrandie = FrmBMP::Existante(); agrandie && agrandie->isVisible())
                   agrandie->raise();
           });
    entree(MenuAstro, Commande::AstroExercices, QStringLiteral("Les &Exercices..."), "MenuAstroExercices", {}, cours,
           [this] { Cours(SorteTirage::Roue, 3); });

    MenuJournal = menuBar()->addMenu(QStringLiteral("&Journal"));
    MenuJournal->setObjectName(QStringLiteral("MenuJournal"));
    entree(MenuJournal, Commande::Journal, QStringLiteral("&Journal des tirages..."), "MenuJournalTirages",
           QKeySequence(Qt::CTRL | Qt::Key_J), static_cast<bool>(annexes.Journal), [this] { annexes_.Journal(*this); });
    entree(MenuJournal, Commande::LameDuJour, QStringLiteral("La &lame du jour..."), "MenuLameDuJour",
           QKeySequence(Qt::CTRL | Qt::Key_L), static_cast<bool>(annexes.LameDuJour),
           [this] { annexes_.LameDuJour(*this); });

    MenuPetitCours = menuBar()->addMenu(QStringLiteral("&Petit cours"));
    MenuPetitCours->setObjectName(QStringLiteral("MenuPetitCours"));
    // Only the first lesson's entry exists before loading; ConstruitMenuLecons reuses it, gives it
    // its card's label and appends the other entries.
    QAction *premiere = MenuPetitCours->addAction(QStringLiteral("Lame I"));
    premiere->setObjectName(QStringLiteral("MenuLecon0"));
    connect(premiere, &QAction::triggered, this, [this] { HScroll1->setValue(1); });
    MenuLecon = {premiere};

    MenuEntrainement = menuBar()->addMenu(QStringLiteral("&Entraînement"));
    MenuEntrainement->setObjectName(QStringLiteral("MenuEntrainement"));
    entree(MenuEntrainement, Commande::SeanceEntrainement, QStringLiteral("&Séance d’entraînement"),
           "MenuSeanceEntrainement", Qt::Key_F9, static_cast<bool>(annexes.Entrainement),
           [this] { annexes_.Entrainement(*this); });
    entree(MenuEntrainement, Commande::ProgresEntrainement, QStringLiteral("&Progrès..."), "MenuProgresEntrainement",
           {}, static_cast<bool>(annexes.ProgresEntrainement), [this] { annexes_.ProgresEntrainement(*this); });

    MenuAide = menuBar()->addMenu(QStringLiteral("&?"));
    MenuAide->setObjectName(QStringLiteral("MenuAide"));
    entree(MenuAide, Commande::Manuel, QStringLiteral("&Manuel d'utilisation pdf"), "MenuManuel", {}, true,
           [this] { OuvreManuel(); });
    MenuAide->addSeparator();
    entree(MenuAide, Commande::APropos, QStringLiteral("&A propos de"), "MenuAPropos",
           QKeySequence(Qt::CTRL | Qt::Key_F11), true, [this] { MontreAPropos(); });
}

// Null for a command that CreeMenus never registered. Imprimer and ImprimerTout are always
// registered, which MiseEnPage depends on.
QAction *TarotCentrale1::Action(Commande c) const
{
    const auto i = actions_.find(c);
    return i == actions_.end() ? nullptr : i->second;
}

// Each call appends another entry for every card from 2 on, so FinitChargement, which calls it,
// should run only once. Each entry sets the scroll bar to its card, and the card then loads
// through valueChanged.
void TarotCentrale1::ConstruitMenuLecons()
{
    for (qint16 carte = 1; carte <= kNombreLames; ++carte) {
        QAction *a;
        if (carte == 1) {
            a = MenuLecon.front();
        } else {
            a = MenuPetitCours->addAction(QString());
            a->setObjectName(QStringLiteral("MenuLecon%1").arg(carte - 1));
            connect(a, &QAction::triggered, this, [this, carte] { HScroll1->setValue(carte); });
            MenuLecon.append(a);
        }
        a->setText(LibelleLame(carte));
    }
}

QString TarotCentrale1::TitreConception()
{
    return kTitreConception;
}

// A false result means the start-up sequence refused to go on; the window is then left unloaded.
bool TarotCentrale1::Charge()
{
    if (!SequenceDeDemarrage(session_, windowTitle()))
        return false;
    FinitChargement();
    return true;
}

// Maximise changes the background's size, and the event filter then lays the controls out for that
// size.
void TarotCentrale1::FinitChargement()
{
    ConstruitMenuLecons();
    LabNomCarte->setFixedHeight(EnPixels(300));
    HScroll1->setFixedHeight(EnPixels(300));
    TxtCentrale->setReadOnly(true);
    setWindowTitle(kTitreConception + QStringLiteral(" #") + VersionCourte());
    Maximise(this);
}

// occupe_ drops any call that arrives while a card is still loading, for example from a scroll-bar
// change made while the error message is up. The hourglass sits in an optional so that it can be
// taken down before that message appears.
void TarotCentrale1::SymboliqueCarte(qint16 &CarteDemarre, ModeTexte mode)
{
    if (occupe_)
        return;
    occupe_ = true;
    std::optional<Sablier> sablier(std::in_place);

    const QString image = FichierImageLame(session_.DossierProgramme, CarteDemarre);
    // If the picture file does not load, the previous picture and its tag stay in place.
    if (const QPixmap p = ImageDuFichier(image); !p.isNull()) {
        ImgCentrale->setPixmap(p);
        ImgCentrale->resize(p.deviceIndependentSize().toSize());
        DefinitTag(ImgCentrale, image);
    }
    // The layout runs after the picture is set, because the picture's size decides where the text,
    // the title and the name go.
    MiseEnPage();
    LabTitreTexteCarte->setText(kPrefixeTitre + TitreLame(CarteDemarre));
    LabNomCarte->setText(LibelleLame(CarteDemarre));
    // What a screen reader says of the text and the picture.
    TxtCentrale->setAccessibleName(LabTitreTexteCarte->text());
    ImgCentrale->setAccessibleName(LibelleLame(CarteDemarre));
    // The start card's pass in Prepare: the picture and the labels are shown, and the number is
    // tagged for CarteSuivante, but the lesson is never read.
    if (sansLecon_) {
        DefinitTag(TxtCentrale, QString::number(CarteDemarre));
        occupe_ = false;
        return;
    }

    const QString temporaire = FichierTexteTemporaire(session_.DossierTravail);
    // Only what the box shows is gathered; the whole size tells the reader
    // how much more the lesson holds.
    std::size_t taille = 0;
    // At most kOctetsAffichables bytes are read, and taille receives the full length of the
    // section. The trailing "\r\n" explains the +2 in the size handed to ChargeFichier.
    const std::string lecon =
        LitSection(QFile::encodeName(session_.DossierProgramme + QLatin1String(fichiers::kLecons)).toStdString(),
                   CleLecon(CarteDemarre, mode), true, true, kOctetsAffichables, &taille) +
        "\r\n";
    // When the write fails, the tag keeps the previous card's number, so CarteSuivante still
    // counts from the lesson that is on screen.
    if (!EcritTexteTemporaire(temporaire, lecon)) {
        sablier.reset();
        // Still busy while the message is up: no other card starts meanwhile.
        dialogues().Message(QStringLiteral("Fermer le fichier Temp.Rtf et recommencer"));
        occupe_ = false;
        return;
    }
    DefinitTag(TxtCentrale, QString::number(CarteDemarre));
    if (QFileInfo::exists(temporaire))
        TxtCentrale->ChargeFichier(temporaire, static_cast<qint64>(taille + 2));
    occupe_ = false;
}

// The next card is counted from the number in the text box's tag: tag "5" gives 6, tag "22" gives
// 1, and an empty tag gives 1.
void TarotCentrale1::CarteSuivante()
{
    HScroll1->setValue(CarteApres(Tag(TxtCentrale)));
}

// Every measure is converted to twips for CalculeMiseEnPage. A size that the calculation leaves
// out keeps the control's current width or height.
void TarotCentrale1::MiseEnPage()
{
    const QWidget *fond = centralWidget();
    MesuresCentrale m;
    m.largeurInterieure = EnTwips(fond->width());
    m.hauteurInterieure = EnTwips(fond->height());
    m.largeurExterieure = EnTwips(frameGeometry().width());
    m.largeurImage = EnTwips(ImgCentrale->width());
    m.hauteurImage = EnTwips(ImgCentrale->height());
    m.hauteurTitre = EnTwips(LabTitreTexteCarte->height());
    m.hauteurNom = EnTwips(LabNomCarte->height());
    const MiseEnPageCentrale p = CalculeMiseEnPage(m);

    auto place = [](QWidget *w, const Place &pl) {
        const int largeur = pl.largeur ? EnPixels(*pl.largeur) : w->width();
        const int hauteur = pl.hauteur ? EnPixels(*pl.hauteur) : w->height();
        w->setGeometry(EnPixels(pl.gauche), EnPixels(pl.haut), largeur, hauteur);
    };
    place(ImgCentrale, p.image);
    place(TxtCentrale, p.texte);
    place(LabTitreTexteCarte, p.titre);
    place(LabNomCarte, p.nom);
    place(HScroll1, p.defilement);

    // The print entry is renamed after the card the scroll bar shows, so its label follows each
    // card change and each resize.
    const qint16 carte = static_cast<qint16>(HScroll1->value());
    Action(Commande::Imprimer)
        ->setText(QStringLiteral("&Imprimer le Petit Cours : ") + CatalogueLames()[carte].Nom.trimmed());
    Action(Commande::ImprimerTout)->setText(QStringLiteral("Imprimer le texte de &tout le Petit Cours"));
}

// An index for which CouleurPalette gives no valid colour leaves the background as it was.
void TarotCentrale1::AppliqueCouleur(int indice)
{
    const QColor couleur = CouleurPalette(indice);
    if (!couleur.isValid())
        return;
    QWidget *fond = centralWidget();
    QPalette p = fond->palette();
    p.setColor(QPalette::Window, couleur);
    fond->setPalette(p);
}

// The new index is applied and kept in the session even when saving it to the file failed; r then
// describes that failure for the message.
void TarotCentrale1::ChangeCouleurCentrale()
{
    auto &e = session_;
    ResultatEcriture r;
    e.CouleurCentrale = PasDeCouleur(FichierCouleurCentrale(session_.DossierDocuments), 1, e.CouleurCentrale, 15, &r);
    AppliqueCouleur(e.CouleurCentrale);
    if (!r)
        dialogues().Message(MessageEchecEcriture(FichierCouleurCentrale(session_.DossierDocuments), r), Boutons::Ok,
                            Icone::Exclamation);
}

void TarotCentrale1::Prepare()
{
    auto &e = session_;
    // The screen class is taken from the screen this window is on, or from the primary screen when
    // it has none.
    if (const QScreen *ecran = screen() ? screen() : QGuiApplication::primaryScreen())
        e.ClasseEcran = static_cast<qint16>(ClasseEcranPour(EnTwips(ecran->geometry().width())));

    // The first activation moves on to the next card at once: the start
    // card's lesson would never be seen, so only its picture and names are
    // put up, and its number tagged for CarteSuivante.
    sansLecon_ = true;
    // setValue would emit nothing if the bar already showed the start card, and nothing for a
    // value outside the range either; in both cases SymboliqueCarte is called directly. Example:
    // CarteAccueil 1 with the bar at 1 takes the else branch.
    if (HScroll1->value() != e.CarteAccueil && e.CarteAccueil >= HScroll1->minimum() &&
        e.CarteAccueil <= HScroll1->maximum()) {
        HScroll1->setValue(e.CarteAccueil);
    } else {
        qint16 carte = e.CarteAccueil;
        SymboliqueCarte(carte);
    }
    sansLecon_ = false;

    // A colour file that cannot be read (a pipe by its name, no right to
    // read it) is told once, in the words of a failed colour change.
    QString illisible;
    int erreur = 0;
    // lit reads a colour file and keeps only the first error it meets, together with that file's
    // name, for the single message further down.
    const auto lit = [&](const QString &fichier) {
        int cause = 0;
        const qint16 indice = LitEnregistrementCouleur(fichier, 1, &cause);
        if (cause && !erreur) {
            erreur = cause;
            illisible = fichier;
        }
        return indice;
    };
    const QString centre = FichierCouleurCentrale(session_.DossierDocuments);
    // The main window's own colour file comes first; when it is absent, the spread window's colour
    // file is used instead.
    if (CompteFichiers(centre) > 0) {
        e.CouleurCentrale = lit(centre);
        AppliqueCouleur(e.CouleurCentrale);
    } else {
        // Something by that name that is no ordinary file is passed over.
        if (QFileInfo::exists(centre))
            lit(centre);
        if (CompteFichiers(FichierCouleurTirage(session_.DossierDocuments)) > 0) {
            e.CouleurCentrale = lit(FichierCouleurTirage(session_.DossierDocuments));
            AppliqueCouleur(e.CouleurCentrale);
        }
    }
    if (erreur)
        dialogues().Message(MessageEchecLecture(illisible, erreur), Boutons::Ok, Icone::Exclamation);
    // The splash was the program's window before this one: the first
    // activation is this preparation itself.
    Activation->Oublie();
    prepare_ = true;
}

// Prepare tags the start card without showing its lesson, so the first lesson on screen is the one
// after it: a start card of 22 opens on lesson 1.
void TarotCentrale1::DevientActive()
{
    if (!prepare_)
        Prepare();
    CarteSuivante();
}

void TarotCentrale1::showEvent(QShowEvent *evenement)
{
    QMainWindow::showEvent(evenement);
    // The first showing is the first activation; the window is prepared
    // before anything of it reaches the screen.
    if (!prepare_)
        DevientActive();
}

void TarotCentrale1::closeEvent(QCloseEvent *evenement)
{
    // The Fermee signal, queued to the application's quit, is what ends the program, because
    // closing the last window does not end it by itself here.
    evenement->accept();
    Q_EMIT Fermee();
}

bool TarotCentrale1::eventFilter(QObject *objet, QEvent *evenement)
{
    if (objet == centralWidget()) {
        if (evenement->type() == QEvent::Resize)
            MiseEnPage();
        else if (evenement->type() == QEvent::MouseButtonDblClick)
            ChangeCouleurCentrale();
    }
    // The event still goes on to the base class, so the background handles resizes and clicks as
    // usual.
    return QMainWindow::eventFilter(objet, evenement);
}

// A missing reader shows up in one of two ways: as the return code checked below, or later through
// the callback once the desktop's opener has answered.
void TarotCentrale1::OuvreManuel()
{
    // The desktop's opener answers after the fact when no program can show
    // a PDF: the same message as for a missing reader.
    const int r = plateforme().OuvreDocumentSurveille(QStringLiteral("ManuelTarots.pdf"), session_.DossierProgramme,
                                                      [](int) { dialogues().Message(MessageLecteurPdfAbsent()); });
    if (LecteurPdfAbsent(r, session_.CheminAcrobat))
        dialogues().Message(MessageLecteurPdfAbsent());
}

// The window is built once, with the picture shown at that moment; later calls show and raise the
// same window again, picture and all.
void TarotCentrale1::MontreAPropos()
{
    auto &fenetre = APropos();
    if (!fenetre) {
        fenetre = new FrmAPropos(ImgCentrale->pixmap(), this);
        fenetre->setModal(false);
    }
    fenetre->show();
    fenetre->raise();
    fenetre->activateWindow();
}

// Any course window that is open is deleted first, so the new window reads NombreDeCartes and
// OngletCours as Cours has just set them. A null result from the callback means nothing is shown.
void TarotCentrale1::OuvreCours()
{
    const auto fenetres = QApplication::topLevelWidgets();
    for (QWidget *w : fenetres)
        if (w->objectName() == QLatin1String("TarotCours1"))
            delete w;
    if (QWidget *cours = annexes_.Cours(this)) {
        cours->show();
        cours->raise();
        cours->activateWindow();
    }
}

// Activating this window would normally move it on to the next card, so a one-shot connection puts
// the chosen card back. The shared pointer lets the handler disconnect itself, and the timer drops
// the connection after 2000 ms if no activation has come by then.
void TarotCentrale1::MontreLecon(qint16 carte)
{
    HScroll1->setValue(carte);
    // Coming back to this window from another window of the program moves it
    // to the next card: the card is put back once that has happened.
    auto lien = std::make_shared<QMetaObject::Connection>();
    *lien = connect(Activation, &SuiviActivation::ActiveDepuisLeProgramme, this, [this, carte, lien] {
        disconnect(*lien);
        HScroll1->setValue(carte);
    });
    QTimer::singleShot(2000, this, [lien] { disconnect(*lien); });
    raise();
    activateWindow();
}

void TarotCentrale1::Cours(SorteTirage sorte, qint16 onglet)
{
    session_.TirageCourant.NombreDeCartes = sorte;
    session_.OngletCours = onglet;
    OuvreCours();
}

// The spread window is modal, so Reprend runs only after it has closed, and it gives the focus
// back to this window.
void TarotCentrale1::NouveauTirage(SorteTirage sorte)
{
    session_.TirageCourant.NombreDeCartes = sorte;
    annexes_.Tirage(this);
    Reprend();
}

void TarotCentrale1::Reprend()
{
    // Only a window that is visible but not active is activated again; a hidden window is left
    // hidden.
    if (isVisible() && !isActiveWindow())
        activateWindow();
}
