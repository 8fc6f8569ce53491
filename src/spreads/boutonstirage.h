// The command buttons of the spread window: their captions, which are
// shown, which wait for a complete spread, where they stand and the theme
// an interpretation button hands on.
#pragma once

#include "casestirage.h"
#include "themetirage.h"

#include <QPointF>
#include <QSizeF>
#include <QString>

#include <optional>

inline constexpr int kNombreBoutons = 9;

// The command buttons 0..8.
enum Bouton {
    BoutonNouveau = 0,
    BoutonManuel = 1,
    BoutonQuitter = 2,
    BoutonEnregistrer = 3,
    BoutonImprimer = 4,
    BoutonSentiments = 5,
    BoutonTravail = 6,
    BoutonFinances = 7,
    BoutonInterpretation = 8,
};
// Caption, "&" before the letter of the shortcut; short forms when the
// screen class is 0.
QString LegendeBouton(int bouton, int classeEcran);
// Width factor of the ovals for a screen class (0.75, 0.9, 1.1, 1.2).
double FacteurLargeurBouton(int classeEcran);
// The three theme buttons belong to the cross only.
bool BoutonMontre(int bouton, SorteTirage sorte);
// Buttons 3..8 wait for a complete spread.
bool BoutonAttendLeTirageComplet(int bouton);
// The theme an interpretation command hands on: one of the three, or all
// three; nothing for the other buttons.
std::optional<ThemeTirage> ThemeDuBouton(int bouton);

// Top-left corner of the oval of a shown button of rank `rang` among the
// shown ones: 0..2 go down from the top, the others up from the bottom.
QPointF PositionBouton(int bouton, int rang, QSizeF ovale, double largeurInterieure, double hauteurFenetre);

// The message a command that needs a complete spread gives while it is not:
// two lines joined by a carriage return. Empty for the other buttons.
QString MessageTirageIncomplet(int bouton);
