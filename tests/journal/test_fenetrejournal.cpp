// The journal as the user meets it: spreads saved and deleted through the
// spread windows, the journal window's search, edits and exports, and the
// card of the day. TIRAGE.FIC is never written by the journal.
#include "fenetrestest.h"
#include "octets.h"

#include "exportjournal.h"
#include "fenetrejournal.h"
#include "fenetrelamedujour.h"
#include "fichetirage.h"
#include "journalprogramme.h"
#include "journaltest.h"
#include "lamedujour.h"
#include "petitdisque.h"
#include "tarotouvrefichier.h"
#include "vuestatistiques.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>

#include <set>

namespace {

// Fixture for the tests that drive the windows. It builds on the spread-window fixture and adds
// two things to each test: the context's Suivi comes from the journal, and the path of the spread
// file sits in the session's documents folder.
class Journal : public FenetresTirage {
protected:
    void SetUp() override
    {
        FenetresTirage::SetUp();
        // Set before any window is built from contexte, so the saves and deletions made through
        // those windows reach the journal that Entrees() later reads.
        contexte.Suivi = SuiviDuJournal(session);
        // DossierDocuments already ends with a '/', as the full-disk test shows when it sets it,
        // so the name is appended directly.
        fichier = session.DossierDocuments + QStringLiteral("TIRAGE.FIC");
    }
    void TearDown() override
    {
        // The journal window of this test goes with its folder.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<FenetreJournal *>(w))
                w->close();
        // Runs the deletions queued by the closes above now, before the parent teardown runs.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Comes last, after the journal windows are gone, so that none of them is left on the
        // folder the parent tears down.
        FenetresTirage::TearDown();
    }

    // Saves a cross through the spread window's Save command and the file
    // window's Ok.
    void Enregistre(const QString &nom, std::array<qint16, 4> cartes)
    {
        // The spread is made a four-card cross each time. The theme set by the test beforehand is
        // left as it is.
        Tirage &t = session.TirageCourant;
        t.NombreDeCartes = SorteTirage::Croix;
        // Clears every cell first, so cells past the fourth carry nothing from the previous
        // spread.
        t.Cases = {};
        std::copy(cartes.begin(), cartes.end(), t.Cases.begin());
        // The name is queued before the save starts, because EnregistrerTirage then waits on its
        // prompts and modal window.
        script->saisies.push_back(nom);
        // Also armed before the save: when the file window opens modally, Ok is pressed, and the
        // record is written under the queued name.
        DansLaFenetreModale<TarotOuvreFichier>([](TarotOuvreFichier *f) { f->CmdOk->click(); });
        EnregistrerTirage(nullptr, contexte);
    }

    // Reads the journal back through a separate BaseJournal, as another reader would. It returns
    // every entry an empty search finds, in the order Cherche gives them. In the first test below,
    // that order is the spreads saved here, newest first, followed by the records imported from
    // the file.
    std::vector<Entree> Entrees()
    {
        BaseJournal base;
        EXPECT_TRUE(base.Ouvre(CheminJournal(session.DossierDocuments)));
        std::vector<Entree> r;
        for (const ResumeEntree &e : base.Cherche({}))
            r.push_back(*base.Lit(e.id));
        return r;
    }

