// The state the RTF reader keeps per group: character and paragraph
// properties, the destination the group's text goes to, and the fonts it
// names. Internal to the reader.
#pragma once

#include "policesrtf.h"

#include <QList>
#include <QString>
#include <QTextOption>

#include <algorithm>

namespace rtf::lecture {

// Deeper groups are still counted, so that braces stay balanced, but share
// the state of the deepest kept group: the stack never grows past this.
constexpr int kProfondeurMax = 256;
constexpr int kTabulationsMax = 64;
constexpr int kColonnesMax = 64;
// Rows made ahead of the text at most: a count gone wrong costs little.
constexpr int kRangeesMax = 1 << 16;
constexpr int kTwipsParPixel = 15;  // layout pixels are 1/96 inch

enum class Destination : unsigned char {
    Texte,
    Ignoree,
    Polices,
    Couleurs,
    Image,
    Upr,  // ignored, except its \ud group
};

// The text of a font whose charset is Symbol: only the bullet matters here.
constexpr int kCodePageSymbole = 2;

struct Caractere {
    int police = -1;  // -1: the default font
    int demiPoints = 24;
    int couleur = 0;
    int fond = 0;
    bool gras = false;
    bool italique = false;
    bool souligne = false;
    bool barre = false;
    bool cache = false;
    bool majuscules = false;
    unsigned char position = 0;  // 0 normal, 1 exponent, 2 index
    bool operator==(const Caractere &) const = default;
};

struct Tabulation {
    int position = 0;  // twips from the left margin of the text
    QTextOption::TabType type = QTextOption::LeftTab;
    bool operator==(const Tabulation &) const = default;
};

struct Paragraphe {
    unsigned char alignement = 0;  // 0 left, 1 centre, 2 right, 3 justified
    int gauche = 0;
    int droite = 0;
    int retrait = 0;
    int avant = 0;
    int apres = 0;
    int interligne = 0;
    bool multiple = false;
    bool dansTableau = false;
    bool sautAvant = false;
    bool gardeAvecSuivant = false;
    QTextOption::TabType typeTab = QTextOption::LeftTab;
    QList<Tabulation> tabulations;
    bool operator==(const Paragraphe &) const = default;
};

struct Groupe {
    Caractere car;
    Paragraphe para;
    Destination destination = Destination::Texte;
    unsigned char uc = 1;
};

struct Police {
    QString nom;
    Famille famille = Famille::Inconnue;
    int codePage = 1252;
};

enum class TypeImage : unsigned char { Aucune, Png, Jpeg };

inline int Borne(long long v, int bas, int haut)
{
    return static_cast<int>(std::clamp<long long>(v, bas, haut));
}

}  // namespace rtf::lecture
