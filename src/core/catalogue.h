// The 22 cards: numerals, names, picture files.
#pragma once

#include <QImage>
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

// "I - Le Bateleur"; for card 22, which has no numeral, "Le Mat".
QString LibelleLame(qint16 n);
// "01 Le Bateleur".
QString TitreLame(qint16 n);
// Program folder + "BMP/TARO" + two digits + ".Bmp"; a number outside
// 1..22 is first set to 1, in the caller's variable too.
QString FichierImageLame(const QString &dossierProgramme, qint16 &n);
// The twin drawn at twice the size beside a picture file, for screens of
// device pixel ratio 2 and for paper: "BMP/TARO07.Bmp" has "BMP/TARO07@2x.png".
// Empty when no such file is there.
QString FichierImageFine(const QString &chemin);
// The picture of a file as a screen of the given device pixel ratio shows it
// best: the twin (device pixel ratio 2) when the ratio is above 1 and the
// twin reads, else the file itself. Either way the picture covers the same
// device-independent size. Null when neither reads.
QImage LitImageLame(const QString &chemin, qreal ratio);
// The sharpest picture of a file, for paper.
inline QImage ImageLamePourPapier(const QString &chemin)
{
    return LitImageLame(chemin, 2);
}
// Ordinary numeral of a house 1..12 ("IV", "IX"); empty otherwise.
QString ChiffreRomainMaison(int maison);
// The card a saved-spread token names (its trimmed numeral); the empty token
// is card 22. Nothing when no card has that numeral.
std::optional<qint16> LameDuJeton(const QString &jeton);
