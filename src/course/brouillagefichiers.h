// The authoring command that writes the scrambled ".Ryy" twins of the
// plain text files.
#pragma once

#include <QString>
#include <QStringList>

// The names a "|"-separated list holds ("a|b|" gives a and b).
QStringList NomsDeLaListe(const QString &liste);

// Where a chosen name is read and written in a folder: the file of that
// name (letter case aside), else the one in "Fichiers RTF/"; the twin is
// the name up to ".RTF" (any case) followed by ".Ryy", in the folder itself.
struct CheminsBrouillage {
    QString source;  // empty when neither file exists
    QString cible;
    QString sourceAttendue;  // the path reported when the source is missing
};
CheminsBrouillage CheminsPourBrouillage(const QString &dossier, const QString &nom);

// Converts the chosen files of `dossier` in order, with one scrambling state
// carried from file to file. Each key line left out is told in a message;
// a missing or unreadable source, or a twin that cannot be written, is told
// and skipped (an existing twin is then left as it was).
void BrouilleFichiersChoisis(const QString &dossier, const QStringList &noms);