    // Path of TIRAGE.FIC in the documents folder. The tests compare its bytes to check that the
    // journal leaves it unchanged.
    QString fichier;
};

TEST_F(Journal, savedSpreads_becomeEntries_theFileStaysWhatItWouldBeWithoutTheJournal)
{
    // Two records are already in the file before the journal first sees it.
    const QByteArray avant = Octets("Ancien", "I-II-III-IIII-") + Octets("Vieux", "V-VI-VII-VIII-");
    ASSERT_TRUE(Remplace(fichier, avant));

    session.TirageCourant.Theme = ThemeTirage::Sentiments;
    Enregistre(QStringLiteral("Amour d'été"), {14, 1, 7, 19});
    session.TirageCourant.Theme = ThemeTirage::Aucun;
    Enregistre(QStringLiteral("Travail"), {2, 3, 4, 5});
    // The file must be exactly the old bytes plus the two new records in Latin-1. Saving to the
    // journal adds nothing to the file.
    const QByteArray attendu = avant + ConstruitFiche(QStringLiteral("Amour d'été"), {14, 1, 7, 19}, 4).toLatin1() +
                               ConstruitFiche(QStringLiteral("Travail"), {2, 3, 4, 5}, 4).toLatin1();
    EXPECT_EQ(ContenuDe(fichier), attendu);

    const std::vector<Entree> entrees = Entrees();
    // The four entries are the two saved spreads plus the two records that were already in the
    // file, each imported once.
    ASSERT_EQ(entrees.size(), 4u) << "the records already there come in once, the saved ones once";
    EXPECT_EQ(entrees[0].nom, QStringLiteral("Travail"));
    EXPECT_EQ(entrees[1].nom, QStringLiteral("Amour d'été"));
    EXPECT_EQ(entrees[1].themes, std::vector{ThemeTirage::Sentiments});
    EXPECT_TRUE(entrees[0].themes.empty());
    EXPECT_EQ(entrees[1].cartes, (std::vector<qint16>{14, 1, 7, 19}));
    // A saved spread gets the time it was saved; here it must be within a minute of now.
    EXPECT_LE(std::abs(entrees[1].quand.secsTo(QDateTime::currentDateTime())), 60);
    EXPECT_EQ(entrees[2].nom, QStringLiteral("Ancien"));
    // An imported record has no known date, so its time is left invalid.
    EXPECT_FALSE(entrees[2].quand.isValid());
    // The raw bytes of the record are kept in the entry as they were in the file.
    EXPECT_EQ(entrees[3].fiche, Octets("Vieux", "V-VI-VII-VIII-"));

    // Deleted in the file window: the record goes from the file, its entry
    // stays, marked, with its cards.
    auto f = std::make_unique<TarotOuvreFichier>(session, contexte.Suivi);
    f->show();
    QCoreApplication::processEvents();
    // The file window lists the file's four records. Row 0 is its first record, "Ancien".
    ASSERT_EQ(f->List1->count(), 4);
    f->List1->setCurrentRow(0);
    // Queues the answer Oui for the confirmation that the deletion asks for.
    script->reponses = {Reponse::Oui};
    f->CmdSup->click();
    // Deleting "Ancien" removes the first record, 128 bytes, from the file. What remains is the
    // rest of the expected bytes.
    EXPECT_EQ(ContenuDe(fichier), attendu.mid(128));
    const std::vector<Entree> apres = Entrees();
    ASSERT_EQ(apres.size(), 4u);
    EXPECT_TRUE(apres[2].ficheSupprimee);
    // "Ancien" is index 2, after the two saved entries. It keeps the cards I-II-III-IIII, that is
    // 1, 2, 3 and 4, even though its record is gone.
    EXPECT_EQ(apres[2].cartes, (std::vector<qint16>{1, 2, 3, 4}));
    int marquees = 0;
    for (const Entree &e : apres)
        marquees += e.ficheSupprimee;
    // Exactly one entry is marked, so the deletion does not spill over to the other records.
    EXPECT_EQ(marquees, 1);
    // No message naming the journal is shown during any of this.
    EXPECT_TRUE(script->TextesMessages().filter(QStringLiteral("journal")).isEmpty()) << "nothing to tell";
}

// Works through the journal window: filter by theme, text search, edits to question, notes, tags
// and follow-ups, a click on a card, and exports. The edits are then checked in the journal
// itself.
TEST_F(Journal, window_findsBySearchAndKeepsQuestionNotesAndFollowUps)
{
    session.TirageCourant.Theme = ThemeTirage::Sentiments;
    Enregistre(QStringLiteral("Amour d'été"), {14, 1, 7, 19});
    // The second spread is saved with the theme Tous. The theme filter below then shows that this
    // does not make it match Travail.
    session.TirageCourant.Theme = ThemeTirage::Tous;
    Enregistre(QStringLiteral("Travail"), {2, 3, 4, 5});
    QStringList lecons;
    // The callback receives the number of the clicked card. Here it records that card's label, so
    // the test can see which lesson was asked for.
    QWidget *ouverte = OuvreFenetreJournal(nullptr, contexte, {[&lecons](qint16 c) { lecons << LibelleLame(c); }});
    auto *f = qobject_cast<FenetreJournal *>(ouverte);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->ListeEntrees->model()->rowCount(), 2);
    // A second open returns the window already shown, and makes no new one.
    EXPECT_EQ(OuvreFenetreJournal(nullptr, contexte, {}), ouverte) << "one journal window";
    // Sentiments finds only the first spread. Travail finds nothing, because the spread saved with
    // the theme Tous is not counted under Travail.
    for (const auto &[theme, lignes] : {std::pair{ThemeTirage::Sentiments, 1}, {ThemeTirage::Travail, 0}}) {
        f->ComboTheme->setCurrentIndex(f->ComboTheme->findText(LibelleTheme(theme)));
        EXPECT_EQ(f->ListeEntrees->model()->rowCount(), lignes) << LibelleTheme(theme).toStdString();
    }
    // Back to the first item of the combo before the text search, so the theme no longer narrows
    // the list.
    f->ComboTheme->setCurrentIndex(0);

