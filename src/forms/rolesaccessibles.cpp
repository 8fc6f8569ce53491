#include "rolesaccessibles.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {

QAccessibleInterface *FenetreSimple(const QString &classe, QObject *objet)
{
    // Only for the class of the object itself, and only when it derives
    // straight from QWidget: dialogs and main windows keep their own roles,
    // and the widgets inside a window stay what they are.
    auto *w = qobject_cast<QWidget *>(objet);
    if (!w || !w->isWindow() || w->inherits("QDialog") || w->inherits("QMainWindow"))
        return nullptr;
    const QMetaObject *classeObjet = w->metaObject();
    if (classe != QLatin1String(classeObjet->className()))
        return nullptr;
    if (classeObjet != &QWidget::staticMetaObject && classeObjet->superClass() != &QWidget::staticMetaObject)
        return nullptr;
    // The toolkit's own windows made straight of a QWidget (menus, pop-ups)
    // have interfaces of their own, which this factory, asked first, would
    // hide: a menu would show no entries.
    if (classeObjet != &QWidget::staticMetaObject && classe.startsWith(QLatin1Char('Q')))
        return nullptr;
    return new QAccessibleWidget(w, QAccessible::Window);
}

}  // namespace

void InstalleRolesDesFenetres()
{
    static const bool installes = (QAccessible::installFactory(FenetreSimple), true);
    Q_UNUSED(installes);
}
