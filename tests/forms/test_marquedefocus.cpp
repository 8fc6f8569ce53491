/*
 * Checks the keyboard focus frame installed by InstalleMarqueDeFocus. When a text box or scroll
 * bar in a shown window gets focus, a MarqueDeFocus child appears around that widget and names it
 * as Cible. A button that gets focus makes the frame disappear.
 */
#include "marquedefocus.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

// A text box or a scroll bar with the keyboard shows a frame around it; a
// button, whose style marks its own focus, does not.
TEST(MarqueDeFocus, FramesTheFocusedTextOrScrollBarOnly)
{
    InstalleMarqueDeFocus();
    QWidget fenetre;
    auto *texte = new QTextEdit(&fenetre);
    auto *barre = new QScrollBar(Qt::Horizontal, &fenetre);
    auto *bouton = new QPushButton(QStringLiteral("Ok"), &fenetre);
    auto *disposition = new QVBoxLayout(&fenetre);
    for (QWidget *w : {static_cast<QWidget *>(texte), static_cast<QWidget *>(barre), static_cast<QWidget *>(bouton)})
        disposition->addWidget(w);
    // Gives the scroll bar a focus policy so that setFocus can give it the keyboard.
    barre->setFocusPolicy(Qt::StrongFocus);
    fenetre.show();
    fenetre.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenetre));
    // The frame is looked up each time, since it may not exist until a widget first takes focus.
    auto marque = [&] { return fenetre.findChild<MarqueDeFocus *>(); };
    for (QWidget *w : {static_cast<QWidget *>(texte), static_cast<QWidget *>(barre)}) {
        w->setFocus();
        // The frame shows up after the focus change, so the test waits for it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return marque() && marque()->isVisible(); }));
        EXPECT_TRUE(marque()->geometry().contains(w->geometry()));
        EXPECT_EQ(marque()->Cible(), w);
    }
    bouton->setFocus();
    // Passes whether the frame was removed or only hidden.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !marque() || !marque()->isVisible(); }));
}
