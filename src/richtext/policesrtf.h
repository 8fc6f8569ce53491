// Fonts named in RTF files and the installed fonts that stand in for them.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

enum class Famille { Inconnue, Serif, SansSerif, Chasse, Script, Decorative, Symbole };

// The families to ask for, best first: the font as named, then the
// installed font with the same metrics (Arial → Liberation Sans, …), then a
// font of the same kind.
QStringList FamillesPolice(const QString &nom, Famille famille);
QFont::StyleHint IndiceStyle(Famille famille);

// The RTF family of a font, from what a document knows of it.
Famille FamilleDe(const QString &nom, QFont::StyleHint indice);
// "froman", "fswiss", …
const char *MotFamille(Famille famille);
