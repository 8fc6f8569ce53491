/*
 * Tests the dialog layer in two forms. The scripted form, installed globally through
 * DefinitDialogues, answers from queued lists and records each request. The Qt form, DialoguesQt,
 * is tested with timers that fire inside each dialog's own event loop, find the active modal
 * widget, then close it or answer it. The Qt tests check the busy cursor, where a box is centred,
 * which window a dialog stands over and gets the focus back, the default button on Enter, and how
 * the save-file dialog names its file.
 */
#include "dialoguesscript.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPrinter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

TEST(DialoguesScript, RecordsAndAnswersFromTheScript)
{
    // A raw pointer is kept because ownership moves into DefinitDialogues; the pointer is used to
    // script answers and read the record afterwards.
    auto script = std::make_unique<DialoguesScript>();
    DialoguesScript *d = script.get();
    // DefinitDialogues hands back the previously installed object, which is put back at the end so
    // later tests find it.
    auto precedents = DefinitDialogues(std::move(script));

    // Only the first message is scripted. Once the queue is used up, each message answers its
    // default button: Oui for OuiNon, Ok for a plain message, or the answer the caller names.
    d->reponses = {Reponse::Non};
    EXPECT_EQ(
        dialogues().Message(QStringLiteral("Question ?"), Boutons::OuiNon, Icone::Question, QStringLiteral("Titre")),
        Reponse::Non);
    EXPECT_EQ(dialogues().Message(QStringLiteral("Encore ?"), Boutons::OuiNon), Reponse::Oui);
    EXPECT_EQ(dialogues().Message(QStringLiteral("Info")), Reponse::Ok);
    EXPECT_EQ(dialogues().Message(QStringLiteral("Supprimer ?"), Boutons::OuiNon, Icone::Question, {}, Reponse::Non),
              Reponse::Non)
        << "unscripted: the default button";
    // Every message is recorded in call order, whether it was scripted or not, along with its
    // title, icon and default.
    EXPECT_EQ(d->TextesMessages(), (QStringList{QStringLiteral("Question ?"), QStringLiteral("Encore ?"),
                                                QStringLiteral("Info"), QStringLiteral("Supprimer ?")}));
    EXPECT_EQ(d->messages[3].parDefaut, Reponse::Non);
    EXPECT_EQ(d->messages[0].titre, QStringLiteral("Titre"));
    EXPECT_EQ(d->messages[0].icone, Icone::Question);

    d->saisies = {QStringLiteral("Mon tirage")};
    EXPECT_EQ(dialogues().Saisie(QStringLiteral("Nom ?"), {}), std::optional<QString>(QStringLiteral("Mon tirage")));
    // The single queued input is used up, so this second input box answers as if cancelled.
    EXPECT_EQ(dialogues().Saisie(QStringLiteral("Nom ?"), {}), std::nullopt);

    QPrinter imprimante;
    d->impressions = {true};
    EXPECT_TRUE(dialogues().ChoisitImprimante(imprimante));
    EXPECT_FALSE(dialogues().ChoisitImprimante(imprimante)) << "unscripted: cancelled";
    // Each print dialog asked for is counted, whether it was scripted or not: one scripted and one
    // cancelled make 2.
    EXPECT_EQ(d->dialoguesImpression, 2);
    EXPECT_EQ(dialogues().FichierAOuvrir({}, {}, {}), QString());
    d->destinations = {QStringLiteral("/tmp/a.pdf")};
    EXPECT_EQ(dialogues().FichierAEnregistrer({}, QStringLiteral("/doc/Journal.pdf"), {}),
              QStringLiteral("/tmp/a.pdf"));
    EXPECT_EQ(dialogues().FichierAEnregistrer({}, QStringLiteral("/doc/Journal.md"), {}), QString());
    // Each proposed path is recorded, including the one that got an empty answer.
    EXPECT_EQ(d->propositions, (QStringList{QStringLiteral("/doc/Journal.pdf"), QStringLiteral("/doc/Journal.md")}));
    DefinitDialogues(std::move(precedents));
}

