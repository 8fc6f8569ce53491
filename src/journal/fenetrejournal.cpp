/*
 * A window that lists journal entries matching a set of filters, shows the chosen entry with its
 * cards, and lets the user edit its question, notes, tags and follow-ups, reopen or interpret the
 * spread, see statistics and export. FiltreCourant turns the left-hand controls into a Filtre.
 * AppliqueFiltre asks the base for the matching entries, fills the model and chooses the current
 * entry again. Choosing a row calls Montre, which reads the entry into courante_ and fills the
 * right-hand side. Edits set modifiee_, and Enregistre writes them back before the user leaves the
 * entry, reopens the spread, exports or closes the window. chargement_ is set while the window
 * fills its own controls, so those changes are not taken for the user's.
 */
#include "fenetrejournal.h"

#include "casestirage.h"
#include "catalogue.h"
#include "dialogues.h"
#include "exportjournal.h"
#include "fenetrestirage.h"
#include "fichetirage.h"
#include "remplacementfichier.h"
#include "session.h"
#include "texte1252.h"
#include "themetirage.h"
#include "vuestatistiques.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

QPointer<FenetreJournal> &Ouverte()
{
    // The last window built. QPointer turns null once that window is destroyed, so Rafraichit does
    // nothing when no window is open.
    static QPointer<FenetreJournal> fenetre;
    return fenetre;
}

}  // namespace

FenetreJournal::FenetreJournal(std::unique_ptr<BaseJournal> base, ContexteTirage contexte, ActionsJournal actions,
                               QWidget *parent)
    : QWidget(parent, Qt::Window), base_(std::move(base)), contexte_(std::move(contexte)), actions_(std::move(actions))
{
    setObjectName(QStringLiteral("FenetreJournal"));
    setWindowTitle(QStringLiteral("Journal des tirages"));
    setAttribute(Qt::WA_DeleteOnClose);
    Construit();
    // Registered only after Construit has made every control that Rafraichit reaches.
    Ouverte() = this;
    // Needs the model made by Construit.
    AppliqueFiltre();
    resize(1000, 680);
}

FenetreJournal::~FenetreJournal() = default;

void FenetreJournal::Rafraichit()
{
    if (FenetreJournal *f = Ouverte()) {
        // The shown entry's id is kept before the list is refilled, and that entry is chosen again
        // if it still matches.
        const qint64 id = f->courante_.id;
        f->RemplitEtiquettes();
        f->AppliqueFiltre();
        if (id)
            f->Selectionne(id);
    }
}

