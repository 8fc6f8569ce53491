// The 22 cards: numerals, names, picture files.
#pragma once

#include <QString>

#include <array>
#include <optional>

// One card of the catalogue: two fixed-width fields padded with spaces.
struct FicheLame {
    QString ChiffreRomain;  // 6 characters
    QString Nom;            // 18 characters
};

inline constexpr int kNombreLames = 22;
inline constexpr int kLargeurChiffreRomain = 6;
inline constexpr int kLargeurNom = 18;

// Cards 1 to 22 at indexes 1 to 22 (index 0 unused).
using Catalogue = std::array<FicheLame, kNombreLames + 1>;
const Catalogue &CatalogueLames();

// Fills the catalogue; the start-up calls it once.
void RemplitCatalogueLames();

// "I - Le Bateleur"; for card 22 " - Le Mat".
QString LibelleLame(qint16 n);
// "01 Le Bateleur".
QString TitreLame(qint16 n);
// Program folder + "BMP/TARO" + two digits + ".Bmp"; a number outside
// 1..22 is first set to 1, in the caller's variable too.
QString FichierImageLame(qint16 &n);
// Ordinary numeral of a house 1..12 ("IV", "IX"); empty otherwise.
QString ChiffreRomainMaison(int maison);
// The card a saved-spread token names (its trimmed numeral); the empty token
// is card 22. Nothing when no card has that numeral.
std::optional<qint16> LameDuJeton(const QString &jeton);
