/*
 * Runs a training session in a window of its own. Commence reads the settings, progress file and
 * answer log, builds the questions into a Seance and shows the first. Repond has the Seance judge
 * an answer, appends it to the log through Enregistre and marks the buttons; Suivante moves on
 * until MontreFin writes the progress file from the log and lists the cards to review. garde_
 * turns off every write once reading or logging has failed, and aMettreAJour_ counts logged
 * answers not yet in the progress file, which the destructor writes if the end page did not.
 */
#include "frmentrainement.h"

#include "cartesfrequentes.h"
#include "catalogue.h"
#include "chargementaverti.h"
#include "couleurs.h"
#include "dialogues.h"
#include "dossiers.h"
#include "feuilles.h"
#include "frmprogres.h"
#include "mesuresentrainement.h"
#include "session.h"
#include "textesentrainement.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QRandomGenerator>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QTime>
#include <QTimer>

#include <random>

namespace {

QPixmap ImageCarte(const QString &dossierProgramme, qint16 carte, int hauteur)
{
    return ALaHauteur(ImageDuFichier(FichierImageLame(dossierProgramme, carte)), hauteur);
}

// The card's numeral is written in a strip at the top of its picture and its
// name in one at the foot (46 and 46 of its 502 units of height): a question
// on the picture shows only the figure between them, or it would answer
// itself.
QPixmap ImageSansNom(const QString &dossierProgramme, qint16 carte, int hauteur)
{
    const QPixmap p = ImageDuFichier(FichierImageLame(dossierProgramme, carte));
    if (p.isNull())
        return p;
    // The strips are cut in proportion: a picture 1004 pixels tall loses 92 at the top and keeps
    // 820, which leaves 92 at the foot.
    const int haut = p.height() * 46 / 502, figure = p.height() * 410 / 502;
    QPixmap milieu = p.copy(0, haut, p.width(), figure);
    // The cut-out carries the source's pixel ratio, so it is scaled in the same units as a whole
    // picture.
    milieu.setDevicePixelRatio(p.devicePixelRatio());
    return ALaHauteur(milieu, hauteur);
}

QPixmap ImageDeQuestion(const QString &dossierProgramme, const Question &q, int hauteur)
{
    // Only LameMasquee hides the strips; every other illustration shows the whole card.
    return q.illustration == Illustration::LameMasquee ? ImageSansNom(dossierProgramme, q.Carte(), hauteur)
                                                       : ImageCarte(dossierProgramme, q.Carte(), hauteur);
}

QLabel *Etiquette(QWidget *parent, const char *nom, double points, bool gras)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(nom));
    l->setWordWrap(true);
    // Plain text means whatever the program's text files hold is shown as it stands and never read
    // as markup.
    l->setTextFormat(Qt::PlainText);
    QFont police = l->font();
    police.setPointSizeF(points);
    police.setBold(gras);
    l->setFont(police);
    return l;
}

// The key of answer 1 to 4: the digits, on the keypad too, and the keys
// that carry them unshifted on a French keyboard.
int ChoixDeLaTouche(const QKeyEvent &e)
{
    // Keypad digits carry the same key codes plus a keypad modifier, so they land here too. Any
    // other key gives −1, which keyPressEvent passes on.
    switch (e.key()) {
    case Qt::Key_1:
    case Qt::Key_Ampersand: return 0;
    case Qt::Key_2:
    case Qt::Key_Eacute: return 1;
    case Qt::Key_3:
    case Qt::Key_QuoteDbl: return 2;
    case Qt::Key_4:
    case Qt::Key_Apostrophe: return 3;
    default: return -1;
    }
}

// The right answer is shown in green and a wrong choice in red, each with a 3-pixel border. Montre
// clears both for the next question.
const QString kStyleJuste = QStringLiteral("QPushButton { background: #d2f2d2; border: 3px solid #1e9646; }");
const QString kStyleFaux = QStringLiteral("QPushButton { background: #f6d2d0; border: 3px solid #d63027; }");

}  // namespace

