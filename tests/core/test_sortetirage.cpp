/*
 * Checks that CartesDuTirage and SorteDesCartes map the cross, the wheel and Aucune to 4, 12 and 0
 * cards and back, and that every other count gives Aucune.
 */
#include "sortetirage.h"

#include <gtest/gtest.h>

TEST(SorteTirage, CardCountsAtTheEdges)
{
    const std::pair<SorteTirage, int> cas[] = {
        {SorteTirage::Croix, 4}, {SorteTirage::Roue, 12}, {SorteTirage::Aucune, 0}};
    for (const auto &[sorte, cartes] : cas) {
        EXPECT_EQ(CartesDuTirage(sorte), cartes);
        EXPECT_EQ(SorteDesCartes(cartes), sorte) << cartes;
    }
    // A count read from a damaged record names no spread.
    for (const int cartes : {-4, 1, 5, 11, 13, 22})
        EXPECT_EQ(SorteDesCartes(cartes), SorteTirage::Aucune) << cartes;
}
