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

// A window that only paints a picture holds, for a screen reader, that
// picture named by the window's title, which it follows.
TEST(RolesDesFenetres, PaintedPictureWindowHoldsANamedImage)
{
    InstalleRolesDesFenetres();
    auto *carte = new FenetreMaison;
    // Its interface is made before it says it is a picture.
    QAccessibleInterface *fenetre = QAccessible::queryAccessibleInterface(carte);
    ASSERT_NE(fenetre, nullptr);
    EXPECT_EQ(fenetre->childCount(), 0);
    MontreCommeImage(carte);
    carte->setWindowTitle(QStringLiteral("VII - Le Chariot"));
    carte->setAccessibleDescription(QStringLiteral("Carte agrandie"));
    EXPECT_EQ(fenetre->role(), QAccessible::Window);
    ASSERT_EQ(fenetre->childCount(), 1);
    QAccessibleInterface *image = fenetre->child(0);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->role(), QAccessible::Graphic);
    EXPECT_EQ(image->text(QAccessible::Name), QStringLiteral("VII - Le Chariot"));
    EXPECT_EQ(image->text(QAccessible::Description), QStringLiteral("Carte agrandie"));
    EXPECT_EQ(image->parent(), fenetre);
    EXPECT_EQ(fenetre->indexOfChild(image), 0);
    carte->setWindowTitle(QStringLiteral("VIII - La Justice"));
    EXPECT_EQ(image->text(QAccessible::Name), QStringLiteral("VIII - La Justice"));
    // Gone with its window.
    const QAccessible::Id id = QAccessible::uniqueId(image);
    delete carte;
    EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr);
}

#include "test_rolesaccessibles.moc"
