/*
 * Shows the course in a window of five tabs, each page holding a read-only rich text box above a
 * foot strip with a title, a page-chooser scroll bar between the current and total numbers, and a
 * quit button. Ouvre fills every chooser from the session's remembered positions while placement_
 * keeps ChargeOnglet from loading. Then the chosen tab is recorded, laid out by the twips
 * arithmetic and loaded. Each load assembles the text, passes it through a temporary file into the
 * box and remembers the position. On the lessons tab the enlarged card follows the card shown.
 */
#include "tarotcours1.h"

#include "assemblage.h"
#include "boiterichtexte.h"
#include "catalogue.h"
#include "clessections.h"
#include "couleurs.h"
#include "dialogues.h"
#include "dispositioncours.h"
#include "dossiers.h"
#include "feuilles.h"
#include "frmbmp.h"
#include "frmgestcry.h"
#include "imprimante.h"
#include "lignecommande.h"
#include "plateforme.h"
#include "reglescours.h"
#include "session.h"
#include "twips.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <exception>
#include <memory>
#include <optional>
#include <utility>

namespace {

// Tab captions in tab order, with & marking each access key; they are read as UTF-8 because of the
// accented letters.
const char *const kLegendesOnglets[] = {"&Introduction", "&Méthode", "&Leçon", "&Exercices", "&Corrigés"};

template <class W>
W *Nomme(W *controle, const char *nom, int indice)
{
    // Names come out as the control array's name and index, such as "RichTextBox2_3".
    controle->setObjectName(QString::fromLatin1(nom) + QLatin1Char('_') + QString::number(indice));
    return controle;
}

QLabel *Etiquette(QWidget *parent)
{
    auto *e = new QLabel(parent);
    e->setFrameStyle(QFrame::Box | QFrame::Plain);
    e->setLineWidth(1);
    e->setAutoFillBackground(true);
    QPalette p = e->palette();
    // The label's background takes the palette's highlighted-text colour, so it stands out from
    // the strip.
    p.setColor(QPalette::Window, p.color(QPalette::HighlightedText));
    e->setPalette(p);
    return e;
}

// Places a control from a rectangle in twips, moved by `decalage` pixels;
// a size that would not be positive leaves the control as it was.
void Place(QWidget *controle, const velarcane::Rectangle &r, QPoint decalage = {})
{
    if (r.largeur <= 0 || r.hauteur <= 0)
        return;
    // The offset is subtracted, so a rectangle computed against the whole tab control lands in the
    // same place inside a page that starts lower.
    controle->setGeometry(RectangleEnPixels(r.gauche, r.haut, r.largeur, r.hauteur).translated(-decalage));
}

// A print command that fails on the way tells the user and the window goes
// on; its print job has ended with it.
template <class F>
void ImprimeEnSurete(F &&imprime)
{
    try {
        imprime();
    } catch (const std::exception &erreur) {
        // The exception's text is decoded in the local 8-bit encoding before it is shown.
        dialogues().Message(QString::fromLocal8Bit(erreur.what()));
    }
}

}  // namespace