    // Typed without its accent, "temperance" still finds the one spread that holds card 14. That
    // card's label, seen in the Markdown below, is "XIIII La Tempérance".
    QTest::keyClicks(f->TxtRecherche, QStringLiteral("temperance"));
    ASSERT_EQ(f->ListeEntrees->model()->rowCount(), 1);
    f->ListeEntrees->setCurrentIndex(f->ListeEntrees->model()->index(0, 0));
    EXPECT_TRUE(f->LabTitre->text().contains(QStringLiteral("Amour d'été")));
    EXPECT_TRUE(f->LabTitre->text().endsWith(QStringLiteral(" — Sentiments")));
    f->TxtQuestion->insertPlainText(QStringLiteral("Reviendra-t-il cet été ?"));
    f->TxtNotes->insertPlainText(QStringLiteral("Le cœur léger."));
    f->TxtEtiquettes->setText(QStringLiteral("amour, été"));
    // QLineEdit::setText does not emit textEdited, which fires only on user edits. The signal is
    // emitted by hand so that the window takes the tags as typed.
    emit f->TxtEtiquettes->textEdited(f->TxtEtiquettes->text());
    f->DateSuite->setDate(QDate::currentDate().addDays(7));
    // Index 1 of the outcome combo is the one stored as Issue::EnPartie and listed as "en partie".
    f->ComboIssue->setCurrentIndex(1);
    QTest::keyClicks(f->TxtSuite, QStringLiteral("Un appel inattendu"));
    f->CmdAjouteSuite->click();
    ASSERT_EQ(f->ListeSuites->count(), 1);
    EXPECT_TRUE(f->ListeSuites->item(0)->text().contains(QStringLiteral("en partie")));

    // The card clicked in the spread as laid opens its lesson.
    const auto places = f->DessinTirage->Places();
    // The cross as laid gives five places. Place 0 holds the first card of the spread, 14.
    ASSERT_EQ(places.size(), 5u);
    // Clicks the middle of that place, which must call the callback for card 14 only.
    QTest::mouseClick(f->DessinTirage, Qt::LeftButton, {}, places[0].second.center().toPoint());
    EXPECT_EQ(lecons, QStringList{LibelleLame(14)});

    f->TxtRecherche->clear();
    // The search also covers follow-up text: "inattendu" is found only in the follow-up just
    // added.
    QTest::keyClicks(f->TxtRecherche, QStringLiteral("inattendu"));
    EXPECT_EQ(f->ListeEntrees->model()->rowCount(), 1);
    f->ListeEntrees->setCurrentIndex({});
    // With no row selected, Enter in the search field selects the first row found.
    QTest::keyClick(f->TxtRecherche, Qt::Key_Return);
    EXPECT_EQ(f->ListeEntrees->currentIndex().row(), 0) << "Enter in the search chooses what it found";
    EXPECT_TRUE(f->LabTitre->text().contains(QStringLiteral("Amour d'été")));
    // The journal is read afresh below, so the edits must be written by the time the window is
    // closed and its events processed.
    f->close();
    QCoreApplication::processEvents();

    const std::vector<Entree> entrees = Entrees();
    ASSERT_EQ(entrees.size(), 2u);
    // Index 1 is "Amour d'été", because "Travail" was saved later and comes first.
    const Entree &e = entrees[1];
    EXPECT_EQ(e.question, QStringLiteral("Reviendra-t-il cet été ?"));
    EXPECT_EQ(e.notes, QStringLiteral("Le cœur léger."));
    EXPECT_EQ(e.etiquettes, (QStringList{QStringLiteral("amour"), QStringLiteral("été")}));
    ASSERT_EQ(e.suites.size(), 1u);
    EXPECT_EQ(e.suites[0].issue, Issue::EnPartie);
    EXPECT_EQ(e.suites[0].date, QDate::currentDate().addDays(7));

    // Exported: one page per entry, with its question and follow-up.
    const QString pdf = temp.filePath(QStringLiteral("journal.pdf"));
    ASSERT_TRUE(ExporteEnPdf(entrees, session.DossierProgramme, pdf));
    // The pages come out in the same order as the entries: page 0 is "Travail", page 1 is "Amour
    // d'été".
    const QStringList pages = PagesPdf(pdf, false);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Reviendra-t-il cet été ?")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Un appel inattendu")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Travail")));
    // Each page holds only its own entry: the question of the other spread does not leak onto page
    // 0.
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Reviendra")));
    const QString md = TexteMarkdown({e});
    EXPECT_TRUE(md.startsWith(QStringLiteral("# Amour d'été\n")));
    for (const char *attendu : {"XIIII La Tempérance", "**Question :** Reviendra-t-il cet été ?", "## Notes",
                                "en partie — Un appel inattendu", "**Étiquettes :** amour, été"})
        EXPECT_TRUE(md.contains(QString::fromUtf8(attendu))) << attendu;
}

