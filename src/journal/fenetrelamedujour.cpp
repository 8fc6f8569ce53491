/*
 * Builds the card-of-the-day dialog and stores what the user writes as a single journal entry of
 * kind LameDuJour for that date. The constructor lays out the widgets, reloads the evocation of an
 * entry already kept for the day, and wires the buttons. Garde adds the entry on its first save
 * and replaces it afterwards, keeping its id in entree_ so that later saves update the same row.
 * Revele and Fermer both call Garde first, so the key words appear only once the user's own words
 * are stored and a failed write keeps the dialog open. MontreLameDuJour opens the journal with its
 * prompts, while ProposeLameDuJour opens only an existing journal and returns without a word
 * unless the start-up setting is "1" and no entry of that day exists.
 */
#include "fenetrelamedujour.h"

#include "catalogue.h"
#include "dialogues.h"
#include "fenetrejournal.h"
#include "lamedujour.h"
#include "session.h"
#include "textesentrainement.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

FenetreLameDuJour::FenetreLameDuJour(BaseJournal &base, QString dossierProgramme, ActionsJournal actions,
                                     const QDate &jour, QWidget *parent)
    : QDialog(parent), dossierProgramme_(std::move(dossierProgramme)), base_(base), actions_(std::move(actions)),
      jour_(jour), carte_(LameDuJour(jour))
{
    setObjectName(QStringLiteral("FenetreLameDuJour"));
    setWindowTitle(QStringLiteral("La lame du jour — ") + jour.toString(QStringLiteral("dd/MM/yyyy")));
    ImgLame = new QLabel;
    ImgLame->setObjectName(QStringLiteral("ImgLame"));
    ImgLame->setPixmap(ImageDeLame(dossierProgramme_, carte_, 300, devicePixelRatioF()));
    ImgLame->setAccessibleName(LibelleLame(carte_));
    LabNomLame = new QLabel(LibelleLame(carte_));
    LabNomLame->setObjectName(QStringLiteral("LabNomLame"));
    QFont gras = LabNomLame->font();
    gras.setBold(true);
    gras.setPointSizeF(gras.pointSizeF() * 1.3);
    LabNomLame->setFont(gras);
    // The "&" and the buddy set below let Alt+Q move the focus into the text box.
    auto *invite = new QLabel(QStringLiteral("&Qu'évoque cette lame pour vous, aujourd'hui ?"));
    TxtEvocation = new QPlainTextEdit;
    TxtEvocation->setObjectName(QStringLiteral("TxtEvocation"));
    TxtEvocation->setAccessibleName(QStringLiteral("Ce que la lame évoque"));
    invite->setBuddy(TxtEvocation);
    CmdRevele = new QPushButton(QStringLiteral("&Voir ses mots-clés"));
    CmdRevele->setObjectName(QStringLiteral("CmdRevele"));
    LabMotsCles = new QLabel;
    LabMotsCles->setObjectName(QStringLiteral("LabMotsCles"));
    LabMotsCles->setWordWrap(true);
    LabMotsCles->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Stays hidden until Revele fills it, so the user writes before reading the lesson.
    LabMotsCles->hide();
    CmdLecon = new QPushButton(QStringLiteral("Lire la &leçon"));
    CmdLecon->setObjectName(QStringLiteral("CmdLecon"));
    // Without a Lecon callback the button is disabled; the lambda below checks again before
    // calling.
    CmdLecon->setEnabled(static_cast<bool>(actions_.Lecon));
    CaseDemarrage = new QCheckBox(QStringLiteral("&Proposer la lame du jour au démarrage"));
    CaseDemarrage->setObjectName(QStringLiteral("CaseDemarrage"));
    // Reglage returns an empty string when the setting is absent or unreadable, so in that case
    // the box starts unchecked.
    CaseDemarrage->setChecked(base_.Reglage(kReglageLameAuDemarrage) == QLatin1String("1"));
    CmdFermer = new QPushButton(QStringLiteral("&Fermer"));
    CmdFermer->setObjectName(QStringLiteral("CmdFermer"));

    auto *texte = new QVBoxLayout;
    texte->addWidget(LabNomLame);
    texte->addWidget(invite);
    // Stretch factor 1 gives the text box all the spare height of the column.
    texte->addWidget(TxtEvocation, 1);
    texte->addWidget(CmdRevele);
    texte->addWidget(LabMotsCles);
    auto *boutons = new QHBoxLayout;
    boutons->addWidget(CaseDemarrage);
    boutons->addStretch();
    boutons->addWidget(CmdLecon);
    boutons->addWidget(CmdFermer);
    texte->addLayout(boutons);
    auto *tout = new QHBoxLayout(this);
    tout->addWidget(ImgLame);
    tout->addLayout(texte, 1);

    // The card of the day kept earlier today comes back with what was written.
    if (const auto id = base_.EntreeDuJour(jour)) {
        if (const auto e = base_.Lit(*id)) {
            // Remembering the id makes Garde replace this entry rather than add a second one for
            // the same day.
            entree_ = *id;
            TxtEvocation->setPlainText(e->evocation);
        }
    }
    connect(CmdRevele, &QPushButton::clicked, this, &FenetreLameDuJour::Revele);
    connect(CmdLecon, &QPushButton::clicked, this, [this] {
        if (actions_.Lecon)
            actions_.Lecon(carte_);
    });
    connect(CaseDemarrage, &QCheckBox::toggled, this, [this](bool oui) {
        if (base_.DefinitReglage(kReglageLameAuDemarrage, oui ? QStringLiteral("1") : QStringLiteral("0")))
            return;
        dialogues().Message(QStringLiteral("Ce choix n'a pas pu être gardé.") + QChar(u'\r') +
                                MessageErreurJournal(base_.Chemin(), base_.Erreur()),
                            Boutons::Ok, Icone::Exclamation, windowTitle());
        // The box is put back to its stored state with its signals blocked, so that setChecked
        // does not fire toggled again and retry the failed write in a loop.
        const QSignalBlocker muet(CaseDemarrage);
        CaseDemarrage->setChecked(!oui);
    });
    connect(CmdFermer, &QPushButton::clicked, this, [this] {
        // When Garde fails the dialog stays open and the text is kept.
        if (Garde())
            accept();
    });
    resize(640, 420);
}

