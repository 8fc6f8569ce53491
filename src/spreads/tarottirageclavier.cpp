// The keyboard in the spread window: the mark on the deck and the Alt
// shortcuts of the commands.
#include "tarottirage.h"

#include "casestirage.h"
#include "claviertirage.h"
#include "controles.h"
#include "tarottirageinterne.h"

#include <QKeyEvent>

void TarotTirage::MarqueLaPlace(int place, bool prendLeFocus)
{
    if (place < 1 || place > kNombrePlaces)
        return;
    // One stop for the whole deck in the Tab order: the marked place.
    for (int p = 1; p <= kNombrePlaces; ++p)
        LabImage1[I(p)]->setFocusPolicy(p == place ? Qt::StrongFocus : Qt::NoFocus);
    marque_ = place;
    if (prendLeFocus)
        LabImage1[I(place)]->setFocus(Qt::OtherFocusReason);
}

void TarotTirage::RemetLaMarque()
{
    // The mark goes back to the deck only when the keyboard was there.
    const bool surLePaquet = focusWidget() == LabImage1[I(marque_)];
    MarqueLaPlace(PlaceSuivante(1, [this](int p) { return !table_.PlacePrise(p); }), surLePaquet);
}

bool TarotTirage::ToucheSurLePaquet(int place, int touche)
{
    if (touche == Qt::Key_Return || touche == Qt::Key_Enter || touche == Qt::Key_Space) {
        // As a press of the mouse: one card too many is told, not taken for
        // the interpretation.
        if (table_.Complet()) {
            SignaleTirageComplet();
            return true;
        }
        ChoisitLaCarte(place);
        if (isVisible() && !table_.Complet() && table_.PlacePrise(place))
            MarqueLaPlace(PlaceSuivante(place, [this](int p) { return !table_.PlacePrise(p); }));
        return true;
    }
    switch (touche) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: MarqueLaPlace(PlaceApresTouche(place, touche)); return true;
    default: return false;
    }
}

void TarotTirage::keyPressEvent(QKeyEvent *evenement)
{
    // No Esc here: the window closes by its Quitter command.
    if (evenement->key() == Qt::Key_Escape) {
        evenement->accept();
        return;
    }
    if (!evenement->isAutoRepeat()) {
        // The command is that of the press (Alt held then), run on the key's
        // release, whichever of Alt and the letter is let go first.
        const Qt::KeyboardModifiers m = evenement->modifiers() & ~Qt::KeypadModifier;
        raccourciPresse_ = {};
        if (const auto commande = CommandeDuRaccourci(evenement->key(), m & Qt::AltModifier, m & ~Qt::AltModifier)) {
            raccourciPresse_ = {evenement->key(), *commande};
            evenement->accept();
            return;
        }
    }
    QDialog::keyPressEvent(evenement);
}

void TarotTirage::keyReleaseEvent(QKeyEvent *evenement)
{
    // Only a key pressed here: the release of a key whose press closed
    // another window (Alt+Q there) or ran a dialog (Alt+P) is not a command.
    if (!evenement->isAutoRepeat() && raccourciPresse_.touche != 0 && evenement->key() == raccourciPresse_.touche) {
        const int commande = raccourciPresse_.commande;
        raccourciPresse_ = {};
        evenement->accept();
        ExecuteCommande(commande);
        return;
    }
    QDialog::keyReleaseEvent(evenement);
}

void TarotTirage::changeEvent(QEvent *evenement)
{
    // A key held while another window takes over is forgotten.
    if (evenement->type() == QEvent::ActivationChange && !isActiveWindow())
        raccourciPresse_ = {};
    QDialog::changeEvent(evenement);
}