TarotCours1::TarotCours1(Session &session, QWidget *parent) : QMainWindow(parent), session_(session)
{
    setObjectName(QStringLiteral("TarotCours1"));
    // Closing deletes the window, which also runs the destructor's closing of the enlarged card.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(EnPixels(10095), EnPixels(7335));
    // The spread kind is read once here, and every later layout and text uses it.
    sorte_ = SorteDuCours(session_.TirageCourant.NombreDeCartes);

    fond_ = new FondDeFenetre(this);
    fond_->setObjectName(QStringLiteral("Fond"));
    setCentralWidget(fond_);

    SSTab1 = new QTabWidget(fond_);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setAccessibleName(QStringLiteral("Onglets du cours"));
    // Only a starting geometry; Redimensionne sets the real one on each resize.
    SSTab1->setGeometry(RectangleEnPixels(90, 120, 9315, 7035));
    // All five tabs exist before the menus and before BQuitter[1] is used below.
    for (int i = 0; i < kNombreOnglets; ++i)
        ConstruitOnglet(i);
    CreeMenus();

    // BQuitter(1) is the window's default and cancel button.
    BQuitter[1]->setDefault(true);
    // Escape, Return and Enter all click BQuitter(1), which closes the window whichever tab is
    // shown.
    auto *quitte = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(quitte, &QShortcut::activated, BQuitter[1], &QPushButton::click);
    for (const auto touche : {Qt::Key_Return, Qt::Key_Enter}) {
        auto *defaut = new QShortcut(QKeySequence(touche), this);
        connect(defaut, &QShortcut::activated, BQuitter[1], &QPushButton::click);
    }

    // The page of the tab shown, from anywhere in the window.
    for (const auto &[touche, action] : {std::pair{Qt::Key_Left, QAbstractSlider::SliderSingleStepSub},
                                         std::pair{Qt::Key_Right, QAbstractSlider::SliderSingleStepAdd}}) {
        auto *page = new QShortcut(QKeySequence(Qt::CTRL | touche), this);
        // Ctrl+Left and Ctrl+Right step the shown tab's chooser by one, only when it is visible
        // (the tab has more than one position). The resulting valueChanged then loads the page.
        connect(page, &QShortcut::activated, this, [this, action = action] {
            QScrollBar *choix = HScroll1[static_cast<std::size_t>(SSTab1->currentIndex())];
            if (choix->isVisibleTo(this))
                choix->triggerAction(action);
        });
    }

    auto *activation = new SuiviActivation(this);
    // The background colour is refreshed each time the window is activated from within the
    // program.
    connect(activation, &SuiviActivation::ActiveDepuisLeProgramme, this, &TarotCours1::CouleurDeFond);

    // Ouvre runs last, once every control and menu exists.
    Ouvre();
}

TarotCours1::~TarotCours1()
{
    // Also done here for a window destroyed without a close event, such as with its parent.
    FermeImageAgrandie();
}

void TarotCours1::ConstruitOnglet(int i)
{
    const auto k = static_cast<std::size_t>(i);
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("Onglet_%1").arg(i));
    SSTab1->addTab(page, QString::fromUtf8(kLegendesOnglets[i]));

    auto *texte = Nomme(new BoiteRichTexte(page), "RichTextBox2", i);
    texte->setReadOnly(true);
    texte->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    texte->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    texte->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    texte->setGeometry(RectangleEnPixels(0, 0, 8775, 5415));
    RichTextBox2[k] = texte;

    auto *cadre = Nomme(new QGroupBox(page), "Frame1", i);
    // The sizes given here are provisional; DisposeOnglet sets the geometry when the tab is shown.
    cadre->resize(EnPixels(9000), EnPixels(kHauteurCadre));
    Frame1[k] = cadre;

    LabTitr[k] = Nomme(Etiquette(cadre), "LabTitr", i);
    LabTitr[k]->setGeometry(RectangleEnPixels(135, kHautEtiquettes, 3390, kHauteurEtiquette));
    Lab01[k] = Nomme(Etiquette(cadre), "Lab01", i);
    Lab01[k]->setAlignment(Qt::AlignCenter);
    Lab01[k]->resize(EnPixels(kLargeurNombre), EnPixels(kHauteurEtiquette));
    HScroll1[k] = Nomme(new QScrollBar(Qt::Horizontal, cadre), "HScroll1", i);
    HScroll1[k]->resize(EnPixels(2000), EnPixels(kHauteurDefilement));
    // Positions count from 1; Ouvre sets each maximum.
    HScroll1[k]->setMinimum(1);
    HScroll1[k]->setPageStep(1);
    // Like the change event of a scroll bar: once the thumb is let go.
    HScroll1[k]->setTracking(false);
    // The only way past the first page: the keyboard reaches it too.
    HScroll1[k]->setFocusPolicy(Qt::StrongFocus);
    // Right goes to the next page, as the thumb moves (a scroll bar's keys
    // run the other way by default).
    HScroll1[k]->setInvertedControls(false);
    Lab22[k] = Nomme(Etiquette(cadre), "Lab22", i);
    Lab22[k]->setAlignment(Qt::AlignCenter);
    Lab22[k]->resize(EnPixels(kLargeurNombre), EnPixels(kHauteurEtiquette));
    BQuitter[k] = Nomme(new QPushButton(QStringLiteral("&Quitter"), cadre), "BQuitter", i);
    BQuitter[k]->resize(EnPixels(kLargeurBouton), EnPixels(kHauteurBouton));

    // Each chooser reloads its own tab i, unless placement_ is set.
    connect(HScroll1[k], &QScrollBar::valueChanged, this, [this, i] { ChargeOnglet(i); });
    // The Quitter button of any tab closes the window.
    connect(BQuitter[k], &QPushButton::clicked, this, &QWidget::close);
}