QSize TailleFenetre(const QWidget *fenetre, QSize voulue)
{
    // With a parent, the parent's screen is used, so the window is sized for the screen the main
    // window is on.
    const QWidget *reference = fenetre->parentWidget() ? fenetre->parentWidget() : fenetre;
    const QScreen *ecran = reference->screen() ? reference->screen() : QGuiApplication::primaryScreen();
    if (!ecran)
        return voulue;
    const QRect zone = ecran->availableGeometry();
    // The size is capped at nine tenths of the free area: on a 1366 × 728 free area, 1100 × 800
    // becomes 1100 × 655. With no screen at all, the wanted size is kept.
    return voulue.boundedTo(QSize(zone.width() * 9 / 10, zone.height() * 9 / 10));
}

std::function<QDate()> &HorlogeEntrainement()
{
    // Every date this window uses is read through this function object, so replacing it moves
    // "today" for the sessions that follow.
    static std::function<QDate()> horloge = [] { return QDate::currentDate(); };
    return horloge;
}

BoutonReponse::BoutonReponse(int numero, QWidget *parent) : QPushButton(parent)
{
    setObjectName(QStringLiteral("CmdReponse_%1").arg(numero));
    auto *disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(10, 8, 10, 8);
    Image = new QLabel(this);
    Image->setAlignment(Qt::AlignCenter);
    // Both labels let clicks through to the button beneath them.
    Image->setAttribute(Qt::WA_TransparentForMouseEvents);
    Texte = new QLabel(this);
    Texte->setWordWrap(true);
    Texte->setTextFormat(Qt::PlainText);
    Texte->setAttribute(Qt::WA_TransparentForMouseEvents);
    disposition->addWidget(Image, 1);
    disposition->addWidget(Texte);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Outside a dialog a button takes Enter only when it is an automatic
    // default; a held Enter is held back for the whole program.
    setAutoDefault(true);
}

void BoutonReponse::paintEvent(QPaintEvent *evenement)
{
    QPushButton::paintEvent(evenement);
    if (!hasFocus())
        return;
    // The style's dotted line is lost in a picture or a long reading.
    QPainter peintre(this);
    QPen trait(palette().color(QPalette::Active, QPalette::Highlight), kCadreFocus);
    trait.setJoinStyle(Qt::MiterJoin);
    peintre.setPen(trait);
    // A pen is centred on its path, so insetting the rectangle by half the pen width keeps the
    // whole frame inside the button.
    const qreal demi = kCadreFocus / 2.0;
    peintre.drawRect(QRectF(rect()).adjusted(demi, demi, -demi, -demi));
}

void BoutonReponse::Montre(const QString &texte, const QPixmap &image, const QString &nomAccessible)
{
    Texte->setText(texte);
    Image->setPixmap(image);
    Image->setVisible(!image.isNull());
    setAccessibleName(nomAccessible);
    // Repond's marks, both the colour and the accessible description, are wiped for the new
    // question.
    setAccessibleDescription({});
    setStyleSheet({});
    // The button's height follows its contents: a picture, or a reading
    // wrapped over several lines. The previous question's must not stay.
    setMinimumHeight(0);
    // Invalidating drops the layout's cached sizes, so the minimum is measured from the new
    // picture and text.
    layout()->invalidate();
    setMinimumHeight(layout()->minimumSize().height());
    updateGeometry();
}

FrmEntrainement::FrmEntrainement(Session &session, QWidget *parent) : QWidget(parent, Qt::Window), session_(session)
{
    setObjectName(QStringLiteral("FrmEntrainement"));
    // The window is deleted when closed. This runs the destructor and its last write, and lets the
    // QPointer used by OuvreEntrainement go null.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Séance d’entraînement"));
    Construit();
    resize(TailleFenetre(this, QSize(1100, 800)));

    // Whenever the window is activated from the program, the background colour is read again.
    auto *activation = new SuiviActivation(this);
    connect(activation, &SuiviActivation::ActiveDepuisLeProgramme, this, &FrmEntrainement::CouleurDeFond);
    // The first colour is set now, before any activation.
    CouleurDeFond();
}

// Writes only while writing is still allowed and answers were logged since the last successful
// update. The result is dropped because the window is going away.
FrmEntrainement::~FrmEntrainement()
{
    // Closed during a session: the answers are in the log already; the
    // progress file, which older programs read, follows them.
    if (garde_ && aMettreAJour_ > 0)
        (void)MetAJourFichier(FichierEntrainement(session_.DossierDocuments),
                              FichierRegistre(session_.DossierDocuments), reglages_.retention);
}