void FenetreJournal::Construit()
{
    auto nomme = [](QWidget *w, const char *nom, const QString &accessible) {
        w->setObjectName(QLatin1String(nom));
        w->setAccessibleName(accessible);
    };
    TxtRecherche = new QLineEdit;
    nomme(TxtRecherche, "TxtRecherche", QStringLiteral("Rechercher"));
    TxtRecherche->setPlaceholderText(QStringLiteral("Rechercher (nom, question, notes, lames...)"));
    TxtRecherche->setClearButtonEnabled(true);
    ComboCarte = new QComboBox;
    nomme(ComboCarte, "ComboCarte", QStringLiteral("Lame"));
    // Data 0 means no card filter. FiltreCourant keeps only values above zero.
    ComboCarte->addItem(QStringLiteral("Toutes les lames"), 0);
    for (qint16 n = 1; n <= kNombreLames; ++n)
        ComboCarte->addItem(LibelleLame(n), n);
    ComboGenre = new QComboBox;
    nomme(ComboGenre, "ComboGenre", QStringLiteral("Sorte de tirage"));
    // Data -1 means all kinds, and likewise all themes below. FiltreCourant keeps only values from
    // zero up.
    ComboGenre->addItem(QStringLiteral("Tous les tirages"), -1);
    for (const GenreEntree g : {GenreEntree::Croix, GenreEntree::Roue, GenreEntree::LameDuJour, GenreEntree::Abime})
        ComboGenre->addItem(LibelleGenre(g), static_cast<int>(g));
    ComboTheme = new QComboBox;
    nomme(ComboTheme, "ComboTheme", QStringLiteral("Thème"));
    ComboTheme->addItem(QStringLiteral("Tous les thèmes"), -1);
    for (const ThemeTirage t : {ThemeTirage::Sentiments, ThemeTirage::Travail, ThemeTirage::Finances})
        ComboTheme->addItem(LibelleTheme(t), static_cast<int>(t));
    ComboEtiquette = new QComboBox;
    nomme(ComboEtiquette, "ComboEtiquette", QStringLiteral("Étiquette"));
    CaseDates = new QCheckBox(QStringLiteral("&Du"));
    nomme(CaseDates, "CaseDates", QStringLiteral("Seulement du"));
    DateDu = new QDateEdit(QDate::currentDate().addMonths(-1));
    nomme(DateDu, "DateDu", QStringLiteral("Début de la période"));
    DateAu = new QDateEdit(QDate::currentDate());
    nomme(DateAu, "DateAu", QStringLiteral("Fin de la période"));
    for (QDateEdit *d : {DateDu, DateAu}) {
        d->setCalendarPopup(true);
        // The dates stay disabled until CaseDates is checked.
        d->setEnabled(false);
    }
    // Needs ComboEtiquette and base_, both ready at this point.
    RemplitEtiquettes();

    // The model asks the base for the summaries of rows by their ids, through this callback.
    modele_ = new ModeleEntrees(
        contexte_.session.DossierProgramme, [this](std::span<const qint64> ids) { return base_->Resumes(ids); }, this);
    ListeEntrees = new QListView;
    nomme(ListeEntrees, "ListeEntrees", QStringLiteral("Entrées du journal"));
    ListeEntrees->setModel(modele_);
    ListeEntrees->setUniformItemSizes(true);
    // Wide enough for twelve thumbnails, each kHauteurVignette / 2 + 1 pixels wide, plus one
    // pixel.
    ListeEntrees->setIconSize(QSize(12 * (kHauteurVignette / 2 + 1) + 1, kHauteurVignette));
    ListeEntrees->setSelectionMode(QAbstractItemView::SingleSelection);
    LabNombre = new QLabel;
    LabNombre->setObjectName(QStringLiteral("LabNombre"));

    LabTitre = new QLabel;
    LabTitre->setObjectName(QStringLiteral("LabTitre"));
    LabTitre->setWordWrap(true);
    QFont gras = LabTitre->font();
    gras.setBold(true);
    gras.setPointSizeF(gras.pointSizeF() * 1.2);
    LabTitre->setFont(gras);
    DessinTirage = new VueTirage(contexte_.session.DossierProgramme);
    TxtQuestion = new QPlainTextEdit;
    nomme(TxtQuestion, "TxtQuestion", QStringLiteral("Question"));
    TxtQuestion->setMaximumHeight(70);
    TxtNotes = new QPlainTextEdit;
    nomme(TxtNotes, "TxtNotes", QStringLiteral("Notes"));
    TxtEtiquettes = new QLineEdit;
    nomme(TxtEtiquettes, "TxtEtiquettes", QStringLiteral("Étiquettes, séparées par des virgules"));
    ListeSuites = new QListWidget;
    nomme(ListeSuites, "ListeSuites", QStringLiteral("Ce qui s'est passé"));
    ListeSuites->setMaximumHeight(90);
    DateSuite = new QDateEdit(QDate::currentDate());
    nomme(DateSuite, "DateSuite", QStringLiteral("Date de la suite"));
    DateSuite->setCalendarPopup(true);
    ComboIssue = new QComboBox;
    nomme(ComboIssue, "ComboIssue", QStringLiteral("Issue"));
    for (const Issue i : kIssues)
        ComboIssue->addItem(LibelleIssue(i), static_cast<int>(i));
    TxtSuite = new QLineEdit;
    nomme(TxtSuite, "TxtSuite", QStringLiteral("Ce qui s'est passé"));
    TxtSuite->setPlaceholderText(QStringLiteral("Ce qui s'est passé..."));
    auto bouton = [&nomme](const QString &texte, const char *nom) {
        auto *b = new QPushButton(texte);
        // The accessible name is the button's text without its '&' shortcut marks.
        nomme(b, nom, QString(texte).remove(QLatin1Char('&')));
        return b;
    };
    CmdAjouteSuite = bouton(QStringLiteral("&Ajouter la suite"), "CmdAjouteSuite");
    CmdEnregistrer = bouton(QStringLiteral("&Enregistrer"), "CmdEnregistrer");
    CmdRouvrir = bouton(QStringLiteral("&Rouvrir le tirage"), "CmdRouvrir");
    CmdInterpretation = bouton(QStringLiteral("&Interprétation"), "CmdInterpretation");
    CmdExportPdf = bouton(QStringLiteral("Exporter en &PDF..."), "CmdExportPdf");
    CmdExportMarkdown = bouton(QStringLiteral("Exporter en &Markdown..."), "CmdExportMarkdown");
    CmdStatistiques = bouton(QStringLiteral("&Statistiques..."), "CmdStatistiques");

    auto *filtres = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{ComboCarte, ComboGenre, ComboTheme, ComboEtiquette})
        filtres->addWidget(w);
    auto *dates = new QHBoxLayout;
    dates->addWidget(CaseDates);
    dates->addWidget(DateDu);
    auto *au = new QLabel(QStringLiteral("au"));
    au->setBuddy(DateAu);
    dates->addWidget(au);
    dates->addWidget(DateAu);
    dates->addStretch();
    auto *gauche = new QWidget;
    auto *g = new QVBoxLayout(gauche);
    g->addWidget(TxtRecherche);
    g->addLayout(filtres);
    g->addLayout(dates);
    g->addWidget(ListeEntrees, 1);
    auto *bas = new QHBoxLayout;
    bas->addWidget(LabNombre, 1);
    bas->addWidget(CmdStatistiques);
    g->addLayout(bas);

    auto *droite = new QWidget;
    auto *d = new QVBoxLayout(droite);
    d->addWidget(LabTitre);
    d->addWidget(DessinTirage, 1);
    auto *formulaire = new QFormLayout;
    auto ligne = [formulaire](const QString &texte, QWidget *champ) {
        auto *etiquette = new QLabel(texte);
        etiquette->setBuddy(champ);
        formulaire->addRow(etiquette, champ);
    };
    ligne(QStringLiteral("&Question :"), TxtQuestion);
    ligne(QStringLiteral("&Notes :"), TxtNotes);
    ligne(QStringLiteral("É&tiquettes :"), TxtEtiquettes);
    ligne(QStringLiteral("&Ce qui s'est passé :"), ListeSuites);
    auto *suite = new QHBoxLayout;
    suite->addWidget(DateSuite);
    suite->addWidget(ComboIssue);
    suite->addWidget(TxtSuite, 1);
    suite->addWidget(CmdAjouteSuite);
    formulaire->addRow(QString(), suite);
    d->addLayout(formulaire);
    auto *boutons = new QHBoxLayout;
    for (QPushButton *b : {CmdEnregistrer, CmdRouvrir, CmdInterpretation, CmdExportPdf, CmdExportMarkdown})
        boutons->addWidget(b);
    d->addLayout(boutons);

    auto *separation = new QSplitter;
    separation->addWidget(gauche);
    separation->addWidget(droite);
    separation->setStretchFactor(1, 1);
    auto *tout = new QVBoxLayout(this);
    tout->addWidget(separation);

    // A control changed by the user: what a figure of the statistics added
    // goes, since no control shows it.
    auto change = [this] {
        position_.reset();
        issue_.reset();
        AppliqueFiltre();
    };
    connect(TxtRecherche, &QLineEdit::textChanged, this, change);
    // From the keyboard: Ctrl+F back to the search, Enter there to the
    // entries it found, the first one chosen.
    connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this, [this] {
        TxtRecherche->setFocus(Qt::ShortcutFocusReason);
        TxtRecherche->selectAll();
    });
    connect(TxtRecherche, &QLineEdit::returnPressed, this, [this] {
        // Enter on an empty list does nothing.
        if (modele_->rowCount() == 0)
            return;
        // A current row is kept. Without one, the first row is taken.
        if (!ListeEntrees->currentIndex().isValid())
            ListeEntrees->setCurrentIndex(modele_->index(0));
        ListeEntrees->setFocus(Qt::OtherFocusReason);
    });
    for (QComboBox *c : {ComboCarte, ComboGenre, ComboTheme, ComboEtiquette})
        connect(c, &QComboBox::currentIndexChanged, this, change);
    connect(CaseDates, &QCheckBox::toggled, this, [this, change](bool oui) {
        DateDu->setEnabled(oui);
        DateAu->setEnabled(oui);
        change();
    });
    for (QDateEdit *e : {DateDu, DateAu})
        connect(e, &QDateEdit::dateChanged, this, change);
    connect(CmdStatistiques, &QPushButton::clicked, this, &FenetreJournal::MontreStatistiques);
    connect(ListeEntrees->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &index, const QModelIndex &avant) {
                // Ignored while the window itself changes the current row, which includes the move
                // back below.
                if (chargement_)
                    return;
                // An unsaved change is saved before another entry is shown. If saving fails, the
                // previous row is chosen again under chargement_, so this handler does not run a
                // second time.
                if (Modifiee() && !Enregistre()) {
                    // What the user wrote stays on screen, with its entry.
                    chargement_ = true;
                    ListeEntrees->setCurrentIndex(avant);
                    chargement_ = false;
                    return;
                }
                // No row gives id 0, which shows an empty form.
                Montre(index.isValid() ? index.data(Qt::UserRole).toLongLong() : 0);
            });
    for (QPlainTextEdit *t : {TxtQuestion, TxtNotes})
        connect(t, &QPlainTextEdit::textChanged, this, [this] { modifiee_ = modifiee_ || !chargement_; });
    // textEdited fires only for the user's typing, never for setText, so no chargement_ check is
    // needed here.
    connect(TxtEtiquettes, &QLineEdit::textEdited, this, [this] { modifiee_ = true; });
    connect(CmdEnregistrer, &QPushButton::clicked, this, &FenetreJournal::Enregistre);
    connect(CmdAjouteSuite, &QPushButton::clicked, this, &FenetreJournal::AjouteSuite);
    connect(TxtSuite, &QLineEdit::returnPressed, this, &FenetreJournal::AjouteSuite);
    connect(CmdRouvrir, &QPushButton::clicked, this, &FenetreJournal::Rouvre);
    connect(CmdInterpretation, &QPushButton::clicked, this, &FenetreJournal::Interprete);
    connect(CmdExportPdf, &QPushButton::clicked, this, &FenetreJournal::ExportePdf);
    connect(CmdExportMarkdown, &QPushButton::clicked, this, &FenetreJournal::ExporteMarkdown);
    connect(DessinTirage, &VueTirage::LameCliquee, this, [this](qint16 carte) {
        // Lecon is optional: without it, a click on a card does nothing.
        if (actions_.Lecon)
            actions_.Lecon(carte);
    });
    // The window starts with no entry shown and its editing controls disabled.
    Montre(0);
}

