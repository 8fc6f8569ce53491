// Every text a dialog shows: captions, labels, buttons, group titles, tabs,
// list entries and tool tips.
#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QStringList>
#include <QTabWidget>
#include <QWidget>

inline QStringList TextesDuDialogue(const QWidget &dialogue)
{
    QStringList textes{dialogue.windowTitle()};
    for (const QWidget *w : dialogue.findChildren<QWidget *>()) {
        textes << w->toolTip();
        if (const auto *b = qobject_cast<const QAbstractButton *>(w))
            textes << b->text();
        else if (const auto *l = qobject_cast<const QLabel *>(w))
            textes << l->text();
        else if (const auto *g = qobject_cast<const QGroupBox *>(w))
            textes << g->title();
        else if (const auto *c = qobject_cast<const QComboBox *>(w))
            for (int i = 0; i < c->count(); ++i)
                textes << c->itemText(i);
        else if (const auto *t = qobject_cast<const QTabWidget *>(w))
            for (int i = 0; i < t->count(); ++i)
                textes << t->tabText(i);
    }
    textes.removeAll(QString());
    return textes;
}

// What Debian's French catalogue of Qt left in English in the print dialog
// and its printer properties.
inline const QStringList kAnglaisDuDialogue = {
    QStringLiteral("Double Sided Printing"),
    QStringLiteral("Off"),
    QStringLiteral("Long side binding"),
    QStringLiteral("Short side binding"),
    QStringLiteral("Printer Properties"),
    QStringLiteral("Advanced"),
    QStringLiteral("There are conflicts in some options. Please fix them."),
};
