// Where the interpretation window puts its controls, in twips, from its
// inner height and width.
#pragma once

#include <QRect>

#include <array>

inline constexpr int kLargeurBouton = 1400;
inline constexpr int kHauteurBouton = 800;

struct DispositionInterpretation {
    // BExportWordpad, BExportWord, BImprimer, BQuitter, top to bottom.
    std::array<QRect, 4> boutons;
    QRect texte;  // RTBInterprete
};

DispositionInterpretation CalculeDisposition(int hauteur, int largeur);