void FenetreJournal::RemplitEtiquettes()
{
    // The chosen tag is remembered by its data. If it has vanished, findData gives -1 and max
    // picks "Toutes les étiquettes".
    const QString choisie = ComboEtiquette->currentData().toString();
    // Signals are silenced, so refilling neither filters nor clears position_ and issue_.
    const QSignalBlocker muet(ComboEtiquette);
    ComboEtiquette->clear();
    ComboEtiquette->addItem(QStringLiteral("Toutes les étiquettes"), QString());
    for (const QString &t : base_->Etiquettes())
        ComboEtiquette->addItem(t, t);
    ComboEtiquette->setCurrentIndex(std::max(0, ComboEtiquette->findData(choisie)));
}

Filtre FenetreJournal::FiltreCourant() const
{
    Filtre f;
    f.texte = TxtRecherche->text();
    if (const int c = ComboCarte->currentData().toInt(); c > 0)
        f.carte = static_cast<qint16>(c);
    if (const int g = ComboGenre->currentData().toInt(); g >= 0)
        f.genre = GenreDuCode(g);
    if (const int t = ComboTheme->currentData().toInt(); t >= 0)
        f.theme = static_cast<ThemeTirage>(t);
    f.etiquette = ComboEtiquette->currentData().toString();
    if (CaseDates->isChecked()) {
        f.du = DateDu->date();
        f.au = DateAu->date();
    }
    // A position makes sense only with a card, and is dropped without one.
    f.position = f.carte ? position_ : std::nullopt;
    // position_ and issue_ come only from the statistics, since no control shows them.
    f.issue = issue_;
    return f;
}

