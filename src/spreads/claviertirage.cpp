/*
 * Maps the keys of the spread window to commands and to moves of the mark on the deck of 22
 * places, laid out as two columns of eleven (1 to 11 on the left, 12 to 22 on the right). The
 * functions keep no state; the window passes in the place the mark is on and gets back a place
 * number or a command.
 */
#include "claviertirage.h"

#include "boutonstirage.h"
#include "casestirage.h"

#include <Qt>

#include <algorithm>

std::optional<int> CommandeDuRaccourci(int touche, bool alt, bool autresModificateurs)
{
    // Alt must be held alone: with Alt+Ctrl or Alt+Shift, no shortcut is taken.
    if (!alt || autresModificateurs)
        return std::nullopt;
    switch (touche) {
    case Qt::Key_S: return BoutonSentiments;
    case Qt::Key_T: return BoutonTravail;
    case Qt::Key_F: return BoutonFinances;
    case Qt::Key_I: return BoutonInterpretation;
    case Qt::Key_N: return BoutonNouveau;
    case Qt::Key_Q: return BoutonQuitter;
    case Qt::Key_M: return BoutonManuel;
    case Qt::Key_E: return BoutonEnregistrer;
    case Qt::Key_P: return BoutonImprimer;
    default: return std::nullopt;
    }
}

int PlaceApresTouche(int place, int touche)
{
    if (place < 1 || place > kNombrePlaces)
        return 1;
    // With 22 places there are eleven rows. Place 16 gives colonne 1 and rang 4; Left then gives
    // place 5, and Up from 12 is clamped to row 0 and stays on 12.
    constexpr int kRangees = kNombrePlaces / 2;
    const int colonne = (place - 1) / kRangees;
    const int rang = (place - 1) % kRangees;
    // Builds a place number from a column and a row. The row is clamped, so the mark stops at the
    // top or bottom of its column instead of wrapping round.
    auto a = [&](int c, int r) { return c * kRangees + std::clamp(r, 0, kRangees - 1) + 1; };
    switch (touche) {
    case Qt::Key_Up: return a(colonne, rang - 1);
    case Qt::Key_Down: return a(colonne, rang + 1);
    case Qt::Key_Left: return a(0, rang);
    case Qt::Key_Right: return a(1, rang);
    case Qt::Key_PageUp: return a(colonne, 0);
    case Qt::Key_PageDown: return a(colonne, kRangees - 1);
    case Qt::Key_Home: return 1;
    case Qt::Key_End: return kNombrePlaces;
    default: return place;
    }
}

int PlaceSuivante(int place, const std::function<bool(int)> &prenable)
{
    const int depart = place >= 1 && place <= kNombrePlaces ? place : 1;
    for (int k = 0; k < kNombrePlaces; ++k) {
        // Starts at the given place itself (k = 0) and wraps past 22: from 21 it tries 21, 22, 1,
        // 2 and so on, so every place is tried once.
        const int p = (depart - 1 + k) % kNombrePlaces + 1;
        if (prenable(p))
            return p;
    }
    return 0;
}