// A command holds the busy cursor while it works; the dialogs it opens
// are the user's turn and must show the ordinary cursor, and the busy
// cursor comes back when they close.
TEST(DialoguesQt, TheBusyCursorIsPutAsideWhileADialogWaitsForTheUser)
{
    const std::vector<std::pair<const char *, std::function<void(Dialogues &)>>> cas = {
        {"message", [](Dialogues &d) { d.Message(QStringLiteral("Info")); }},
        {"question", [](Dialogues &d) { d.Message(QStringLiteral("Oui ?"), Boutons::OuiNon); }},
        {"input box", [](Dialogues &d) { d.Saisie(QStringLiteral("Nom ?"), {}); }},
        {"file dialog", [](Dialogues &d) { d.FichierAOuvrir({}, {}, {}); }},
        {"save-file dialog", [](Dialogues &d) { d.FichierAEnregistrer({}, {}, {}); }},
        {"print dialog",
         [](Dialogues &d) {
             QPrinter imprimante;
             d.ChoisitImprimante(imprimante);
         }},
    };
    DialoguesQt d;
    for (const auto &[nom, ouvre] : cas) {
        SCOPED_TRACE(nom);
        // Two cursors are stacked, so the test can see that a dialog lifts both and that they come
        // back in order: WaitCursor on top, BusyCursor beneath.
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        bool vu = false;
        // This starts as a non-null pointer, so the later nullptr check passes only if the timer
        // really read the cursor while the dialog was up.
        const QCursor *pendant = reinterpret_cast<const QCursor *>(1);
        QTimer guet;
        // Each dialog call blocks in its own event loop. The 10 ms timer fires inside that loop,
        // so it sees the dialog while it waits.
        QObject::connect(&guet, &QTimer::timeout, [&] {
            auto *dialogue = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialogue || !dialogue->isVisible())
                return;
            vu = true;
            pendant = QGuiApplication::overrideCursor();
            dialogue->reject();
        });
        guet.start(10);
        ouvre(d);
        guet.stop();
        EXPECT_TRUE(vu);
        EXPECT_EQ(pendant, nullptr) << "a busy cursor over the dialog";
        // Once the dialog closes, the stack must be exactly as before: WaitCursor on top, and two
        // restores empty it.
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QGuiApplication::restoreOverrideCursor();
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
        QGuiApplication::restoreOverrideCursor();
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

// A box is centred on the window it belongs to while that window is on
// screen; before it is shown (the start-up checks run before the main window
// appears) it is centred on the screen, not on where the hidden window lies.
TEST(DialoguesQt, ABoxIsCentredOnItsWindowWhenShownElseOnTheScreen)
{
    const QRect ecran = QGuiApplication::primaryScreen()->availableGeometry();
    for (const bool montree : {false, true}) {
        SCOPED_TRACE(montree ? "window shown" : "window hidden");
        QWidget fenetre;
        // The window is small and near the screen's top-left corner, so its centre lies far from
        // the screen's centre. That lets the two expected positions be told apart.
        fenetre.setGeometry(ecran.x() + 20, ecran.y() + 30, 240, 160);
        if (montree)
            fenetre.show();
        DialoguesQt d;
        d.DefinitParent(&fenetre);
        QPoint centre;
        // The zero-delay shot runs once the message box's event loop starts, and closes the box
        // after reading where it stands.
        QTimer::singleShot(0, [&centre] {
            if (QWidget *boite = QApplication::activeModalWidget()) {
                centre = boite->geometry().center();
                boite->close();
            }
        });
        d.Message(QStringLiteral("Vérification"), Boutons::Ok, Icone::Aucune, {}, {});
        const QPoint attendu = montree ? fenetre.geometry().center() : ecran.center();
        // Eight pixels of Manhattan distance leave room for frame decorations and rounding.
        EXPECT_LE((centre - attendu).manhattanLength(), 8) << centre.x() << "," << centre.y();
    }
}

// A dialog asked for by a window other than the main one (the course window
// printing) stands over that window and gives it the focus back: the main
// window must not rise above it.
TEST(DialoguesQt, EveryDialogStandsOverTheWindowThatAskedAndGivesItTheFocusBack)
{
    const std::vector<std::pair<const char *, std::function<void(Dialogues &)>>> cas = {
        {"message", [](Dialogues &d) { d.Message(QStringLiteral("Info")); }},
        {"input box", [](Dialogues &d) { d.Saisie(QStringLiteral("Nom ?"), {}); }},
        {"file dialog", [](Dialogues &d) { d.FichierAOuvrir({}, {}, {}); }},
        {"save-file dialog", [](Dialogues &d) { d.FichierAEnregistrer({}, {}, {}); }},
        {"print dialog",
         [](Dialogues &d) {
             QPrinter imprimante;
             d.ChoisitImprimante(imprimante);
         }},
    };
    QWidget principale;
    principale.setWindowTitle(QStringLiteral("principale"));
    principale.show();
    QWidget cours;
    cours.setWindowTitle(QStringLiteral("cours"));
    cours.show();
    DialoguesQt d;
    // The parent is set to the main window, yet the test expects the window that was active when
    // the dialog was asked for.
    d.DefinitParent(&principale);
    for (const auto &[nom, ouvre] : cas) {
        SCOPED_TRACE(nom);
        // Cours is made active again before each case, because the previous dialog's closing could
        // have moved the focus.
        cours.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&cours));
        QWidget *parent = nullptr;
        QTimer guet;
        QObject::connect(&guet, &QTimer::timeout, [&] {
            auto *dialogue = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialogue || !dialogue->isVisible())
                return;
            parent = dialogue->parentWidget();
            dialogue->reject();
        });
        guet.start(10);
        ouvre(d);
        guet.stop();
        EXPECT_EQ(parent, &cours);
        // The focus returns asynchronously, so the test waits for it instead of checking at once.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &cours; }))
            << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString() : "none");
    }
}