void FenetreJournal::AppliqueFiltreDe(const Filtre &f)
{
    {
        // Signals are blocked, so setting each control neither runs `change`, which would clear
        // position_ and issue_, nor filters once per control.
        const QSignalBlocker a(TxtRecherche), b(ComboCarte), c(ComboGenre), d(ComboTheme), e(ComboEtiquette),
            g(CaseDates), h(DateDu), i(DateAu);
        TxtRecherche->setText(f.texte);
        ComboCarte->setCurrentIndex(std::max(0, ComboCarte->findData(f.carte ? *f.carte : 0)));
        ComboGenre->setCurrentIndex(std::max(0, ComboGenre->findData(f.genre ? static_cast<int>(*f.genre) : -1)));
        ComboTheme->setCurrentIndex(std::max(0, ComboTheme->findData(f.theme ? static_cast<int>(*f.theme) : -1)));
        ComboEtiquette->setCurrentIndex(std::max(0, ComboEtiquette->findData(f.etiquette)));
        // The date box is checked when either bound is set. A missing start becomes 1 January 1900
        // and a missing end becomes today.
        const bool dates = f.du.isValid() || f.au.isValid();
        CaseDates->setChecked(dates);
        DateDu->setEnabled(dates);
        DateAu->setEnabled(dates);
        if (dates) {
            DateDu->setDate(f.du.isValid() ? f.du : QDate(1900, 1, 1));
            DateAu->setDate(f.au.isValid() ? f.au : QDate::currentDate());
        }
    }
    // Set after the controls, whose signals were blocked, then one filtering for all of them.
    position_ = f.position;
    issue_ = f.issue;
    AppliqueFiltre();
    raise();
    activateWindow();
}

