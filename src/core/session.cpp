/*
 * Builds the unshuffled deck, with cards 1 to 22 in place order.
 */
#include "session.h"

std::array<qint16, 22> JeuDansLOrdre()
{
    std::array<qint16, 22> jeu{};
    for (std::size_t i = 0; i < jeu.size(); ++i)
        jeu[i] = static_cast<qint16>(i + 1);
    return jeu;
}
