/*
 * Holds back held keys that would run commands. FiltreTouchesTenues sits on the application and
 * sees every press, release and shortcut override. It decides whether a press is a repeat. It then
 * asks RepetitionPermise, giving it whether the focused widget's text can be edited
 * (TexteModifiable). A repeat that may not act is accepted and stopped.
 */
#include "touchestenues.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

bool TexteModifiable(const QWidget *w)
{
    if (const auto *ligne = qobject_cast<const QLineEdit *>(w))
        return !ligne->isReadOnly();
    if (const auto *texte = qobject_cast<const QTextEdit *>(w))
        return !texte->isReadOnly();
    if (const auto *texte = qobject_cast<const QPlainTextEdit *>(w))
        return !texte->isReadOnly();
    if (const auto *liste = qobject_cast<const QComboBox *>(w))
        return liste->isEditable();
    // A spin box counts as editable text even when it is read-only.
    return qobject_cast<const QAbstractSpinBox *>(w) != nullptr;
}

}  // namespace

bool RepetitionPermise(int touche, Qt::KeyboardModifiers modificateurs, bool dansUnTexteModifiable)
{
    const bool alt = modificateurs & Qt::AltModifier;
    // Meta is taken as Ctrl.
    const bool ctrl = modificateurs & (Qt::ControlModifier | Qt::MetaModifier);
    switch (touche) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End: return !alt;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return !alt && !ctrl;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: return false;
    default: break;
    }
    // Qt numbers F1 to F35 in one run, so a range test covers them all.
    if (touche >= Qt::Key_F1 && touche <= Qt::Key_F35)
        return false;
    if (!dansUnTexteModifiable || alt)
        return false;
    // Held Ctrl+Backspace in a line edit repeats, held Ctrl+A does not.
    if (ctrl)
        return touche == Qt::Key_Backspace || touche == Qt::Key_Delete;
    return true;
}

bool FiltreTouchesTenues::eventFilter(QObject *objet, QEvent *evenement)
{
    const QEvent::Type genre = evenement->type();
    if (genre != QEvent::KeyPress && genre != QEvent::KeyRelease && genre != QEvent::ShortcutOverride)
        return QObject::eventFilter(objet, evenement);
    auto *touche = static_cast<QKeyEvent *>(evenement);
    if (genre == QEvent::KeyRelease) {
        // The release is only noted, never stopped, so the press that follows can be matched
        // against it.
        codeRelache_ = touche->nativeScanCode();
        instantRelache_ = touche->timestamp();
        return false;
    }
    // A press of scan code 38 at instant 1000, right after a release of code 38 at 1000, is a
    // repeat even without the auto-repeat flag. A zero timestamp or no release noted yet never
    // matches.
    const bool repetition =
        touche->isAutoRepeat() || (touche->timestamp() != 0 && codeRelache_ != 0 &&
                                   touche->nativeScanCode() == codeRelache_ && touche->timestamp() == instantRelache_);
    // The keypad flag is dropped, so the keypad's arrows and Enter count like the main ones.
    if (!repetition || RepetitionPermise(touche->key(), touche->modifiers() & ~Qt::KeypadModifier,
                                         TexteModifiable(QApplication::focusWidget())))
        return false;
    // Accepted, a shortcut override keeps the key from every shortcut, the
    // mnemonics of the toolkit's dialogs included.
    touche->accept();
    // Returning true keeps the press from every window and shortcut.
    return true;
}

void InstalleFiltreTouchesTenues()
{
    // Only the first call with an application installs the filter; the application owns it.
    static FiltreTouchesTenues *filtre = nullptr;
    if (filtre || !qApp)
        return;
    filtre = new FiltreTouchesTenues(qApp);
    qApp->installEventFilter(filtre);
}
