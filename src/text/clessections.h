// Which sections of which text file each display asks for. The windows build
// their documents from these lists, and the tests check the shipped files
// against them.
#pragma once

#include "modetexte.h"

#include <array>
#include <string>
#include <vector>

namespace fichiers {
inline constexpr const char *kLecons = "TarLecon.RTF";
inline constexpr const char *kIntro = "TarIntro.RTF";
inline constexpr const char *kCroix = "Tar04Txt.Rtf";
inline constexpr const char *kRoue = "Tar12Txt.Rtf";
inline constexpr const char *kExercicesCroix = "Tar04Ex.Rtf";
inline constexpr const char *kExercicesRoue = "Tar12Ex.Rtf";
}  // namespace fichiers

struct EntreeSection {
    std::string fichier;  // without folder
    std::string cle;
    bool operator==(const EntreeSection &) const = default;
};

// "01".."22": a number on at least two digits.
std::string DeuxChiffres(int n);

// Main window: the lesson of a card, or the small course's introduction.
std::string CleLecon(int carte, ModeTexte mode);

// A cross interpretation for one theme ("SEN", "TRA", "FIN") or, with an
// empty theme, all three. `cases` holds positions 1..4 and the synthesis;
// an empty slot (0) adds nothing and is reported in `casesVides`.
std::vector<EntreeSection> ClesInterpretationCroix(const std::array<int, 5> &cases, const std::string &theme,
                                                   std::vector<int> *casesVides = nullptr);
// A wheel interpretation: houses 1..12.
std::vector<EntreeSection> ClesInterpretationRoue(const std::array<int, 12> &cases,
                                                  std::vector<int> *casesVides = nullptr);

// The course window's lesson tab: the pieces of card `carte` for a spread of
// `nombreDeCartes` (4 or 12) in text mode `mode`. A piece with an empty key
// is the literal line "\par " written between sections.
std::vector<EntreeSection> ClesCoursLecon(int nombreDeCartes, ModeTexte mode, int carte);

// The single section of the course's other tabs (0, 1, 3, 4) at a position.
EntreeSection CleCoursOnglet(int nombreDeCartes, int onglet, int position);

// Number of positions of a course tab.
int PositionsOnglet(int nombreDeCartes, int onglet);