// Enter answers the question's default button: the first one unless the
// caller names another (Non, before anything is deleted).
TEST(DialoguesQt, EnterAnswersTheDefaultButton)
{
    struct Cas {
        Boutons boutons;
        std::optional<Reponse> parDefaut;
        Reponse attendue;
    };
    // With no default named, Enter answers the first button, Oui. A named default wins, even when
    // it is Annuler.
    const std::vector<Cas> cas = {
        {Boutons::OuiNon, std::nullopt, Reponse::Oui},
        {Boutons::OuiNon, Reponse::Non, Reponse::Non},
        {Boutons::OuiNonAnnuler, Reponse::Non, Reponse::Non},
        {Boutons::OkAnnuler, Reponse::Annuler, Reponse::Annuler},
    };
    DialoguesQt d;
    for (const Cas &c : cas) {
        SCOPED_TRACE(static_cast<int>(c.attendue));
        bool vu = false;
        QTimer guet;
        QObject::connect(&guet, &QTimer::timeout, [&] {
            QWidget *boite = QApplication::activeModalWidget();
            // The vu flag makes the timer send Return only once, so a later box is never answered
            // by a leftover press.
            if (!boite || !boite->isVisible() || vu)
                return;
            vu = true;
            QKeyEvent entree(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            // sendEvent delivers the key synchronously to the box, as if the user pressed Return
            // in it.
            QApplication::sendEvent(boite, &entree);
        });
        guet.start(10);
        EXPECT_EQ(d.Message(QStringLiteral("Supprimer ?"), c.boutons, Icone::Question, {}, c.parDefaut), c.attendue);
        guet.stop();
        EXPECT_TRUE(vu);
    }
}

// The save-file dialog opens on the proposed folder and name; a name typed
// without an extension gets the filter's, one typed with its own keeps it.
TEST(DialoguesQt, TheSaveFileDialogProposesItsNameAndAddsTheFiltersExtension)
{
    const QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString propose = dossier.filePath(QStringLiteral("Journal.pdf"));
    // Each pair holds what is typed and the file name expected. An empty entry types nothing, so
    // the proposed name must come back unchanged.
    const std::vector<std::pair<QString, QString>> cas = {
        {QString(), QStringLiteral("Journal.pdf")},
        {QStringLiteral("notes"), QStringLiteral("notes.pdf")},
        {QStringLiteral("notes.txt"), QStringLiteral("notes.txt")},
    };
    DialoguesQt d;
    for (const auto &[tape, attendu] : cas) {
        SCOPED_TRACE(tape.toStdString());
        QStringList proposes;
        QTimer guet;
        QObject::connect(&guet, &QTimer::timeout, [&] {
            auto *dialogue = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            // The handler acts only once; after accept() the timer may fire again before the call
            // returns.
            if (!dialogue || !dialogue->isVisible() || !proposes.isEmpty())
                return;
            // The selection is read before anything is typed, so the test can check that the
            // dialog opened on the proposed folder and name.
            proposes = dialogue->selectedFiles();
            // As the user types it, over the proposed name.
            if (auto *nom = dialogue->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")); nom && !tape.isEmpty())
                nom->setText(tape);
            static_cast<QDialog *>(dialogue)->accept();  // public there
        });
        guet.start(10);
        const QString choisi =
            d.FichierAEnregistrer(QStringLiteral("Exporter"), propose, QStringLiteral("Documents PDF (*.pdf)"));
        guet.stop();
        EXPECT_EQ(proposes, QStringList{propose});
        // The result must sit in the proposed folder, with the filter's .pdf added only when the
        // typed name had no extension.
        EXPECT_EQ(choisi, dossier.filePath(attendu));
    }
}