QWidget *FenetreJournal::MontreStatistiques()
{
    // Built only when statistiques_ holds no window. It deletes itself when closed.
    if (!statistiques_) {
        auto *fenetre = new QScrollArea(this);
        fenetre->setWindowFlag(Qt::Window);
        fenetre->setAttribute(Qt::WA_DeleteOnClose);
        fenetre->setObjectName(QStringLiteral("FenetreStatistiques"));
        fenetre->setWindowTitle(QStringLiteral("Ce que disent les lames"));
        fenetre->setWidgetResizable(true);
        auto *vue = new VueStatistiques;
        fenetre->setWidget(vue);
        connect(vue, &VueStatistiques::FiltreChoisi, this, &FenetreJournal::AppliqueFiltreDe);
        fenetre->resize(620, 640);
        statistiques_ = fenetre;
    }
    // Each call counts again with the current filters and today's date, also when the window was
    // already open.
    if (auto *vue = statistiques_->findChild<VueStatistiques *>())
        vue->Definit(base_->Compte(FiltreCourant(), QDate::currentDate()), FiltreCourant(), QDate::currentDate());
    statistiques_->show();
    statistiques_->raise();
    return statistiques_;
}

void FenetreJournal::AppliqueFiltre()
{
    const qint64 id = courante_.id;
    // chargement_ keeps currentChanged from saving or reloading the form while the model is reset.
    chargement_ = true;
    modele_->Definit(base_->Trouve(FiltreCourant()));
    chargement_ = false;
    const int n = modele_->rowCount();
    // 0 gives "Aucune entrée", 1 gives "1 entrée" and 7 gives "7 entrées".
    LabNombre->setText(n == 0   ? QStringLiteral("Aucune entrée")
                       : n == 1 ? QStringLiteral("1 entrée")
                                : QStringLiteral("%1 entrées").arg(n));
    // Id 0 means no entry was shown. Selectionne does nothing when the id is not in the new list.
    if (id)
        Selectionne(id);
}