bool FenetreLameDuJour::Garde()
{
    const QString evocation = TxtEvocation->toPlainText();
    // If the remembered entry can no longer be read, a new one is built below in its place.
    std::optional<Entree> e = entree_ ? base_.Lit(entree_) : std::nullopt;
    if (!e) {
        e = Entree{};
        e->genre = GenreEntree::LameDuJour;
        // The day's date combined with the current time, so that EntreeDuJour's range for that day
        // finds this entry.
        e->quand = QDateTime(jour_, QTime::currentTime());
        e->cartes = {carte_};
        e->nom = QStringLiteral("Lame du jour : ") + NomsDesCartes({carte_});
    } else if (e->evocation == evocation) {
        return true;
    }
    e->evocation = evocation;
    // Only an entry read back carries an id, so an entry just built goes through Ajoute. A failed
    // Ajoute leaves entree_ at 0, and the next save starts a new entry.
    const bool ok = e->id ? base_.Remplace(*e) : [&] {
        const auto id = base_.Ajoute(*e);
        entree_ = id.value_or(0);
        return id.has_value();
    }();
    if (!ok) {
        dialogues().Message(QStringLiteral("La lame du jour n'a pas pu entrer dans le journal : ce que vous avez "
                                           "écrit reste dans la fenêtre.") +
                                QChar(u'\r') + MessageErreurJournal(base_.Chemin(), base_.Erreur()),
                            Boutons::Ok, Icone::Exclamation, windowTitle());
        return false;
    }
    // Lets an open journal window show the new or changed entry.
    FenetreJournal::Rafraichit();
    return true;
}

void FenetreLameDuJour::Revele()
{
    // If the text could not be stored, nothing is revealed.
    if (!Garde())
        return;
    TextesDuProgramme textes(dossierProgramme_);
    const TexteLecon lecon = textes.Lecon(carte_);
    QString texte;
    // Each part is HTML-escaped because the label renders the paragraphs as rich text; empty parts
    // are skipped, and if all are empty the failure message is shown instead.
    if (!lecon.motsCles.isEmpty())
        texte += QStringLiteral("<p><b>Mots-clés :</b> ") + lecon.motsCles.toHtmlEscaped() + QStringLiteral("</p>");
    if (!lecon.lumiere.isEmpty())
        texte += QStringLiteral("<p>") + lecon.lumiere.toHtmlEscaped() + QStringLiteral("</p>");
    if (!lecon.ombre.isEmpty())
        texte += QStringLiteral("<p>") + lecon.ombre.toHtmlEscaped() + QStringLiteral("</p>");
    LabMotsCles->setText(texte.isEmpty() ? QStringLiteral("La leçon de cette lame n'a pas pu être lue.") : texte);
    LabMotsCles->show();
}

void MontreLameDuJour(QWidget *parent, const Session &session, const ActionsJournal &actions)
{
    // The dialog keeps a reference to this local base; exec blocks until the dialog closes, so the
    // base outlives it.
    BaseJournal base;
    if (!OuvreJournal(base, session.DossierDocuments, parent))
        return;
    FenetreLameDuJour fenetre(base, session.DossierProgramme, actions, QDate::currentDate(), parent);
    fenetre.exec();
}

void ProposeLameDuJour(QWidget *parent, const Session &session, const ActionsJournal &actions, const QDate &jour)
{
    BaseJournal base;
    // Stops quietly when there is no journal file, the setting is not "1", or that day's card is
    // already kept.
    if (!base.OuvreExistante(CheminJournal(session.DossierDocuments)) ||
        base.Reglage(kReglageLameAuDemarrage) != QLatin1String("1") || base.EntreeDuJour(jour))
        return;
    FenetreLameDuJour fenetre(base, session.DossierProgramme, actions, jour, parent);
    fenetre.exec();
}