void TarotCours1::CreeMenus()
{
    MenuFichier = menuBar()->addMenu(QStringLiteral("Fichier"));
    MenuFichier->setObjectName(QStringLiteral("MenuFichier"));
    auto entree = [this](int i, const QString &legende, const QKeySequence &raccourci) {
        QAction *a = MenuFichier->addAction(legende);
        a->setObjectName(QStringLiteral("MenFichier_%1").arg(i));
        a->setShortcut(raccourci);
        // Kept by index so ChargeOnglet can change the captions and visibility of entries 0 and 1.
        MenFichier[static_cast<std::size_t>(i)] = a;
        return a;
    };
    connect(entree(0, QStringLiteral("&Imprimer"), QKeySequence(Qt::CTRL | Qt::Key_P)), &QAction::triggered, this,
            &TarotCours1::Imprime);
    connect(entree(1, QStringLiteral("Imprimer &tout"), {}), &QAction::triggered, this, &TarotCours1::ImprimeTout);
    // The separator takes slot 2, so Quitter keeps index 3.
    MenFichier[2] = MenuFichier->addSeparator();
    MenFichier[2]->setObjectName(QStringLiteral("MenFichier_2"));
    connect(entree(3, QStringLiteral("&Quitter"), QKeySequence(Qt::CTRL | Qt::Key_Q)), &QAction::triggered, this,
            &QWidget::close);

    MenCry = menuBar()->addAction(QStringLiteral("&Brouiller les textes..."));
    MenCry->setObjectName(QStringLiteral("MenCry"));
    connect(MenCry, &QAction::triggered, this, [this] { BrouilleTextes(this, session_.DossierProgramme); });
}

void TarotCours1::Ouvre()
{
    // The scrambling menu shows only when the command line contains the text-editing option.
    MenCry->setVisible(plateforme().LigneCommande().contains(kOptionEditionTextes));

    // Held in an optional so the hourglass can end before the tab switch, whose load makes its
    // own.
    std::optional<Sablier> sablier(std::in_place);
    setWindowTitle(LegendeCours(sorte_));
    Maximise(this);

    const int demande = std::clamp<int>(session_.OngletCours, 0, kNombreOnglets - 1);
    // While placement_ is set, the value changes below load no tab. setRange comes before
    // setValue, so the kept position is not clamped to the previous range.
    placement_ = true;
    for (int i = 0; i < kNombreOnglets; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const int m = PositionsOnglet(CartesDuTirage(sorte_), i);
        Lab01[k]->setText(QStringLiteral("1"));
        Lab22[k]->setText(QString::number(m));
        Lab01[k]->setVisible(m > 1);
        Lab22[k]->setVisible(m > 1);
        HScroll1[k]->setVisible(m > 1);
        HScroll1[k]->setRange(1, m);
        HScroll1[k]->setValue(PositionInitiale(session_.PositionsCours, i, sorte_));
    }
    placement_ = false;
    sablier.reset();

    // Connected only after the fill. If the requested tab is already current, setCurrentIndex
    // would emit nothing, so ClicOnglet is called directly; otherwise currentChanged calls it.
    connect(SSTab1, &QTabWidget::currentChanged, this, &TarotCours1::ClicOnglet);
    if (SSTab1->currentIndex() == demande)
        ClicOnglet(demande);
    else
        SSTab1->setCurrentIndex(demande);
}

void TarotCours1::ClicOnglet(int onglet)
{
    if (onglet < 0 || onglet >= kNombreOnglets)
        return;
    // The tab is stored in the session, so a course window opened later starts on it.
    session_.OngletCours = static_cast<qint16>(onglet);
    CouleurDeFond();
    DisposeOnglet(onglet);
    ChargeOnglet(onglet);
}

void TarotCours1::PlacePosition(int onglet, int position)
{
    // The flag is saved and restored, so a call made during Ouvre's fill leaves it set.
    const bool avant = placement_;
    placement_ = true;
    // The valueChanged this fires is ignored while the flag is set, so the other tab moves without
    // loading.
    HScroll1[static_cast<std::size_t>(onglet)]->setValue(position);
    placement_ = avant;
}