void FrmEntrainement::Construit()
{
    // The background takes the course window's colour; the questions sit on
    // a panel of their own, readable on any of the sixteen colours.
    fond_ = new FondDeFenetre(this);
    fond_->setObjectName(QStringLiteral("Fond"));
    auto *racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    racine->addWidget(fond_);
    auto *autour = new QHBoxLayout(fond_);
    autour->setContentsMargins(12, 10, 12, 10);

    auto *panneau = new QFrame(fond_);
    panneau->setObjectName(QStringLiteral("Panneau"));
    panneau->setFrameShape(QFrame::StyledPanel);
    panneau->setAutoFillBackground(true);
    panneau->setMaximumWidth(1150);
    autour->addWidget(panneau);
    auto *dansPanneau = new QVBoxLayout(panneau);
    // Page 0 is the question page and page 1 the end page; setCurrentIndex and every check on
    // currentIndex rely on this order.
    Pages = new QStackedWidget(panneau);
    Pages->setObjectName(QStringLiteral("Pages"));
    dansPanneau->addWidget(Pages);

    // The question page.
    auto *question = new QWidget;
    question->setObjectName(QStringLiteral("PageQuestion"));
    auto *q = new QVBoxLayout(question);
    LabProgression = Etiquette(question, "LabProgression", 9, false);
    LabEnonce = Etiquette(question, "LabEnonce", 14, true);
    ImgQuestion = new QLabel(question);
    ImgQuestion->setObjectName(QStringLiteral("ImgQuestion"));
    ImgQuestion->setAlignment(Qt::AlignCenter);
    LabIndice = Etiquette(question, "LabIndice", 13, false);
    {
        QFont f = LabIndice->font();
        f.setItalic(true);
        LabIndice->setFont(f);
    }
    q->addWidget(LabProgression);
    q->addWidget(LabEnonce);
    auto *sujet = new QHBoxLayout;
    sujet->addWidget(ImgQuestion);
    sujet->addWidget(LabIndice, 1);
    q->addLayout(sujet);
    // reponses_ is kept so that MontreQuestion can turn the row of answers into a column.
    auto *reponses = reponses_ = new QBoxLayout(QBoxLayout::LeftToRight);
    for (int i = 0; i < 4; ++i) {
        auto *b = new BoutonReponse(i, question);
        CmdReponse[static_cast<std::size_t>(i)] = b;
        reponses->addWidget(b);
        // Each button passes its own index, 0 to 3, the same numbering ChoixDeLaTouche gives the
        // keys.
        connect(b, &QPushButton::clicked, this, [this, i] { Repond(i); });
    }
    // The answers take the room there is: no empty lower half.
    q->addLayout(reponses, 1);
    LabResultat = Etiquette(question, "LabResultat", 12, true);
    LabPourquoi = Etiquette(question, "LabPourquoi", 11, false);
    q->addWidget(LabResultat);
    q->addWidget(LabPourquoi);
    auto *commandes = new QHBoxLayout;
    CmdLecon = new QPushButton(question);
    CmdLecon->setObjectName(QStringLiteral("CmdLecon"));
    CmdSuivante = new QPushButton(QStringLiteral("&Suivante"), question);
    CmdSuivante->setObjectName(QStringLiteral("CmdSuivante"));
    CmdSuivante->setDefault(true);
    commandes->addWidget(CmdLecon);
    commandes->addStretch(1);
    commandes->addWidget(CmdSuivante);
    q->addLayout(commandes);
    connect(CmdSuivante, &QPushButton::clicked, this, &FrmEntrainement::Suivante);
    // The lesson is asked for only while a question is current, so the signal always names a card.
    connect(CmdLecon, &QPushButton::clicked, this, [this] {
        if (seance_ && !seance_->Terminee())
            Q_EMIT LeconDemandee(seance_->Courante().Carte());
    });
    Pages->addWidget(question);

    // The end page.
    auto *fin = new QWidget;
    fin->setObjectName(QStringLiteral("PageFin"));
    auto *f = new QVBoxLayout(fin);
    LabScore = Etiquette(fin, "LabScore", 16, true);
    auto *titreRevoir = Etiquette(fin, "LabTitreARevoir", 11, false);
    titreRevoir->setText(QStringLiteral("Cartes à revoir (Entrée ouvre la leçon)\u00A0:"));
    LstARevoir = new QListWidget(fin);
    LstARevoir->setObjectName(QStringLiteral("LstARevoir"));
    LstARevoir->setAccessibleName(QStringLiteral("Cartes à revoir"));
    LstARevoir->setIconSize(QSize(40, 80));
    titreRevoir->setBuddy(LstARevoir);
    CmdNouvelle = new QPushButton(QStringLiteral("&Nouvelle séance"), fin);
    CmdNouvelle->setObjectName(QStringLiteral("CmdNouvelle"));
    CmdEnAvance = new QPushButton(QStringLiteral("Réviser en &avance"), fin);
    CmdEnAvance->setObjectName(QStringLiteral("CmdEnAvance"));
    CmdEnAvance->setToolTip(QStringLiteral("Des questions sur des lames qui ne sont pas encore à revoir\u00A0: "
                                           "une réponse juste avant l’heure compte moins."));
    CmdFermer = new QPushButton(QStringLiteral("&Fermer"), fin);
    CmdFermer->setObjectName(QStringLiteral("CmdFermer"));
    f->addWidget(LabScore);
    f->addWidget(titreRevoir);
    f->addWidget(LstARevoir, 1);
    auto *boutonsFin = new QHBoxLayout;
    boutonsFin->addStretch(1);
    boutonsFin->addWidget(CmdEnAvance);
    boutonsFin->addWidget(CmdNouvelle);
    boutonsFin->addWidget(CmdFermer);
    f->addLayout(boutonsFin);
    connect(CmdFermer, &QPushButton::clicked, this, &QWidget::close);
    connect(CmdNouvelle, &QPushButton::clicked, this, [this] { Commence(); });
    connect(CmdEnAvance, &QPushButton::clicked, this, [this] { Commence(true); });
    // Rows carry their card in UserRole. The placeholder row has none, reads as 0 and is ignored.
    connect(LstARevoir, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        if (const qint16 carte = static_cast<qint16>(item->data(Qt::UserRole).toInt()); carte > 0)
            Q_EMIT LeconDemandee(carte);
    });
    Pages->addWidget(fin);

    // Escape closes the window from either page.
    auto *quitte = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(quitte, &QShortcut::activated, this, &QWidget::close);
}

