// The shuffled deck and its shuffle.
#pragma once

#include <QtGlobal>

#include <array>
#include <functional>

// The shuffled deck, kept beside the card catalogue: deck[i - 1] is the card
// at place i. The spread window copies it into TirageCourant().Jeu.
std::array<qint16, 22> &JeuMelange();

// Shuffles the first n cards (22 in every call of the program) and clears
// ModeManuel. A draw without replacement: each draw takes a card at random
// from the ones left and the last card left fills its hole; the order of
// drawing is the new order of the deck.
void MelangeJeu(qint16 n);

// The same with the random values given: `hasard` answers a value in [0, 1)
// for each draw. A value outside that range is brought back into it, so the
// result is a permutation whatever it answers.
void MelangeJeu(qint16 n, const std::function<float()> &hasard);