void FenetreJournal::Selectionne(qint64 id)
{
    if (const int rang = modele_->Rang(id); rang >= 0) {
        ListeEntrees->setCurrentIndex(modele_->index(rang));
        ListeEntrees->scrollTo(modele_->index(rang));
    }
}

void FenetreJournal::Montre(qint64 id)
{
    chargement_ = true;
    // Id 0, or an entry the base cannot read, gives an empty Entree with id 0, and editing is
    // disabled.
    const std::optional<Entree> lue = id ? base_->Lit(id) : std::nullopt;
    courante_ = lue.value_or(Entree{});
    const bool une = lue.has_value();
    for (QWidget *w : std::initializer_list<QWidget *>{TxtQuestion, TxtNotes, TxtEtiquettes, ListeSuites, DateSuite,
                                                       ComboIssue, TxtSuite, CmdAjouteSuite, CmdEnregistrer})
        w->setEnabled(une);
    // Only Croix and Roue entries can be reopened or interpreted.
    const bool tirage = une && (courante_.genre == GenreEntree::Croix || courante_.genre == GenreEntree::Roue);
    CmdRouvrir->setEnabled(tirage);
    CmdInterpretation->setEnabled(tirage);
    QString titre = une ? LigneEntree({courante_.id, courante_.quand, courante_.genre, courante_.nom, courante_.cartes,
                                       courante_.ficheSupprimee})
                        : QStringLiteral("Aucune entrée choisie");
    if (!courante_.themes.empty())
        titre += QStringLiteral(" — ") + LibellesThemes(courante_.themes);
    LabTitre->setText(titre);
    DessinTirage->Definit(courante_.genre, courante_.cartes);
    TxtQuestion->setPlainText(courante_.question);
    // A card of the day with no notes shows its evocation in the notes field. Enregistre
    // recognises that text, unchanged, and keeps the notes empty.
    TxtNotes->setPlainText(courante_.genre == GenreEntree::LameDuJour && courante_.notes.isEmpty() ? courante_.evocation
                                                                                                   : courante_.notes);
    TxtEtiquettes->setText(courante_.etiquettes.join(QStringLiteral(", ")));
    MontreSuites();
    // Cleared last, after every field has been filled under chargement_.
    modifiee_ = false;
    chargement_ = false;
}

void FenetreJournal::MontreSuites()
{
    ListeSuites->clear();
    for (const Suite &s : courante_.suites)
        ListeSuites->addItem(s.date.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" — ") +
                             LibelleIssue(s.issue) + (s.texte.isEmpty() ? QString() : QStringLiteral(" — ") + s.texte));
}

