// The shuffled deck and its shuffle.
#pragma once

#include <QtGlobal>

#include <array>
#include <functional>

struct Session;

// Shuffles the first n cards of the session's JeuMelange (22 in every call of
// the program) and clears ModeManuel of its TirageCourant. A draw without replacement: each draw takes a card at random
// from the ones left and the last card left fills its hole; the order of
// drawing is the new order of the deck.
void MelangeJeu(Session &session, qint16 n);

// The same with the random values given: `hasard` answers a value in [0, 1)
// for each draw. A value outside that range is brought back into it, so the
// result is a permutation whatever it answers.
void MelangeJeu(Session &session, qint16 n, const std::function<float()> &hasard);
