/*
 * Maps between the font families of RTF files and installed fonts. kJumelles pairs common font
 * names with a Liberation font of the same metrics. TrouveJumelle finds a pair by name, ignoring
 * case, and both FamillesPolice and FamilleDe consult it before falling back on the family.
 * IndiceStyle, FamilleDe and MotFamille convert among Famille, QFont::StyleHint and RTF family
 * words.
 */
#include "policesrtf.h"

#include <array>

namespace {

struct Jumelle {
    const char *nom;
    const char *installee;
    Famille famille;
};

// Metric twins: same widths, so lines break where the author saw them break.
constexpr std::array<Jumelle, 10> kJumelles = {{
    {"Arial", "Liberation Sans", Famille::SansSerif},
    {"Helvetica", "Liberation Sans", Famille::SansSerif},
    {"MS Sans Serif", "Liberation Sans", Famille::SansSerif},
    {"Microsoft Sans Serif", "Liberation Sans", Famille::SansSerif},
    {"Times New Roman", "Liberation Serif", Famille::Serif},
    {"Times", "Liberation Serif", Famille::Serif},
    {"MS Serif", "Liberation Serif", Famille::Serif},
    {"Courier New", "Liberation Mono", Famille::Chasse},
    {"Courier", "Liberation Mono", Famille::Chasse},
    {"Arial Narrow", "Liberation Sans Narrow", Famille::SansSerif},
}};

const Jumelle *TrouveJumelle(const QString &nom)
{
    // A linear scan with whole-name comparison, so "Arial Narrow" matches only its own entry and
    // never the one for "Arial".
    for (const Jumelle &j : kJumelles)
        if (nom.compare(QLatin1StringView(j.nom), Qt::CaseInsensitive) == 0)
            return &j;
    return nullptr;
}

QString ParFamille(Famille famille)
{
    switch (famille) {
    case Famille::SansSerif: return QStringLiteral("Liberation Sans");
    case Famille::Chasse: return QStringLiteral("Liberation Mono");
    // Serif also covers Inconnue, Script and Decorative. Symbole never reaches here from
    // FamillesPolice.
    default: return QStringLiteral("Liberation Serif");
    }
}

}  // namespace

QStringList FamillesPolice(const QString &nom, Famille famille)
{
    QStringList familles{nom};
    // Example: "arial" with Famille::Serif gives {"arial", "Liberation Sans"}, because the twin
    // wins over the family. A Symbole font with no twin keeps only its own name.
    if (const Jumelle *j = TrouveJumelle(nom))
        familles.append(QLatin1StringView(j->installee));
    else if (famille != Famille::Symbole)
        familles.append(ParFamille(famille));
    return familles;
}

QFont::StyleHint IndiceStyle(Famille famille)
{
    switch (famille) {
    case Famille::Serif: return QFont::Serif;
    case Famille::SansSerif: return QFont::SansSerif;
    case Famille::Chasse: return QFont::Monospace;
    case Famille::Script: return QFont::Cursive;
    case Famille::Decorative: return QFont::Decorative;
    default: return QFont::AnyStyle;
    }
}

Famille FamilleDe(const QString &nom, QFont::StyleHint indice)
{
    if (const Jumelle *j = TrouveJumelle(nom))
        return j->famille;
    // Monospace and TypeWriter both give Chasse, which IndiceStyle turns back into Monospace.
    switch (indice) {
    case QFont::Serif: return Famille::Serif;
    case QFont::SansSerif: return Famille::SansSerif;
    case QFont::Monospace:
    case QFont::TypeWriter: return Famille::Chasse;
    case QFont::Cursive: return Famille::Script;
    case QFont::Decorative: return Famille::Decorative;
    default: return Famille::Inconnue;
    }
}

const char *MotFamille(Famille famille)
{
    switch (famille) {
    case Famille::Serif: return "froman";
    case Famille::SansSerif: return "fswiss";
    case Famille::Chasse: return "fmodern";
    case Famille::Script: return "fscript";
    case Famille::Decorative: return "fdecor";
    case Famille::Symbole: return "ftech";
    default: return "fnil";
    }
}