bool FenetreJournal::Modifiee() const
{
    // An entry with id 0 never counts as changed.
    return courante_.id && modifiee_;
}

bool FenetreJournal::Enregistre()
{
    // With no entry there is nothing to save, which counts as success so that callers go on.
    if (!courante_.id)
        return true;
    // Works on a copy. courante_ is replaced only once the base accepts it, so a failure leaves
    // the form as the user typed it.
    Entree e = courante_;
    e.question = TxtQuestion->toPlainText();
    if (e.genre == GenreEntree::LameDuJour && courante_.notes.isEmpty() && TxtNotes->toPlainText() == e.evocation)
        e.notes.clear();
    else
        e.notes = TxtNotes->toPlainText();
    e.etiquettes.clear();
    // Tags are split on commas, trimmed, and blanks are dropped: " a, ,b " gives "a" and "b".
    for (const QString &t : TxtEtiquettes->text().split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!t.trimmed().isEmpty())
            e.etiquettes << t.trimmed();
    if (!base_->Remplace(e)) {
        // The general sentence comes first, then the cause taken from the base's last error.
        dialogues().Message(QStringLiteral("Cette entrée n'a pas pu être enregistrée : ce que vous avez écrit reste "
                                           "dans la fenêtre.") +
                                QChar(u'\r') + MessageErreurJournal(base_->Chemin(), base_->Erreur()),
                            Boutons::Ok, Icone::Exclamation, windowTitle());
        return false;
    }
    courante_ = e;
    modifiee_ = false;
    // Refilled because the saved entry may bring new tags.
    RemplitEtiquettes();
    return true;
}

void FenetreJournal::AjouteSuite()
{
    if (!courante_.id)
        return;
    // A new follow-up has id 0. An unknown outcome code falls back to TropTot.
    const Suite s{0, DateSuite->date(), TxtSuite->text().trimmed(),
                  IssueDuCode(ComboIssue->currentData().toInt()).value_or(Issue::TropTot)};
    courante_.suites.push_back(s);
    // stable_sort puts the new follow-up after earlier ones of the same date.
    std::stable_sort(courante_.suites.begin(), courante_.suites.end(),
                     [](const Suite &a, const Suite &b) { return a.date < b.date; });
    modifiee_ = true;
    // The follow-up is saved at once, together with any other pending edit.
    if (!Enregistre()) {
        // Kept on screen, to be saved with the rest.
        MontreSuites();
        return;
    }
    TxtSuite->clear();
    // Read again from the base, so the form shows what was stored.
    Montre(courante_.id);
}

namespace {
// The entry as the spread window reopens it: its record when it has one,
// else one made again from its cards.
QString FicheDeLEntree(const Entree &e)
{
    // The record is used as stored when it is exactly kLongueurFiche long. Otherwise it is rebuilt
    // from the name and at most twelve cards, with the remaining places left at zero.
    if (e.fiche.size() == kLongueurFiche)
        return DepuisWindows1252(e.fiche);
    std::array<qint16, 12> cases{};
    for (std::size_t i = 0; i < cases.size() && i < e.cartes.size(); ++i)
        cases[i] = e.cartes[i];
    return ConstruitFiche(e.nom, cases, static_cast<int>(e.cartes.size()));
}
}  // namespace

void FenetreJournal::Rouvre()
{
    // Pending edits are saved first, and a failure stops here.
    if (!Enregistre())
        return;
    // The number of cards decides the kind of spread. A count that matches no kind stops here.
    const SorteTirage sorte = SorteDesCartes(static_cast<int>(courante_.cartes.size()));
    if (sorte == SorteTirage::Aucune)
        return;
    auto &echange = contexte_.session.Echange;
    echange.FicheChoisie = FicheDeLEntree(courante_);
    echange.FicheAEnregistrer.clear();
    echange.ModeEnregistrement = false;
    Tirage &tirage = contexte_.session.TirageCourant;
    tirage.DepuisFichier = true;
    tirage.NombreDeCartes = sorte;
    MontreTirage(this, contexte_);
    // FicheChoisie is cleared once MontreTirage returns.
    echange.FicheChoisie.clear();
}