void TarotCours1::ChargeOnglet(int onglet, ModeTexte modeTexte)
{
    // Moves made by code under placement_ load nothing.
    if (placement_ || onglet < 0 || onglet >= kNombreOnglets)
        return;
    const auto k = static_cast<std::size_t>(onglet);
    std::optional<Sablier> sablier(std::in_place);
    auto &e = session_;
    e.OngletCours = static_cast<qint16>(onglet);

    // Exercises and corrections share their position. Moving one silently moves the other, so the
    // corrections tab opens on the last exercise seen.
    const int p = HScroll1[k]->value();
    if (onglet == kOngletExercices)
        PlacePosition(kOngletCorriges, p);
    else if (onglet == kOngletCorriges)
        PlacePosition(kOngletExercices, p);

    Lab01[k]->setText(QString::number(p));
    const QString choix = NomDuChoix(onglet, p, PositionsOnglet(CartesDuTirage(sorte_), onglet));
    HScroll1[k]->setAccessibleName(choix);
    HScroll1[k]->setToolTip(choix + QStringLiteral(" — Ctrl+Gauche, Ctrl+Droite : page précédente ou suivante"));
    // Print-all is hidden on a tab with a single position.
    MenFichier[1]->setVisible(PositionsOnglet(CartesDuTirage(sorte_), onglet) > 1);
    LabTitr[k]->setText(TitreOnglet(windowTitle(), onglet, p));
    RichTextBox2[k]->setAccessibleName(LabTitr[k]->text());
    const LegendesImpression legendes = LegendesMenu(onglet, p);
    MenFichier[0]->setText(legendes.imprimer);
    if (legendes.imprimerTout)
        MenFichier[1]->setText(*legendes.imprimerTout);

    // The enlarged card follows the lesson's card number.
    if (onglet == kOngletLecons)
        MontreImageAgrandie(p);

    TexteOnglet texte;
    {
        UnMessageParFichierAbsent unSeul;
        // Within this block a missing text file is reported once.
        texte = AssembleTexteOnglet(e.DossierProgramme, sorte_, onglet, p, modeTexte, kOctetsAffichables);
    }
    const QString temporaire = FichierTexteTemporaire(session_.DossierTravail);
    // The box is loaded only when the temporary file was written and exists; otherwise it keeps
    // its previous text and the problem is reported.
    if (EcritTexteTemporaire(temporaire, texte.octets) && QFileInfo::exists(temporaire)) {
        BoiteRichTexte *boite = RichTextBox2[k];
        if (texte.riche())
            boite->ChargeFichier(temporaire, static_cast<qint64>(texte.taille));
        else
            boite->clear();
        // A new text is read from its start.
        boite->setTextCursor(QTextCursor(boite->document()));
    } else {
        // The hourglass ends before the message box, so the cursor is normal while the user reads
        // it.
        sablier.reset();
        dialogues().Message(MessageProblemeTexte(texte));
    }

    // The position is remembered even when the text could not be loaded.
    NotePositionCours(session_.PositionsCours, onglet, sorte_, static_cast<qint16>(p));
    if (onglet == kOngletLecons)
        if (FrmBMP *agrandie = FrmBMP::Existante(); agrandie && agrandie->isVisible())
            agrandie->raise();
}

void TarotCours1::DisposeOnglet(int onglet)
{
    if (onglet < 0 || onglet >= kNombreOnglets)
        return;
    const auto k = static_cast<std::size_t>(onglet);
    // Pixel sizes are converted to twips for the windowless arithmetic.
    const DispositionOnglet d = ::DisposeOnglet(EnTwips(SSTab1->width()), EnTwips(SSTab1->height()),
                                                PositionsOnglet(CartesDuTirage(sorte_), onglet));
    // The arithmetic is relative to the whole tab control, tabs included;
    // the page starts below them.
    QWidget *page = SSTab1->widget(onglet);
    // Only the strip and the text box take the page's offset; the other controls are placed
    // relative to the strip.
    const QPoint decalage = page->mapTo(SSTab1, QPoint(0, 0));
    Place(Frame1[k], d.cadre, decalage);
    Place(LabTitr[k], d.titre);
    Place(Lab01[k], d.position);
    Place(Lab22[k], d.total);
    Place(BQuitter[k], d.bouton);
    const bool plusieurs = PositionsOnglet(CartesDuTirage(sorte_), onglet) > 1;
    // The numbers also need the room the layout found. The bar shows whenever the tab has several
    // positions, and a non-positive width leaves its old geometry.
    Lab01[k]->setVisible(d.nombresVisibles);
    Lab22[k]->setVisible(d.nombresVisibles);
    HScroll1[k]->setVisible(plusieurs);
    Place(HScroll1[k], d.defilement);
    Place(RichTextBox2[k], d.texte, decalage);
}

