// The figures of the statistics view, as the journal counts them.
#pragma once

#include "entree.h"

#include <utility>
#include <vector>

struct CompteCarte {
    qint16 carte = 0;
    int nombre = 0;
};
struct ComptePosition {
    GenreEntree genre = GenreEntree::Croix;
    int position = 0;
    qint16 carte = 0;
    int nombre = 0;
};
struct Statistiques {
    int entrees = 0;
    std::vector<CompteCarte> plusTirees;  // most drawn first, then by card
    std::vector<CompteCarte> trenteJours;
    std::vector<CompteCarte> quatreVingtDixJours;
    std::vector<ComptePosition> parPosition;    // crosses and wheels, by kind, position, then most drawn
    std::vector<std::pair<Issue, int>> issues;  // follow-ups by outcome, every outcome listed
};