void FenetreJournal::Interprete()
{
    const SorteTirage sorte = SorteDesCartes(static_cast<int>(courante_.cartes.size()));
    const auto &ouvre = contexte_.OuvreInterpretation;
    if (sorte == SorteTirage::Aucune || !ouvre)
        return;
    const int nombre = CartesDuTirage(sorte);
    Tirage &tirage = contexte_.session.TirageCourant;
    // Reset, so nothing from a previous spread is left.
    tirage = Tirage{};
    tirage.NombreDeCartes = sorte;
    for (int i = 0; i < nombre; ++i)
        tirage.Cases[static_cast<std::size_t>(i)] = courante_.cartes[static_cast<std::size_t>(i)];
    // For a Croix, the synthesis card is worked out from the first four cards.
    if (sorte == SorteTirage::Croix)
        tirage.Cases[kCaseSynthese] = CarteSynthese(tirage.Cases[0], tirage.Cases[1], tirage.Cases[2], tirage.Cases[3]);
    tirage.NombreChoisies = static_cast<qint16>(nombre);
    // An entry kept without a theme is interpreted for all three.
    tirage.Theme = courante_.themes.empty() ? ThemeTirage::Tous : courante_.themes.front();
    tirage.Intitule = courante_.nom;
    ouvre(this);
}

std::vector<Entree> FenetreJournal::EntreesAExporter()
{
    std::vector<Entree> entrees;
    // With an entry shown, only that entry is exported, saved first. With none, every listed entry
    // is read again in list order, and any entry that cannot be read is skipped.
    if (courante_.id) {
        if (!Enregistre())
            return {};
        entrees.push_back(courante_);
        return entrees;
    }
    for (const qint64 id : modele_->Ids())
        if (auto e = base_->Lit(id))
            entrees.push_back(std::move(*e));
    return entrees;
}

void FenetreJournal::ExportePdf()
{
    const std::vector<Entree> entrees = EntreesAExporter();
    // Empty when there is nothing to export or saving failed, which Enregistre has already
    // reported.
    if (entrees.empty())
        return;
    const QString fichier = dialogues().FichierAEnregistrer(
        QStringLiteral("Exporter en PDF"), contexte_.session.DossierDocuments + QStringLiteral("Journal.pdf"),
        QStringLiteral("Documents PDF (*.pdf)"));
    // An empty name means the user cancelled.
    if (fichier.isEmpty())
        return;
    if (QString message; !ExporteEnPdf(entrees, contexte_.session.DossierProgramme, fichier, &message))
        dialogues().Message(message, Boutons::Ok, Icone::Exclamation, windowTitle());
}

void FenetreJournal::ExporteMarkdown()
{
    const std::vector<Entree> entrees = EntreesAExporter();
    if (entrees.empty())
        return;
    const QString fichier = dialogues().FichierAEnregistrer(
        QStringLiteral("Exporter en Markdown"), contexte_.session.DossierDocuments + QStringLiteral("Journal.md"),
        QStringLiteral("Texte Markdown (*.md)"));
    if (fichier.isEmpty())
        return;
    // Written as UTF-8 and replaced whole by RemplaceFichier.
    if (const ResultatEcriture r = RemplaceFichier(fichier, TexteMarkdown(entrees).toUtf8()); !r)
        dialogues().Message(MessageEchecEcriture(fichier, r), Boutons::Ok, Icone::Exclamation, windowTitle());
}

void FenetreJournal::closeEvent(QCloseEvent *evenement)
{
    // A change that cannot be stored keeps the window open, with it.
    if (Modifiee() && !Enregistre()) {
        // Enregistre has already told the user why.
        evenement->ignore();
        return;
    }
    QWidget::closeEvent(evenement);
}
