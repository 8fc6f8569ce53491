// The kind of a spread, in memory. Its card count, 4 or 12, is what saved
// records, journal entries, section keys and text file names carry; the
// count is taken or given only there.
#pragma once

enum class SorteTirage {
    Aucune,  // none chosen yet
    Croix,   // the cross of 4 cards
    Roue,    // the astrological wheel of 12
};

// 4 for the cross, 12 for the wheel, 0 for none.
constexpr int CartesDuTirage(SorteTirage sorte)
{
    switch (sorte) {
    case SorteTirage::Croix: return 4;
    case SorteTirage::Roue: return 12;
    case SorteTirage::Aucune: break;
    }
    return 0;
}

// The kind a card count names: 4 the cross, 12 the wheel, any other none.
constexpr SorteTirage SorteDesCartes(int nombreDeCartes)
{
    return nombreDeCartes == 4 ? SorteTirage::Croix : nombreDeCartes == 12 ? SorteTirage::Roue : SorteTirage::Aucune;
}
