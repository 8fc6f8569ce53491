// A stored file far larger than any real one of its kind may be damaged or
// be another file, and reading it takes a while: the user is told first,
// then it is read under the busy cursor.
#pragma once

#include <QString>

struct TailleFichier {
    qint64 nombre = 0;   // what the file holds, counted in `unites`
    qint64 plafond = 0;  // more than any real file of its kind holds
    QString unites;      // "tirages", "octets"
    QString genre;       // "un fichier de tirages"
};

// The warning; empty for a file of an ordinary size.
QString MessageGrosFichier(const QString &fichier, const TailleFichier &taille);

// Tells the user when the file is oversized; true when told. The caller
// then reads it under a Sablier.
bool AvertitGrosFichier(const QString &fichier, const TailleFichier &taille, const QString &titre = {});
