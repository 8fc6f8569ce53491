// A visible focus mark on the controls whose style draws none: text boxes,
// lists and scroll bars show a frame in the highlight colour while they have
// the keyboard.
#pragma once

#include <QPointer>
#include <QWidget>

// The frame itself, laid over the focused control in its parent.
class MarqueDeFocus : public QWidget {
    Q_OBJECT
public:
    explicit MarqueDeFocus(QWidget *parent = nullptr);

    // Follows `cible` (nothing: hides).
    void Suit(QWidget *cible);
    QWidget *Cible() const { return cible_; }

    // Whether a control needs the mark: its style shows the focus on its own
    // for buttons, check boxes and line edits, not for these.
    static bool AMarquer(const QWidget *w);

protected:
    void paintEvent(QPaintEvent *) override;
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    void Place();
    QPointer<QWidget> cible_;
};

// Marks the focused control of every window of the application, once.
void InstalleMarqueDeFocus();