// The list as shown goes out where the user says; nothing is written when
// the user cancels, and a place that cannot be written is told.
TEST_F(Journal, export_goesWhereTheUserSays_andTellsWhatCouldNotBeWritten)
{
    Enregistre(QStringLiteral("Amour d'été"), {14, 1, 7, 19});
    Enregistre(QStringLiteral("Travail"), {2, 3, 4, 5});
    auto *f = qobject_cast<FenetreJournal *>(OuvreFenetreJournal(nullptr, contexte, {}));
    ASSERT_NE(f, nullptr);
    // One export attempt: the button to press, the path given in the save dialog, the path the
    // dialog must propose, and whether a file must appear there.
    struct Cas {
        const char *nom;
        QPushButton *bouton;
        QString destination;  // empty: cancelled
        QString propose;
        bool ecrit;
    };
    const QString docs = session.DossierDocuments;
    // This path lies in a folder that is never created, so writing there must fail.
    const QString absent = temp.filePath(QStringLiteral("absent/journal.pdf"));
    const std::vector<Cas> cas = {
        {"cancelled", f->CmdExportPdf, {}, docs + QStringLiteral("Journal.pdf"), false},
        {"PDF", f->CmdExportPdf, temp.filePath(QStringLiteral("j.pdf")), docs + QStringLiteral("Journal.pdf"), true},
        {"Markdown", f->CmdExportMarkdown, temp.filePath(QStringLiteral("j.md")), docs + QStringLiteral("Journal.md"),
         true},
        {"folder gone", f->CmdExportPdf, absent, docs + QStringLiteral("Journal.pdf"), false},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        // Messages and proposals are cleared for each case, so that each check sees only what its
        // own click produced.
        script->messages.clear();
        script->propositions.clear();
        // The single answer the save dialog receives for this click.
        script->destinations = {c.destination};
        c.bouton->click();
        // Whatever the user then picks, the dialog first proposes Journal.pdf or Journal.md in the
        // documents folder.
        EXPECT_EQ(script->propositions, QStringList{c.propose});
        // A cancelled export writes nothing and tells nothing, so there is no file to check.
        if (c.destination.isEmpty()) {
            EXPECT_TRUE(script->messages.empty());
            continue;
        }
        EXPECT_EQ(QFileInfo(c.destination).isFile(), c.ecrit);
        if (c.ecrit) {
            EXPECT_TRUE(script->messages.empty());
        } else {
            // A failed write gives exactly one message saying the file could not be saved.
            ASSERT_EQ(script->messages.size(), 1u);
            EXPECT_TRUE(script->messages[0].texte.contains(QStringLiteral("n'a pas pu être enregistré")))
                << script->messages[0].texte.toStdString();
        }
    }
    // With no row selected, the export covered the whole list as shown, in its order: "Travail"
    // first, then "Amour d'été".
    const QStringList pages = PagesPdf(temp.filePath(QStringLiteral("j.pdf")), false);
    ASSERT_EQ(pages.size(), 2) << "one page per entry of the list";
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Travail")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Amour d'été")));
    const QString md = QString::fromUtf8(ContenuDe(temp.filePath(QStringLiteral("j.md"))));
    EXPECT_TRUE(md.contains(QStringLiteral("# Travail")) && md.contains(QStringLiteral("# Amour d'été")));

    // The selected entry alone.
    f->ListeEntrees->setCurrentIndex(f->ListeEntrees->model()->index(1, 0));
    // Row 1 is "Amour d'été". With a row selected, only that entry goes out, on one page.
    script->destinations = {temp.filePath(QStringLiteral("une.pdf"))};
    f->CmdExportPdf->click();
    const QStringList une = PagesPdf(temp.filePath(QStringLiteral("une.pdf")), false);
    ASSERT_EQ(une.size(), 1);
    EXPECT_TRUE(une[0].contains(QStringLiteral("Amour d'été")));
}