void TarotCours1::CouleurDeFond()
{
    fond_->SuitCouleurCentrale(CouleurCentraleDuFichier(session_));
}

QColor TarotCours1::CouleurFond() const
{
    return fond_->Couleur();
}

void TarotCours1::resizeEvent(QResizeEvent *evenement)
{
    QMainWindow::resizeEvent(evenement);
    Redimensionne();
}

void TarotCours1::Redimensionne()
{
    Sablier sablier;
    // The minimum size is enforced only for a normal window. For example, an outer size of 5000 ×
    // 8000 twips becomes 6000 × 8000, and the client is resized to that size less the frame.
    if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) {
        const QSize cadre = frameGeometry().size() - size();
        const velarcane::Taille exterieure{EnTwips(frameGeometry().width()), EnTwips(frameGeometry().height())};
        const velarcane::Taille admise = TailleAdmise(exterieure);
        // Comparing first means a window already large enough is not resized again. A resize made
        // here comes back through resizeEvent and is then admissible.
        if (!(admise == exterieure))
            resize(QSize(EnPixels(admise.largeur), EnPixels(admise.hauteur)) - cadre);
    }
    // The tab control sits at 0,0, with 99.5 % of the central widget's width and its height less
    // 250 twips.
    const velarcane::Taille onglets = TailleOnglets({EnTwips(fond_->width()), EnTwips(fond_->height())});
    if (onglets.largeur > 0 && onglets.hauteur > 0)
        SSTab1->setGeometry(0, 0, EnPixels(onglets.largeur), EnPixels(onglets.hauteur));
    // Only the shown tab is laid out; the others are laid out when they are selected.
    DisposeOnglet(SSTab1->currentIndex());
}

void TarotCours1::AmeneAgrandieDevant()
{
    if (SSTab1->currentIndex() == kOngletLecons)
        if (FrmBMP *agrandie = FrmBMP::Existante(); agrandie && agrandie->isVisible())
            agrandie->raise();
}

bool TarotCours1::event(QEvent *evenement)
{
    const bool r = QMainWindow::event(evenement);
    // The flag is cleared on the first activation after the first show. The zero timer lets the
    // activation finish before the card is raised.
    if (evenement->type() == QEvent::WindowActivate && agrandieAAmener_) {
        agrandieAAmener_ = false;
        QTimer::singleShot(0, this, &TarotCours1::AmeneAgrandieDevant);
    }
    return r;
}

void TarotCours1::showEvent(QShowEvent *evenement)
{
    QMainWindow::showEvent(evenement);
    if (dejaMontree_)
        return;
    dejaMontree_ = true;
    // The lesson's picture was shown while the window was still hidden: it
    // comes back in front once the window is on screen, which under a window
    // manager is when the window is first activated, not when it is shown.
    agrandieAAmener_ = true;
    // Also tried right after the show, for when no later activation comes.
    QTimer::singleShot(0, this, &TarotCours1::AmeneAgrandieDevant);
}

void TarotCours1::closeEvent(QCloseEvent *evenement)
{
    FermeImageAgrandie();
    QMainWindow::closeEvent(evenement);
}

void TarotCours1::FermeImageAgrandie()
{
    // The QPointer turns null if closing destroys the window.
    QPointer<FrmBMP> agrandie = FrmBMP::Existante();
    if (!agrandie)
        return;
    agrandie->close();
    // Gone now, so that a course window opened next gets a new one.
    if (agrandie)
        QCoreApplication::sendPostedEvents(agrandie, QEvent::DeferredDelete);
}

void TarotCours1::Imprime()
{
    const int onglet = SSTab1->currentIndex();
    // Read before the printer dialog; the picture prints only on the lessons tab with the enlarged
    // window open.
    const bool image = onglet == kOngletLecons && session_.ImageAgrandieOuverte;
    // Nothing prints when the printer choice is abandoned.
    if (!ChoisitImprimante(session_.DossierDocuments))
        return;
    Sablier sablier;
    ImprimeEnSurete([&] {
        const QString titre = LabTitr[static_cast<std::size_t>(onglet)]->text();
        // The job is named after the tab's title, which is also each page's title.
        TravailImprimante travail(titre);
        qint16 page = 0;
        ImprimeDocument(travail, page, *RichTextBox2[static_cast<std::size_t>(onglet)]->document(),
                        {.titre = titre, .avecNumero = true, .avecImage = image});
    });
}

