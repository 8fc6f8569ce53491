#include "rolesaccessibles.h"

#include <QAccessible>
#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class FenetreMaison : public QWidget {
    Q_OBJECT
public:
    FenetreMaison() : QWidget(nullptr, Qt::Window) {}
};

QAccessible::Role Role(QWidget *w)
{
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
    return i ? i->role() : QAccessible::NoRole;
}

}  // namespace

// A window made of a plain widget is a window to a screen reader; what is
// inside it, and the toolkit's dialogs, main windows and menus, keep their
// roles (a menu keeps its entries).
TEST(RolesDesFenetres, PlainWidgetWindowsAreWindowsAndNothingElseChanges)
{
    InstalleRolesDesFenetres();
    FenetreMaison maison;
    auto *dedans = new QWidget(&maison);
    auto *bouton = new QPushButton(QStringLiteral("Ok"), &maison);
    QWidget simple(nullptr, Qt::Window);
    QDialog dialogue;
    QMainWindow principale;
    QMenu menu;
    menu.addAction(QStringLiteral("Ouvrir"));
    EXPECT_EQ(Role(&maison), QAccessible::Window);
    EXPECT_EQ(Role(&simple), QAccessible::Window);
    EXPECT_EQ(Role(dedans), QAccessible::Client);
    EXPECT_EQ(Role(bouton), QAccessible::Button);
    EXPECT_EQ(Role(&dialogue), QAccessible::Dialog);
    EXPECT_EQ(Role(&principale), QAccessible::Window);
    EXPECT_EQ(Role(&menu), QAccessible::PopupMenu);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&menu)->childCount(), 1);
}

#include "test_rolesaccessibles.moc"