TEST_F(Journal, aFailedWrite_keepsWhatTheUserWroteOnScreen)
{
    Enregistre(QStringLiteral("Premier"), {1, 2, 3, 4});
    auto *f = qobject_cast<FenetreJournal *>(OuvreFenetreJournal(nullptr, contexte, {}));
    ASSERT_NE(f, nullptr);
    f->ListeEntrees->setCurrentIndex(f->ListeEntrees->model()->index(0, 0));
    // Typed but not yet written; this is what must survive the failed save.
    f->TxtNotes->insertPlainText(QStringLiteral("À ne pas perdre"));
    // Another program holds the journal for writing longer than we wait.
    BaseJournal autre;
    ASSERT_TRUE(autre.Ouvre(CheminJournal(session.DossierDocuments)));
    // A separately named connection, so its lock is taken apart from the window's own access to
    // the journal.
    QSqlDatabase verrou = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("verrou"));
    verrou.setDatabaseName(CheminJournal(session.DossierDocuments));
    ASSERT_TRUE(verrou.open());
    // In SQLite, BEGIN EXCLUSIVE keeps every other connection from writing until the transaction
    // ends. The window's save therefore finds the journal busy.
    ASSERT_TRUE(QSqlQuery(verrou).exec(QStringLiteral("BEGIN EXCLUSIVE")));
    script->messages.clear();
    // The save fails. The message must say the journal is busy, and that the text stays in the
    // window.
    EXPECT_FALSE(f->Enregistre());
    ASSERT_EQ(script->messages.size(), 1u);
    EXPECT_TRUE(script->messages[0].texte.contains(QStringLiteral("reste dans la fenêtre")));
    EXPECT_TRUE(script->messages[0].texte.contains(QStringLiteral("occupé")));
    EXPECT_EQ(f->TxtNotes->toPlainText(), QStringLiteral("À ne pas perdre"));
    // Releases the lock. The handle is then emptied before removeDatabase, because Qt warns when a
    // connection is removed while still in use.
    QSqlQuery(verrou).exec(QStringLiteral("ROLLBACK"));
    verrou.close();
    verrou = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("verrou"));
    // The same notes, still in the window, now go through with no retyping.
    EXPECT_TRUE(f->Enregistre());
    f->close();
    EXPECT_EQ(Entrees().at(0).notes, QStringLiteral("À ne pas perdre"));
}

// A full disk (a small one of the test's own) refuses the notes being
// written: they stay in the window, the user is told, and they are kept
// once there is room again.
TEST_F(Journal, aFullDisk_keepsTheNotesOnScreenUntilThereIsRoom)
{
    // The documents folder is moved to the small disk's mount point before anything writes the
    // journal, so the journal is created on that disk.
    session.DossierDocuments = temp.filePath(QStringLiteral("petit")) + QLatin1Char('/');
    const PetitDisque disque(session.DossierDocuments);
    if (!disque.Monte())
        GTEST_SKIP() << "no small disk can be mounted here";
    Enregistre(QStringLiteral("Premier"), {1, 2, 3, 4});
    auto *f = qobject_cast<FenetreJournal *>(OuvreFenetreJournal(nullptr, contexte, {}));
    ASSERT_NE(f, nullptr);
    f->ListeEntrees->setCurrentIndex(f->ListeEntrees->model()->index(0, 0));
    // 2000 repeats of a 17-character sentence make 34,000 characters, enough text that writing it
    // needs room on the filled disk.
    const QString notes = QStringLiteral("Une longue note. ").repeated(2000);
    f->TxtNotes->setPlainText(notes);
    // The disk is filled only after the first entry exists. What fails is the save of the notes,
    // not the creation of the journal.
    ASSERT_TRUE(disque.Remplit());
    script->messages.clear();
    EXPECT_FALSE(f->Enregistre());
    ASSERT_EQ(script->messages.size(), 1u);
    EXPECT_TRUE(script->messages[0].texte.contains(QStringLiteral("plein"))) << script->messages[0].texte.toStdString();
    EXPECT_TRUE(script->messages[0].texte.contains(QStringLiteral("reste dans la fenêtre")));
    EXPECT_EQ(f->TxtNotes->toPlainText(), notes);
    // Frees the room. The next save must then succeed with the notes still in the window.
    disque.Libere();
    EXPECT_TRUE(f->Enregistre());
    f->close();
    EXPECT_EQ(Entrees().at(0).notes, notes);
}

// Two controls of one window underlined on the same letter: Alt and that
// letter would only move between them, and press neither.
TEST_F(Journal, everyUnderlinedLetter_leadsToOneControl)
{
    // For every button, and for every label that has a buddy, this takes the letter after the
    // first '&', in lower case. The letters go into a multiset, so a letter used twice shows as a
    // count of 2.
    auto lettres = [](QWidget *fenetre) {
        std::multiset<QChar> vues;
        for (QWidget *w : fenetre->findChildren<QWidget *>()) {
            QString texte;
            if (auto *b = qobject_cast<QAbstractButton *>(w))
                texte = b->text();
            else if (auto *l = qobject_cast<QLabel *>(w); l && l->buddy())
                texte = l->text();
            // The bound check skips a '&' that ends the text, since no letter follows it.
            if (const qsizetype i = texte.indexOf(QLatin1Char('&')); i >= 0 && i + 1 < texte.size())
                vues.insert(texte.at(i + 1).toLower());
        }
        return vues;
    };
    auto *journal = OuvreFenetreJournal(nullptr, contexte, {});
    ASSERT_NE(journal, nullptr);
    BaseJournal base;
    ASSERT_TRUE(base.Ouvre(CheminJournal(session.DossierDocuments)));
    // Opened on a fixed date so the window is the same on every run.
    FenetreLameDuJour lame(base, session.DossierProgramme, {}, QDate(2026, 12, 13));
    for (QWidget *fenetre : {journal, static_cast<QWidget *>(&lame)}) {
        const std::multiset<QChar> vues = lettres(fenetre);
        // At least five underlined letters per window, so that a window with almost no shortcuts
        // cannot pass the check.
        EXPECT_GE(vues.size(), 5u);
        for (const QChar c : vues)
            EXPECT_EQ(vues.count(c), 1u) << fenetre->windowTitle().toStdString() << ": " << QString(c).toStdString();
    }
}

