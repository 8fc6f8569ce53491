/*
 * Drives the main window's training menu through the Navigateur fixture, whose annexes_ hooks
 * stand in for the session and progress windows. The tests set the hooks before Demarre builds the
 * TarotCentrale1 window. With hooks set, both entries are enabled and each one calls its own hook.
 * With neither set, both entries are still listed but disabled. The last test makes the session
 * hook open a real FrmEntrainement whose lesson button calls back into the main window's
 * MontreLecon.
 */
#include "navigateur.h"

#include "frmentrainement.h"

#include <QMenuBar>

namespace {

class MenuEntrainement : public Navigateur {};

TEST_F(MenuEntrainement, SitsBetweenTheCourseAndHelpAndF9StartsASession)
{
    int seances = 0, progres = 0;
    // Counters instead of windows: each trigger of an entry must add exactly one to its own
    // counter.
    annexes_.Entrainement = [&](TarotCentrale1 &) { ++seances; };
    annexes_.ProgresEntrainement = [&](TarotCentrale1 &) { ++progres; };
    TarotCentrale1 &f = Demarre(0);

    QStringList titres;
    for (const QAction *a : f.menuBar()->actions())
        titres << a->text();
    // The menus before the course are not checked, only the order from the course to the help
    // menu.
    const qsizetype i = titres.indexOf(QStringLiteral("&Petit cours"));
    ASSERT_GE(i, 0);
    EXPECT_EQ(titres.mid(i),
              (QStringList{QStringLiteral("&Petit cours"), QStringLiteral("&Entraînement"), QStringLiteral("&?")}));
    QStringList entrees;
    for (const QAction *a : f.MenuEntrainement->actions()) {
        entrees << a->text();
        EXPECT_TRUE(a->isEnabled());
    }
    EXPECT_EQ(entrees, (QStringList{QStringLiteral("&Séance d’entraînement"), QStringLiteral("&Progrès...")}));
    EXPECT_EQ(f.Action(TarotCentrale1::Commande::SeanceEntrainement)->shortcut(), QKeySequence(Qt::Key_F9));

    // A window shortcut only fires once its window is active, hence the wait before sending F9.
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QTest::keyClick(&f, Qt::Key_F9);
    EXPECT_EQ(seances, 1);
    // No key is checked for Progrès; triggering its action directly must still reach its hook.
    f.Action(TarotCentrale1::Commande::ProgresEntrainement)->trigger();
    EXPECT_EQ(progres, 1);
}

TEST_F(MenuEntrainement, WithoutItsWindowsTheEntriesAreDisabled)
{
    // No hook is set in this test before Demarre.
    TarotCentrale1 &f = Demarre(0);
    // Both entries are there, only disabled.
    ASSERT_EQ(f.MenuEntrainement->actions().size(), 2);
    for (const QAction *a : f.MenuEntrainement->actions())
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
}

TEST_F(MenuEntrainement, LessonButtonShowsTheCardInTheMainWindow)
{
    annexes_.Entrainement = [this](TarotCentrale1 &f) {
        // The lesson callback receives the session's current card and shows it in the main window.
        OuvreEntrainement(&f, session_, [&f](qint16 carte) { f.MontreLecon(carte); });
    };
    TarotCentrale1 &f = Demarre(0);
    f.Action(TarotCentrale1::Commande::SeanceEntrainement)->trigger();
    FrmEntrainement *seance = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *s = qobject_cast<FrmEntrainement *>(w))
            seance = s;
    ASSERT_NE(seance, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(seance));
    // The test's lesson file has no key words and there are no cross or
    // wheel texts: each missing file is named once, the session asks what
    // the lessons and the pictures allow.
    EXPECT_EQ(script_->TextesMessages(),
              (QStringList{QStringLiteral("Fichier ") + programme_ + QStringLiteral("Tar04Txt.Rtf absent !"),
                           QStringLiteral("Fichier ") + programme_ + QStringLiteral("Tar12Txt.Rtf absent !")}));
    // Ten questions are built even with two text files missing.
    ASSERT_EQ(seance->SeanceEnCours()->Nombre(), 10);
    const qint16 carte = seance->SeanceEnCours()->Courante().Carte();
    ATTEND(QApplication::focusWidget() && QApplication::focusWidget()->window() == seance);
    // Key 1 answers with the first choice, right or wrong; the lesson button is only checked once
    // the question is answered.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_1);
    ASSERT_TRUE(seance->CmdLecon->isVisible());
    QTest::mouseClick(seance->CmdLecon, Qt::LeftButton);
    ATTEND(QApplication::activeWindow() == &f);
    // Coming back from the session moves the main window on one card; the
    // card asked for stays.
    QTest::qWait(50);
    // The card on screen and the scroll bar must both hold the session's card after the short
    // wait.
    EXPECT_EQ(CarteAffichee(), carte);
    EXPECT_EQ(f.HScroll1->value(), carte);
    seance->close();
}

}  // namespace