void FrmEntrainement::Commence(bool enAvance)
{
    // Today is read once and used for the whole session.
    const QDate aujourdhui = HorlogeEntrainement()();
    // The settings are read again for each session, so a change made between sessions takes
    // effect.
    reglages_ = LitReglages(FichierReglages(session_.DossierDocuments));
    // The flag is fresh each time, so every session started may warn again about oversized files.
    bool averti = false;
    ChargementEntrainement lecture = ChargeEntrainementAverti(session_.DossierDocuments, reglages_.retention, averti);
    // An unreadable progress file is never written over: with garde_ false, neither the log nor
    // the progress file is written.
    garde_ = !lecture.fichier.illisible;
    // For an unreadable file only the reading failure is reported, since its strange lines cannot
    // be known.
    if (lecture.fichier.illisible)
        dialogues().Message(
            MessageProgresIllisible(FichierEntrainement(session_.DossierDocuments), lecture.fichier.erreur));
    else if (!lecture.fichier.etrangeres.isEmpty())
        dialogues().Message(MessageLignesEtrangeres(static_cast<int>(lecture.fichier.etrangeres.size())));
    if (const QString message = MessageRegistre(lecture.registre); !message.isEmpty())
        dialogues().Message(message);

    TextesDuProgramme textes(session_.DossierProgramme);
    // The generator is seeded from Qt's global generator, so each session draws differently.
    std::mt19937 hasard(QRandomGenerator::global()->generate());
    std::vector<Question> questions;
    {
        // The busy cursor stays on while the journal is read and the questions are built.
        Sablier sablier;
        ChoixSeance choix;
        choix.nouveauxParJour = reglages_.nouveauxParJour;
        choix.enAvance = enAvance;
        choix.cartesFrequentes = CartesFrequentes(session_.DossierDocuments, aujourdhui);
        questions = QuestionsDeSeance(lecture.progres, aujourdhui, textes, hasard, choix);
    }
    // Missing texts are reported by file name once the building is over.
    for (const QString &absent : textes.FichiersAbsents())
        dialogues().Message(QStringLiteral("Fichier ") + absent + QStringLiteral(" absent !"));
    // The Seance owns the progress from here on, and MontreFin reads it back through Progression.
    seance_ =
        std::make_unique<Seance>(std::move(questions), std::move(lecture.progres), aujourdhui, reglages_.retention);
    // A session with no question goes straight to the end page.
    if (seance_->Terminee())
        MontreFin();
    else
        MontreQuestion();
}