TEST_F(Journal, theCardOfTheDay_isTheSameAllDay_andKeptAsAnEntry)
{
    const QDate jour(2026, 12, 13);
    BaseJournal base;
    ASSERT_TRUE(base.Ouvre(CheminJournal(session.DossierDocuments)));
    {
        FenetreLameDuJour f(base, session.DossierProgramme, {}, jour);
        // The window shows the card LameDuJour gives for that day. The catalogue is indexed
        // directly by that card number.
        EXPECT_EQ(f.Carte(), LameDuJour(jour));
        EXPECT_TRUE(f.LabNomLame->text().contains(CatalogueLames()[static_cast<std::size_t>(f.Carte())].Nom.trimmed()));
        // The keywords stay hidden until Revele is called, so the user writes what the card evokes
        // before reading them.
        EXPECT_TRUE(f.LabMotsCles->isHidden()) << "what the card evokes comes first";
        f.TxtEvocation->setPlainText(QStringLiteral("Un voyage"));
        f.Revele();
        EXPECT_FALSE(f.LabMotsCles->isHidden());
    }
    FenetreLameDuJour encore(base, session.DossierProgramme, {}, jour);
    EXPECT_EQ(encore.Carte(), LameDuJour(jour));
    EXPECT_EQ(encore.TxtEvocation->toPlainText(), QStringLiteral("Un voyage"));
    encore.TxtEvocation->setPlainText(QStringLiteral("Un voyage, puis un retour"));
    encore.CmdFermer->click();
    // Two windows on the same day gave a single entry of that kind. It holds the last evocation
    // and the one card.
    const QList<ResumeEntree> liste = base.Cherche({.genre = GenreEntree::LameDuJour});
    ASSERT_EQ(liste.size(), 1);
    EXPECT_EQ(base.Lit(liste[0].id)->evocation, QStringLiteral("Un voyage, puis un retour"));
    EXPECT_EQ(base.Lit(liste[0].id)->cartes, std::vector<qint16>{LameDuJour(jour)});

    std::set<qint16> vues;
    // Over 400 days from that date, every card is in the range 1 to 22 and is the same on a second
    // call. All 22 cards appear.
    for (int i = 0; i < 400; ++i) {
        const qint16 c = LameDuJour(jour.addDays(i));
        ASSERT_GE(c, 1);
        ASSERT_LE(c, 22);
        vues.insert(c);
        EXPECT_EQ(LameDuJour(jour.addDays(i)), c);
    }
    EXPECT_EQ(vues.size(), 22u);
}

TEST_F(Journal, theCardOfTheDay_atStartUp_onlyWhenTickedAndNotYetKeptThatDay)
{
    const QDate jour(2026, 12, 13);
    int montree = 0;
    // ProposeLameDuJour may open a modal window and wait on it. A timer firing every 5 ms counts
    // each such window and closes it, so the call returns.
    auto demarre = [this, &montree, jour] {
        // Any window that shows is counted and closed.
        auto *minuterie = new QTimer;
        QObject::connect(minuterie, &QTimer::timeout, [minuterie, &montree] {
            if (auto *f = qobject_cast<FenetreLameDuJour *>(QApplication::activeModalWidget())) {
                ++montree;
                f->CmdFermer->click();
            }
        });
        minuterie->start(5);
        ProposeLameDuJour(nullptr, session, {}, jour);
        // Deleted only after ProposeLameDuJour returns, so the timer runs for the whole call.
        delete minuterie;
    };
    demarre();  // no journal yet: none is made for this
    EXPECT_FALSE(QFileInfo::exists(CheminJournal(session.DossierDocuments)));

    BaseJournal base;
    ASSERT_TRUE(base.Ouvre(CheminJournal(session.DossierDocuments)));
    demarre();
    // A journal now exists, but the start-up box is unticked by default, so nothing is shown.
    EXPECT_EQ(montree, 0) << "not ticked";
    {
        // Opened on the day before, so whatever this window keeps falls on a different day than
        // jour.
        FenetreLameDuJour f(base, session.DossierProgramme, {}, jour.addDays(-1));
        EXPECT_FALSE(f.CaseDemarrage->isChecked());
        f.CaseDemarrage->setChecked(true);
    }
    // The ticked box is kept in the journal: a new window finds it ticked.
    EXPECT_TRUE(FenetreLameDuJour(base, session.DossierProgramme, {}, jour).CaseDemarrage->isChecked());
    demarre();
    EXPECT_EQ(montree, 1);
    EXPECT_TRUE(base.EntreeDuJour(jour)) << "closing it keeps that day's card";
    demarre();
    // That day's card is already kept, so a second start on the same day shows nothing.
    EXPECT_EQ(montree, 1) << "once a day";
    EXPECT_TRUE(script->messages.empty());
}

