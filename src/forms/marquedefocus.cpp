/*
 * Draws the focus frame. InstalleMarqueDeFocus listens to the application's focus changes and
 * makes a MarqueDeFocus when a control that needs one takes the focus. Suit moves the frame into
 * that control's parent and watches the control's events. Place sets the frame to the control's
 * rectangle grown by the border width and lifts it above the control's siblings.
 */
#include "marquedefocus.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QApplication>
#include <QEvent>
#include <QPainter>

namespace {

constexpr int kEpaisseur = 2;

}  // namespace

MarqueDeFocus::MarqueDeFocus(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MarqueDeFocus"));
    // Clicks go through the frame to the control under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

bool MarqueDeFocus::AMarquer(const QWidget *w)
{
    return w && !w->isWindow() && w->parentWidget() &&
           (qobject_cast<const QAbstractScrollArea *>(w) || qobject_cast<const QAbstractSlider *>(w));
}

void MarqueDeFocus::Suit(QWidget *cible)
{
    // The old control is unhooked first, so its moves no longer place the frame.
    if (cible_)
        cible_->removeEventFilter(this);
    cible_ = AMarquer(cible) ? cible : nullptr;
    if (!cible_) {
        hide();
        return;
    }
    // Same parent, same coordinates: the control's geometry can be used as it is.
    setParent(cible_->parentWidget());
    cible_->installEventFilter(this);
    Place();
}

void MarqueDeFocus::Place()
{
    if (!cible_ || !cible_->isVisible()) {
        hide();
        return;
    }
    // A control at (10, 20) of 100×30 gives a frame at (8, 18) of 104×34.
    setGeometry(cible_->geometry().adjusted(-kEpaisseur, -kEpaisseur, kEpaisseur, kEpaisseur));
    show();
    raise();
    update();
}

bool MarqueDeFocus::eventFilter(QObject *objet, QEvent *evenement)
{
    if (objet == cible_) {
        switch (evenement->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        // ZOrderChange raises the frame again when the control is raised over it.
        case QEvent::ZOrderChange: Place(); break;
        default: break;
        }
    }
    return QWidget::eventFilter(objet, evenement);
}

void MarqueDeFocus::paintEvent(QPaintEvent *)
{
    QPainter peintre(this);
    QPen trait(palette().color(QPalette::Active, QPalette::Highlight), kEpaisseur);
    trait.setJoinStyle(Qt::MiterJoin);
    peintre.setPen(trait);
    // The pen is centred on the path, so an inset of half its width keeps both pixels of the line
    // inside the widget.
    peintre.drawRect(QRectF(rect()).adjusted(kEpaisseur / 2.0, kEpaisseur / 2.0, -kEpaisseur / 2.0, -kEpaisseur / 2.0));
}

void InstalleMarqueDeFocus()
{
    static bool installee = false;
    if (installee || !qApp)
        return;
    installee = true;
    // The mark lives in the window of the control it follows, and goes with
    // it: the next control gets a new one.
    static QPointer<MarqueDeFocus> marque;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget *, QWidget *maintenant) {
        // A QPointer, so the frame that went with its window reads as null here.
        if (!marque && MarqueDeFocus::AMarquer(maintenant))
            marque = new MarqueDeFocus;
        if (marque)
            marque->Suit(maintenant);
    });
}