void FrmEntrainement::MontreQuestion()
{
    const Question &q = seance_->Courante();
    Pages->setCurrentIndex(0);
    LabProgression->setText(QStringLiteral("Question %1 sur %2 – %3")
                                .arg(seance_->Indice() + 1)
                                .arg(seance_->Nombre())
                                .arg(NomSorte(q.element.sorte)));
    // A note, when there is one, goes on its own line under the statement.
    LabEnonce->setText(q.note.isEmpty() ? q.enonce : q.enonce + u'\n' + q.note);
    LabIndice->setText(q.indice);
    LabIndice->setVisible(!q.indice.isEmpty());
    // A screen reader reads a label's name: the clue itself goes in it.
    LabIndice->setAccessibleName(q.nomIndice.isEmpty() ? q.indice : q.nomIndice + QStringLiteral(" : ") + q.indice);
    if (q.illustration == Illustration::Aucune) {
        ImgQuestion->clear();
        ImgQuestion->hide();
    } else {
        const bool masquee = q.illustration == Illustration::LameMasquee;
        // The picture's height follows the window's size through HauteursPourFenetre.
        ImgQuestion->setPixmap(ImageDeQuestion(session_.DossierProgramme, q, HauteursPourFenetre(size()).question));
        // The picture asked about must not give its name away; otherwise
        // the card is named in the question.
        ImgQuestion->setAccessibleName(masquee ? QStringLiteral("Lame à reconnaître") : NomCarte(q.Carte()));
        ImgQuestion->show();
    }

    reponses_->setDirection(q.reponsesEnColonne ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    for (std::size_t i = 0; i < CmdReponse.size(); ++i) {
        BoutonReponse *b = CmdReponse[i];
        // Questions with fewer than four choices hide the spare buttons.
        if (i >= q.choix.size()) {
            b->hide();
            continue;
        }
        const Choix &c = q.choix[i];
        // The number shown is the key that answers, 1 for the first button.
        const QString numero = QString::number(i + 1);
        if (q.reponsesEnImages) {
            // When the answers are pictures, the button shows only the number over the card, and
            // the card's text goes only to the accessible names.
            b->Montre(numero, ImageCarte(session_.DossierProgramme, c.carte, HauteursPourFenetre(size()).reponse),
                      numero + QStringLiteral(" : ") + c.texte);
            b->Image->setAccessibleName(c.texte);
        } else
            b->Montre(numero + QStringLiteral(".  ") + c.texte, {}, numero + QStringLiteral(" : ") + c.texte);
        b->Texte->setAlignment(q.reponsesEnColonne ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        b->show();
    }
    LabResultat->clear();
    LabPourquoi->clear();
    CmdLecon->hide();
    CmdSuivante->hide();
    // Focus goes to the first answer, and the clock starts for the answer time that Repond passes
    // on.
    CmdReponse[0]->setFocus();
    chrono_.start();
}

void FrmEntrainement::Repond(int choix)
{
    // A second click or key after an answer, or one with no question current, does nothing.
    if (!seance_ || seance_->Terminee() || seance_->Donnee())
        return;
    const Question &q = seance_->Courante();
    // A choice beyond the question's answers is ignored.
    if (choix < 0 || choix >= static_cast<int>(q.choix.size()))
        return;
    // Passes the seconds spent on the question (0 if the clock never started) and the time of day
    // in whole seconds.
    const bool juste = seance_->Repond(choix, chrono_.isValid() ? chrono_.elapsed() / 1000.0 : 0,
                                       QTime::currentTime().msecsSinceStartOfDay() / 1000);
    // The answer is logged at once, so it is kept even if the window closes right after.
    Enregistre();

    // `q` is still the answered question, since the session moves on only in Suivante.
    const auto bonne = static_cast<std::size_t>(q.bonne);
    CmdReponse[bonne]->setStyleSheet(kStyleJuste);
    CmdReponse[bonne]->setAccessibleDescription(QStringLiteral("Bonne réponse"));
    if (!juste) {
        // The wrong pick is marked red alongside the right one in green.
        CmdReponse[static_cast<std::size_t>(choix)]->setStyleSheet(kStyleFaux);
        CmdReponse[static_cast<std::size_t>(choix)]->setAccessibleDescription(QStringLiteral("Votre réponse"));
    }
    LabResultat->setText(LigneResultat(q, juste));
    LabPourquoi->setText(q.pourquoi);
    // A house has no lesson of its own.
    CmdLecon->setText(QStringLiteral("Voir la &leçon\u00A0: ") + NomCarte(q.Carte()));
    CmdLecon->setVisible(q.element.sorte != Sorte::Maison);
    // On the last question the button reads Terminer.
    CmdSuivante->setText(seance_->Indice() + 1 < seance_->Nombre() ? QStringLiteral("&Suivante")
                                                                   : QStringLiteral("&Terminer"));
    // A screen reader reaching the button hears the verdict and the reason.
    CmdSuivante->setAccessibleDescription(LabResultat->text() + QLatin1Char(' ') + q.pourquoi);
    CmdSuivante->show();
    // Focus moves to the button, so the keyboard goes on from there.
    CmdSuivante->setFocus();
}

void FrmEntrainement::Suivante()
{
    // Moving on works only once the current question is answered.
    if (!seance_ || !seance_->Donnee())
        return;
    seance_->Suivante();
    if (seance_->Terminee())
        MontreFin();
    else
        MontreQuestion();
}

void FrmEntrainement::MontreFin()
{
    Pages->setCurrentIndex(1);
    LstARevoir->clear();
    // The progress file is rebuilt from the log. On success the count of pending answers drops to
    // zero; on failure it stays, so the destructor tries again.
    if (garde_ && aMettreAJour_ > 0) {
        if (const ResultatEcriture r = MetAJourFichier(FichierEntrainement(session_.DossierDocuments),
                                                       FichierRegistre(session_.DossierDocuments), reglages_.retention))
            aMettreAJour_ = 0;
        else
            dialogues().Message(MessageProgresNonGarde(FichierEntrainement(session_.DossierDocuments), r));
    }
    const Progres &progres = seance_->Progression();
    // Review in advance is offered only when some item is not due yet.
    const bool resteAVenir = std::any_of(progres.begin(), progres.end(),
                                         [&](const auto &p) { return !EstDu(p.second, HorlogeEntrainement()()); });
    CmdEnAvance->setVisible(resteAVenir);
    // With no question at all, an empty progress means the texts could not give one; otherwise
    // nothing was due.
    if (seance_->Nombre() == 0) {
        LabScore->setText(progres.empty()
                              ? QStringLiteral("Aucune question n’a pu être préparée\u00A0: les textes du programme "
                                               "manquent.")
                              : QStringLiteral("Rien à revoir pour aujourd’hui\u00A0: les lames reviendront quand "
                                               "il sera temps de les revoir."));
    } else {
        LabScore->setText(QStringLiteral("Score\u00A0: %1 sur %2").arg(seance_->Score()).arg(seance_->Nombre()));
    }
    for (const qint16 carte : seance_->CartesARevoir()) {
        auto *item = new QListWidgetItem(QIcon(ImageCarte(session_.DossierProgramme, carte, 80)), LibelleCarte(carte),
                                         LstARevoir);
        item->setData(Qt::UserRole, carte);
        item->setData(Qt::AccessibleTextRole, NomCarte(carte));
    }
    // A placeholder row appears when every answer was right, and it carries no card.
    if (LstARevoir->count() == 0)
        new QListWidgetItem(QStringLiteral("Aucune\u00A0: toutes les réponses étaient justes."), LstARevoir);
    LstARevoir->setCurrentRow(0);
    // Focus goes to the list when there are cards to review, so Enter opens a lesson; otherwise it
    // goes to the new-session button.
    if (seance_->CartesARevoir().empty())
        CmdNouvelle->setFocus();
    else
        LstARevoir->setFocus();
}

void FrmEntrainement::Enregistre()
{
    // Nothing is written once writing has been turned off.
    if (!garde_)
        return;
    // One line appended: the cost of an answer does not grow with the log.
    const ResultatEcriture r =
        AjouteAuRegistre(FichierRegistre(session_.DossierDocuments), seance_->LignesARegistrer());
    // Each success adds one more answer for the progress file to take in.
    if (r) {
        ++aMettreAJour_;
        return;
    }
    // A failed append turns off every later write until Commence reads the files again, so the
    // message comes once.
    garde_ = false;
    dialogues().Message(MessageProgresNonGarde(FichierRegistre(session_.DossierDocuments), r));
}

// Reloads the pictures only on the question page with a question current, and only when the new
// size changes the heights HauteursPourFenetre picks; the buttons' marks are left as they are.
void FrmEntrainement::resizeEvent(QResizeEvent *evenement)
{
    QWidget::resizeEvent(evenement);
    // The pictures follow the window's new size, the answer given kept.
    if (seance_ && !seance_->Terminee() && Pages->currentIndex() == 0 &&
        HauteursPourFenetre(evenement->oldSize()) != HauteursPourFenetre(size()))
        AjusteImages();
}

void FrmEntrainement::AjusteImages()
{
    const Question &q = seance_->Courante();
    const HauteursImages h = HauteursPourFenetre(size());
    // Only the pictures are redone; texts and marks stay.
    if (q.illustration != Illustration::Aucune)
        ImgQuestion->setPixmap(ImageDeQuestion(session_.DossierProgramme, q, h.question));
    if (q.reponsesEnImages)
        for (std::size_t i = 0; i < q.choix.size() && i < CmdReponse.size(); ++i) {
            CmdReponse[i]->Image->setPixmap(ImageCarte(session_.DossierProgramme, q.choix[i].carte, h.reponse));
            // Each button's minimum height is measured again for its new picture, starting from
            // zero as in Montre.
            CmdReponse[i]->setMinimumHeight(0);
            CmdReponse[i]->setMinimumHeight(CmdReponse[i]->layout()->minimumSize().height());
        }
}

void FrmEntrainement::keyPressEvent(QKeyEvent *evenement)
{
    const int choix = ChoixDeLaTouche(*evenement);
    // Answer keys count only on the question page before an answer; otherwise the key goes to the
    // usual handling.
    if (choix >= 0 && Pages->currentIndex() == 0 && seance_ && !seance_->Terminee() && !seance_->Donnee()) {
        Repond(choix);
        return;
    }
    QWidget::keyPressEvent(evenement);
}

void FrmEntrainement::CouleurDeFond()
{
    // The colour is read through CouleurCentraleDuFichier on every call, not kept from the first.
    fond_->SuitCouleurCentrale(CouleurCentraleDuFichier(session_));
}

QColor FrmEntrainement::CouleurFond() const
{
    return fond_->Couleur();
}

namespace {

QPointer<FrmEntrainement> &SessionOuverte()
{
    // The QPointer goes null when the window is deleted on close, so the next call builds a new
    // one.
    static QPointer<FrmEntrainement> f;
    return f;
}

}  // namespace

void OuvreEntrainement(QWidget *parent, Session &session, std::function<void(qint16 carte)> montreLecon)
{
    auto &f = SessionOuverte();
    // A window already open is only brought forward, and its session and lesson callback stay as
    // they were.
    if (!f) {
        f = new FrmEntrainement(session, parent);
        // The window is the connection's context, so the callback is dropped with it.
        QObject::connect(f, &FrmEntrainement::LeconDemandee, f, std::move(montreLecon));
        // The session is prepared before the window shows, so its first page is ready when it
        // appears.
        f->Commence();
        f->show();
        CentreFeuille(f);
    }
    f->show();
    f->raise();
    f->activateWindow();
}

void OuvreProgres(QWidget *parent, Session &session)
{
    MontreProgres(parent, session);
}