TEST_F(Journal, everyFigureOfTheStatistics_leadsToTheEntriesItCounts)
{
    {
        // The entries are added in their own scope, so this BaseJournal is closed before the
        // window opens the journal.
        BaseJournal base;
        ASSERT_TRUE(base.Ouvre(CheminJournal(session.DossierDocuments)));
        const QDate aujourdhui = QDate::currentDate();
        const struct {
            int joursAvant;
            GenreEntree genre;
            std::vector<qint16> cartes;
            std::optional<Issue> issue;
        } entrees[] = {
            {0, GenreEntree::Croix, {3, 5, 6, 8}, Issue::Realise},
            {10, GenreEntree::Croix, {3, 9, 10, 11}, Issue::Non},
            {45, GenreEntree::Croix, {4, 5, 12, 13}, Issue::Realise},
            {200, GenreEntree::Roue, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, std::nullopt},
            {-1, GenreEntree::Croix, {3, 14, 15, 16}, Issue::TropTot},  // unknown date
            {1, GenreEntree::LameDuJour, {3}, std::nullopt},
        };
        for (const auto &k : entrees) {
            Entree e =
                UneEntree(k.genre, k.cartes,
                          k.joursAvant < 0 ? QDateTime() : QDateTime(aujourdhui.addDays(-k.joursAvant), QTime(9, 0)));
            // Entries with an outcome get one follow-up dated today with that outcome. The others
            // get none.
            if (k.issue)
                e.suites = {{0, aujourdhui, QStringLiteral("suite"), *k.issue}};
            ASSERT_TRUE(base.Ajoute(e));
        }
    }
    auto *f = qobject_cast<FenetreJournal *>(OuvreFenetreJournal(nullptr, contexte, {}));
    ASSERT_NE(f, nullptr);
    QWidget *statistiques = f->MontreStatistiques();
    auto *vue = statistiques->findChild<VueStatistiques *>();
    ASSERT_NE(vue, nullptr);
    int figures = 0;
    // Each figure zone, that is one that is not a title, has a bar and counts something, must
    // count exactly as many entries as a search with its own filter finds.
    for (const ZoneStatistique &z : vue->Zones()) {
        if (z.titre || z.barre < 0 || z.nombre == 0)
            continue;
        ++figures;
        EXPECT_EQ(f->Base().Cherche(z.filtre).size(), z.nombre) << z.texte.toStdString();
    }
    // More than 20 figures, so the check above covers a real range of statistics.
    EXPECT_GT(figures, 20);

    // Card III came back three times in 30 days: a click shows those three.
    const auto &zones = vue->Zones();
    const auto trente = std::find_if(zones.begin(), zones.end(), [](const ZoneStatistique &z) {
        return z.titre && z.texte.contains(QStringLiteral("30 derniers jours"));
    });
    ASSERT_NE(trente, zones.end());
    // The zone just after the "30 derniers jours" title is card III with 3. Card 3 is in the cross
    // of today, the cross of 10 days ago and the card of the day of yesterday. The wheel of 200
    // days ago and the entry of unknown date fall outside, and the cross of 45 days ago has no
    // card 3.
    const ZoneStatistique &premiere = *(trente + 1);
    EXPECT_EQ(premiere.texte, LibelleLame(3));
    EXPECT_EQ(premiere.nombre, 3);
    // After the resize the zones are searched again, because the rectangle clicked must be the one
    // laid out at this size.
    vue->resize(600, vue->minimumHeight());
    const ZoneStatistique cliquee =
        *(std::find_if(vue->Zones().begin(), vue->Zones().end(),
                       [](const ZoneStatistique &z) {
                           return z.titre && z.texte.contains(QStringLiteral("30 derniers jours"));
                       }) +
          1);
    // Clicking the figure filters the list to its 3 entries and sets the card combo to card 3.
    QTest::mouseClick(vue, Qt::LeftButton, {}, cliquee.rectangle.center().toPoint());
    EXPECT_EQ(f->ListeEntrees->model()->rowCount(), 3);
    EXPECT_EQ(f->ComboCarte->currentData().toInt(), 3);
    f->close();
}

