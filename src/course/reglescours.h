// What the course window shows, remembers and prints, without a window.
#pragma once

#include <QString>

#include "modetexte.h"
#include "session.h"

#include <optional>
#include <vector>

inline constexpr int kNombreOnglets = 5;
inline constexpr int kOngletLecons = 2;
inline constexpr int kOngletExercices = 3;
inline constexpr int kOngletCorriges = 4;

// The course is on the cross spread for the cross, on the wheel otherwise.
SorteTirage SorteDuCours(SorteTirage sorte);

// "Le Tirage en Croix" or "Le Tarot Astrologique".
QString LegendeCours(SorteTirage sorte);
// The window's caption, " - " and the tab's title piece at that position.
QString TitreOnglet(const QString &legende, int onglet, int position);
// What a tab's page chooser chooses, as a screen reader says it: "Lame 7 sur
// 22", "Exercice 3 sur 6", "Corrigé 3 sur 6".
QString NomDuChoix(int onglet, int position, int total);
// "Sentiments", "Travail", "Finances" for themes 0, 1, 2.
QString NomTheme(int theme);
// What a whole tab printed at once is called in the print queue: "Le Tirage
// en Croix - Toutes les leçons".
QString TitreImprimeTout(const QString &legende, int onglet);

// Captions of MenFichier(0) and MenFichier(1); nothing for the second means
// it keeps its caption (it is hidden on that tab).
struct LegendesImpression {
    QString imprimer;
    std::optional<QString> imprimerTout;
};
LegendesImpression LegendesMenu(int onglet, int position);

// The last position shown on a tab for a spread kind, kept for the whole run
// in the session's PositionsCours (0 until the tab has been shown, and for
// a tab that does not exist, whose position is never kept).
qint16 PositionCours(const PositionsDuCours &positions, int onglet, SorteTirage sorte);
void NotePositionCours(PositionsDuCours &positions, int onglet, SorteTirage sorte, qint16 position);
// Where a tab opens: its remembered position, or 1 when that lies outside
// the tab's positions.
int PositionInitiale(const PositionsDuCours &positions, int onglet, SorteTirage sorte);

// One document of a print-all run, in printing order.
struct DocumentImpression {
    enum class Titre {
        Solvane,        // "SOLVANE - " and the window's caption
        Onglet,         // the tab's title
        OngletEtTheme,  // the tab's title, " - " and the theme's name
    };
    ModeTexte modeTexte = ModeTexte::Ecran;
    int position = 0;  // 0: the position the tab shows at that moment
    Titre titre = Titre::Onglet;
    int theme = -1;      // with OngletEtTheme
    bool image = false;  // the enlarged card's picture, when that window shows one
    bool operator==(const DocumentImpression &) const = default;
};
// What "print all" prints from a tab. The exercises and corrections are
// printed once each, whatever the spread.
std::vector<DocumentImpression> PlanImprimeTout(SorteTirage sorte, int onglet);