void TarotCours1::MontreImageAgrandie(int carte)
{
    qint16 lame = static_cast<qint16>(carte);
    const QString image = FichierImageLame(session_.DossierProgramme, lame);
    // Without a picture file the enlarged window is neither created nor changed.
    if (!QFileInfo(image).isFile())
        return;
    FrmBMP &agrandie = FrmBMP::Fenetre(session_.ImageAgrandieOuverte);
    agrandie.AfficheImageAgrandie(image);
    agrandie.setWindowTitle(LibelleLame(lame));
    // The window's tag keeps the picture's path.
    DefinitTag(&agrandie, image);
}

void TarotCours1::ImprimeTout()
{
    auto &e = session_;
    const int onglet = SSTab1->currentIndex();
    const auto k = static_cast<std::size_t>(onglet);
    const int position = HScroll1[k]->value();
    // A missing text file is told once for the whole run.
    UnMessageParFichierAbsent unSeul;
    qint16 page = 0;
    // The box on screen is reloaded in introduction mode before printing. It is reloaded normally
    // at the end, whether or not anything was printed.
    ChargeOnglet(onglet, ModeTexte::Introduction);

    if (ChoisitImprimante(session_.DossierDocuments)) {
        Sablier sablier;
        ImprimeEnSurete([&] {
            TravailImprimante travail(TitreImprimeTout(windowTitle(), onglet));
            // Each text is read and laid out once, for the paper only: the
            // box on screen keeps its text while the others go to print.
            std::unique_ptr<QTextDocument> texte;
            // Entries with position 0 use the last p set, which starts at the shown position.
            int p = position;
            ModeTexte mode = ModeTexte::Introduction;
            bool premier = true;
            for (const DocumentImpression &d : PlanImprimeTout(sorte_, onglet)) {
                if (d.position > 0) {
                    p = d.position;
                    // The header's picture is the enlarged card's.
                    if (onglet == kOngletLecons)
                        MontreImageAgrandie(p);
                }
                // A new off-screen document is built for the first entry, when the mode changes,
                // and for any entry naming a position; otherwise the previous one is reused.
                if (!texte || d.modeTexte != mode || d.position > 0) {
                    mode = d.modeTexte;
                    const TexteOnglet lu =
                        AssembleTexteOnglet(e.DossierProgramme, sorte_, onglet, p, mode, kOctetsAffichables);
                    const QByteArrayView octets =
                        lu.riche() ? QByteArrayView(lu.octets.data(), qsizetype(lu.octets.size())) : QByteArrayView();
                    texte = RichTextBox2[k]->DocumentHorsEcran(octets, static_cast<qint64>(lu.riche() ? lu.taille : 0));
                }
                const QString titreOnglet = TitreOnglet(windowTitle(), onglet, p);
                QString titre;
                switch (d.titre) {
                case DocumentImpression::Titre::Solvane: titre = QStringLiteral("SOLVANE - ") + windowTitle(); break;
                case DocumentImpression::Titre::Onglet: titre = titreOnglet; break;
                case DocumentImpression::Titre::OngletEtTheme:
                    titre = titreOnglet + QStringLiteral(" - ") + NomTheme(d.theme);
                    break;
                }
                // Each document after the first starts on a new page, and the page numbering
                // carries across the whole job.
                if (!premier)
                    travail.NouvellePage();
                premier = false;
                ImprimeDocument(travail, page, *texte,
                                {.titre = titre, .avecNumero = true, .avecImage = d.image && e.ImageAgrandieOuverte});
            }
        });
    }
    // The chooser silently returns to the shown position and the tab reloads in screen mode. On
    // the lessons tab this also brings the enlarged card back from the last printed lesson.
    PlacePosition(onglet, position);
    ChargeOnglet(onglet);
    // Brings the course window back in front after the printer dialog and the enlarged card.
    show();
    raise();
    activateWindow();
}

QWidget *NouveauTarotCours1(Session &session, QWidget *parent)
{
    // Built without a parent, so it is a top-level window. It is deleted when the given parent is
    // destroyed, and the connection ends if the window is deleted first on close.
    auto *cours = new TarotCours1(session);
    if (parent)
        QObject::connect(parent, &QObject::destroyed, cours, [cours] { delete cours; });
    return cours;
}
