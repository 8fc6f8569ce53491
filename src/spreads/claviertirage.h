// The keyboard rules of the spread window: the Alt shortcuts of the
// commands and the moves of the mark on the deck.
#pragma once

#include <functional>
#include <optional>

// The command of an Alt+letter shortcut (Alt alone held); nothing otherwise.
std::optional<int> CommandeDuRaccourci(int touche, bool alt, bool autresModificateurs);

// The keyboard on the deck: the place the mark goes to from `place` for a
// key (the arrows within and across the two columns of eleven, Home and End,
// Page Up and Page Down to the top and bottom of the column), or `place`
// itself for any other key.
int PlaceApresTouche(int place, int touche);
// The first place from `place` on, going round the deck, that `prenable`
// accepts; 0 when none does.
int PlaceSuivante(int place, const std::function<bool(int)> &prenable);
