// Entries made from the spread file's records and from the spread window.
#pragma once

#include "entree.h"

#include <QByteArray>
#include <QString>

struct Tirage;

// A record of TIRAGE.FIC (its 128 bytes as stored), as an entry of unknown
// date: its name, kind and cards as the spread window would read them; a
// token that names no card gives no card (0) in its position.
Entree EntreeDeFiche(const QByteArray &fiche, const QString &chemin);

// The spread just saved as `fiche` in `chemin`, at `quand`, with the theme of
// the interpretation shown for it, if any.
Entree EntreeDuTirage(const Tirage &tirage, const QByteArray &fiche, const QString &chemin, const QDateTime &quand);
