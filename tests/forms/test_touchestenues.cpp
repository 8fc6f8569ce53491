/*
 * Checks which held keys may repeat and how the held-key filter treats the events it sees. A table
 * of cases feeds RepetitionPermise a key, its modifiers and whether it goes to a text being typed,
 * and compares the answer with the expected one. A second test passes one FiltreTouchesTenues a
 * sequence of Alt+Q events in a fixed order, because the filter keeps the last release between
 * calls. It then checks that in a focused line edit a repeated letter passes while a repeated
 * Return is held back.
 */
#include "touchestenues.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

TEST(TouchesTenues, OnlyMovingAndTypingRepeat)
{
    // One row of the table: the key and modifiers as Qt gives them, whether the key goes to a text
    // being typed, and whether RepetitionPermise must allow the repeat.
    struct Cas {
        int touche;
        Qt::KeyboardModifiers modificateurs;
        bool dansUnTexte;
        bool permise;
    };
    // The same key can fall on either side depending on context. Tab alone repeats but Ctrl+Tab
    // does not. Space and Backspace repeat only in a text.
    const Cas cas[] = {
        // Moving repeats everywhere: holding Right walks along the deck.
        {Qt::Key_Right, Qt::NoModifier, false, true},
        {Qt::Key_PageDown, Qt::ControlModifier, false, true},
        {Qt::Key_Tab, Qt::NoModifier, false, true},
        {Qt::Key_Tab, Qt::ControlModifier, false, false},
        // Commands run once.
        {Qt::Key_Q, Qt::AltModifier, false, false},
        {Qt::Key_Q, Qt::AltModifier, true, false},
        {Qt::Key_P, Qt::ControlModifier, true, false},
        {Qt::Key_Left, Qt::AltModifier, false, false},
        {Qt::Key_Return, Qt::NoModifier, true, false},
        {Qt::Key_Escape, Qt::NoModifier, false, false},
        {Qt::Key_F4, Qt::NoModifier, false, false},
        {Qt::Key_Space, Qt::NoModifier, false, false},
        {Qt::Key_1, Qt::NoModifier, false, false},
        // Typing and erasing in a text repeat.
        {Qt::Key_Space, Qt::NoModifier, true, true},
        {Qt::Key_A, Qt::ShiftModifier, true, true},
        {Qt::Key_Backspace, Qt::NoModifier, true, true},
        {Qt::Key_Backspace, Qt::ControlModifier, true, true},
        {Qt::Key_Backspace, Qt::NoModifier, false, false},
    };
    // On failure the row is printed as the key code in hex, the modifier flags as an integer, and
    // the text flag.
    for (const Cas &c : cas)
        EXPECT_EQ(RepetitionPermise(c.touche, c.modificateurs, c.dansUnTexte), c.permise)
            << std::hex << c.touche << " " << c.modificateurs.toInt() << " " << c.dansUnTexte;
}

// The X server repeats a held key as a release and a press of the same
// instant; the toolkit does not always flag that press as a repeat.
TEST(TouchesTenues, APressOfTheInstantOfTheLastReleaseIsARepeat)
{
    // The button is the target that is not a text being typed. The line edit further down is the
    // contrasting case.
    QPushButton bouton;
    FiltreTouchesTenues filtre;
    // Builds an Alt+Q event with a given native scan code and timestamp. Only the type, the repeat
    // flag, the scan code and the instant vary from case to case.
    auto evenement = [](QEvent::Type genre, bool repetition, quint32 code, quint64 instant) {
        auto e =
            std::make_unique<QKeyEvent>(genre, Qt::Key_Q, Qt::AltModifier, code, 0, 0, QStringLiteral("q"), repetition);
        // The timestamp is what the filter compares with the last release's.
        e->setTimestamp(instant);
        return e;
    };
    struct Cas {
        const char *nom;
        // Zero means no release is sent before this case's event.
        quint64 relache;  // the release just before, 0 for none
        QEvent::Type genre;
        bool drapeau;
        quint32 code;
        quint64 instant;
        // The expected result of eventFilter, where true means the event is held back.
        bool retenue;
    };
    // Every case runs on the same filter, so the order matters. The release at 2000 makes the
    // unflagged press at 2000 a repeat, and its shortcut override at 2000 is held too without a
    // new release. Key 25 at 2000 passes, so the match needs the same scan code. A release at 2200
    // followed by a press at 2600 has different instants, so that press passes as a new one.
    const Cas cas[] = {
        {"first press", 0, QEvent::KeyPress, false, 24, 1000, false},
        {"flagged repeat", 0, QEvent::ShortcutOverride, true, 24, 1500, true},
        {"unflagged press of the release's instant", 2000, QEvent::KeyPress, false, 24, 2000, true},
        {"its shortcut override", 0, QEvent::ShortcutOverride, false, 24, 2000, true},
        {"another key at that instant", 0, QEvent::KeyPress, false, 25, 2000, false},
        {"a new press after a real release", 2200, QEvent::KeyPress, false, 24, 2600, false},
    };
    for (const Cas &c : cas) {
        if (c.relache != 0) {
            const auto relache = evenement(QEvent::KeyRelease, false, 24, c.relache);
            // A release itself is never held back.
            EXPECT_FALSE(filtre.eventFilter(&bouton, relache.get())) << c.nom;
        }
        const auto e = evenement(c.genre, c.drapeau, c.code, c.instant);
        EXPECT_EQ(filtre.eventFilter(&bouton, e.get()), c.retenue) << c.nom;
    }
    // In a text being typed, a held letter repeats.
    QLineEdit ligne;
    // Focus can only land in an active window, so the line edit is shown and activated before
    // setFocus.
    ligne.show();
    ligne.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ligne));
    ligne.setFocus();
    // An event already flagged as a repeat, with the letter's text, going to the focused line
    // edit.
    QKeyEvent lettre(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, 38, 0, 0, QStringLiteral("a"), true);
    EXPECT_FALSE(filtre.eventFilter(&ligne, &lettre));
    QKeyEvent entree(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, 36, 0, 0, QStringLiteral("\r"), true);
    // Return is a command even in a text, as in the table, so its repeat is held back.
    EXPECT_TRUE(filtre.eventFilter(&ligne, &entree));
}