TEST_F(Journal, aDamagedJournal_isSetAsideOnlyWhenTheUserAgrees)
{
    // These bytes are not a SQLite file, so opening them as the journal must fail.
    const QByteArray abime = "Ceci n'est pas un journal.";
    ASSERT_TRUE(Remplace(CheminJournal(session.DossierDocuments), abime));
    BaseJournal base;
    script->reponses = {Reponse::Non};
    // With the answer Non, opening fails, the file is left byte for byte, and one message says it
    // is not a journal.
    EXPECT_FALSE(OuvreJournal(base, session.DossierDocuments, nullptr));
    EXPECT_EQ(ContenuDe(CheminJournal(session.DossierDocuments)), abime);
    ASSERT_EQ(script->messages.size(), 1u);
    EXPECT_TRUE(script->messages[0].texte.contains(QStringLiteral("n'est pas un journal")));

    script->reponses = {Reponse::Oui};
    // With the answer Oui, the damaged file is moved aside under a name starting with
    // JOURNAL.SQLITE.abime-, with its bytes intact. A new, empty journal then opens.
    ASSERT_TRUE(OuvreJournal(base, session.DossierDocuments, nullptr));
    EXPECT_EQ(base.Nombre(), 0);
    const QStringList deCote =
        QDir(session.DossierDocuments).entryList({QStringLiteral("JOURNAL.SQLITE.abime-*")}, QDir::Files);
    ASSERT_EQ(deCote.size(), 1);
    EXPECT_EQ(ContenuDe(session.DossierDocuments + deCote[0]), abime);
}

TEST(ModeleEntrees, readsTheLinesOfAPageOnlyWhenOneOfItsRowsIsShown)
{
    std::vector<std::vector<qint64>> demandes;
    // The fetch records each batch of ids it is asked for. It returns a summary for each id except
    // 150, which stands for an entry deleted since the search.
    ModeleEntrees modele(QString(), [&demandes](std::span<const qint64> ids) {
        demandes.emplace_back(ids.begin(), ids.end());
        QList<ResumeEntree> r;
        for (const qint64 id : ids)
            if (id != 150) {  // deleted since the search
                ResumeEntree e;
                e.id = id;
                e.nom = QStringLiteral("Tirage %1").arg(id);
                r.append(e);
            }
        return r;
    });
    QList<qint64> ids;
    for (qint64 id = 1; id <= 200; ++id)
        ids << id;
    modele.Definit(ids);
    // Setting 200 ids gives 200 rows at once, and the id of any row is read without a fetch.
    EXPECT_EQ(modele.rowCount(), 200);
    EXPECT_TRUE(demandes.empty());
    EXPECT_EQ(modele.index(199).data(Qt::UserRole).toLongLong(), 200);
    EXPECT_TRUE(demandes.empty());

    auto ligne = [&modele](int rang) { return modele.index(rang).data().toString(); };
    // Row 130 causes a fetch of the whole page it falls in. Pages are 64 rows, so this is rows 128
    // to 191, ids 129 to 192. Row 140 is in the same page and causes no second fetch.
    EXPECT_TRUE(ligne(130).contains(QStringLiteral("Tirage 131")));
    EXPECT_TRUE(ligne(140).contains(QStringLiteral("Tirage 141")));
    // Id 150 was not returned by the fetch, so its row is shown as deleted.
    EXPECT_EQ(ligne(149), QStringLiteral("Entrée supprimée"));
    EXPECT_TRUE(ligne(150).contains(QStringLiteral("Tirage 151")));
    EXPECT_TRUE(ligne(199).contains(QStringLiteral("Tirage 200")));
    ASSERT_EQ(demandes.size(), 2u);
    EXPECT_EQ(demandes[0].front(), 129);
    EXPECT_EQ(demandes[0].size(), 64u);
    EXPECT_EQ(demandes[1].front(), 193);
    // Row 199 is in the last page, which starts at row 192. Only 8 ids, 193 to 200, are left for
    // it.
    EXPECT_EQ(demandes[1].size(), 8u);
    EXPECT_EQ(modele.Rang(151), 150);
    // Rang gives the row of an id: id 151 is row 150. An id not in the list gives -1.
    EXPECT_EQ(modele.Rang(999), -1);

    modele.Definit({7});
    EXPECT_TRUE(ligne(0).contains(QStringLiteral("Tirage 7")));
    // After new ids are set, reading row 0 fetches again: the earlier pages are not reused.
    EXPECT_EQ(demandes.size(), 3u);
}

}  // namespace
