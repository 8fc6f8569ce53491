#include "rolesaccessibles.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>

namespace {

const char *const kProprieteImage = "velarcaneMontreCommeImage";

// The picture a window paints, as the one thing inside it. It belongs to
// no widget of its own: the window's interface owns it.
class ImagePeinte : public QAccessibleInterface {
public:
    explicit ImagePeinte(QWidget *fenetre) : fenetre_(fenetre) {}
    bool isValid() const override { return fenetre_; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return fenetre_ ? fenetre_->windowHandle() : nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(fenetre_.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        if (!fenetre_)
            return {};
        if (t == QAccessible::Name)
            return fenetre_->windowTitle();
        if (t == QAccessible::Description)
            return fenetre_->accessibleDescription();
        return {};
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        return fenetre_ ? QRect(fenetre_->mapToGlobal(QPoint(0, 0)), fenetre_->size()) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::Graphic; }
    QAccessible::State state() const override
    {
        QAccessible::State etat;
        etat.invisible = !fenetre_ || !fenetre_->isVisible();
        return etat;
    }

private:
    QPointer<QWidget> fenetre_;
};

// A window; one that only paints a picture holds that picture. Asked at
// each call: the interface is made as soon as the window is, before the
// window says what it shows.
class FenetreAccessible : public QAccessibleWidget {
public:
    explicit FenetreAccessible(QWidget *fenetre) : QAccessibleWidget(fenetre, QAccessible::Window) {}
    ~FenetreAccessible() override
    {
        if (image_)
            QAccessible::deleteAccessibleInterface(image_);
    }
    int childCount() const override { return EstUneImage() ? 1 : QAccessibleWidget::childCount(); }
    QAccessibleInterface *child(int rang) const override
    {
        if (!EstUneImage())
            return QAccessibleWidget::child(rang);
        return rang == 0 ? Image() : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *enfant) const override
    {
        if (!EstUneImage())
            return QAccessibleWidget::indexOfChild(enfant);
        return enfant == Image() ? 0 : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        if (!EstUneImage())
            return QAccessibleWidget::childAt(x, y);
        return rect().contains(x, y) ? Image() : nullptr;
    }

private:
    bool EstUneImage() const { return widget()->property(kProprieteImage).toBool(); }
    QAccessibleInterface *Image() const
    {
        if (!image_)
            image_ = QAccessible::registerAccessibleInterface(new ImagePeinte(widget()));
        return QAccessible::accessibleInterface(image_);
    }
    mutable QAccessible::Id image_ = 0;
};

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
    return new FenetreAccessible(w);
}

}  // namespace

void InstalleRolesDesFenetres()
{
    static const bool installes = (QAccessible::installFactory(FenetreSimple), true);
    Q_UNUSED(installes);
}

void MontreCommeImage(QWidget *fenetre)
{
    fenetre->setProperty(kProprieteImage, true);
}
