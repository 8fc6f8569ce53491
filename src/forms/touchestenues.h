// Held keys: a command runs once however long its key is held, and the
// repeats of a key whose press closed one window do nothing in the next.
#pragma once

#include <QObject>

// Whether the auto-repeat of a key may act. Moving (arrows, pages, Home,
// End, Tab) repeats everywhere, typing and erasing in a text that can be
// edited; a command never does: Enter, Esc, the function keys, Alt or Ctrl
// with a key, and outside a text Space or any character.
bool RepetitionPermise(int touche, Qt::KeyboardModifiers modificateurs, bool dansUnTexteModifiable);

// The application-wide filter that holds back the repeats of commands, in
// every window at once, dialogs of the toolkit included.
class FiltreTouchesTenues : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    // The X server repeats a held key as a release and a press of one
    // instant. The toolkit tells them apart by looking for the press when the
    // release arrives; read before the press has come, the release passes for
    // a real one and the press for a new one. The press's instant gives it
    // away.
    quint32 codeRelache_ = 0;
    quint64 instantRelache_ = 0;
};

// Installs the filter on the running application, once.
void InstalleFiltreTouchesTenues();
