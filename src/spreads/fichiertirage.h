// The saved-spread file TIRAGE.FIC of a folder: reading its records, and
// every write to it, each done in one step under the folder's lock.
#pragma once

#include "remplacementfichier.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The spread file of a folder (ending with "/").
QString FichierTirage(const QString &dossier);
bool FichierTirageExiste(const QString &dossier);
// Every whole record of the file, in order; a partial record at the end is
// left out. Empty when the file cannot be read.
QStringList LitFichesTirage(const QString &chemin);
// True when the file ends with a partial record (its last record cut short).
bool FinDeFichierAbimee(const QString &chemin);
// Where a damaged file is kept, as it was, before it is first rewritten:
// "TIRAGE.FIC.bak", else the first free of ".bak.1" … ".bak.4", else the
// oldest of them, which the new copy replaces once it is whole.
inline constexpr int kCopiesDeFichierAbime = 5;
QString CopieDeFichierAbime(const QString &chemin);
// Every write of a spread file goes through here: the file becomes `octets`.
// A file with a damaged end is first copied to CopieDeFichierAbime; when that
// copy fails nothing is written. On failure the file is as it was.
ResultatEcriture RemplaceFichierTirage(const QString &chemin, const QByteArray &octets);
// The writes below hold the folder's lock (VerrouDossier) and re-read the
// file first, so that another copy of the program loses nothing.
// Writes the record after the last whole record (the file is created when
// missing). On failure the file is as it was.
ResultatEcriture AjouteFicheTirage(const QString &chemin, const QString &fiche);
// A new file holding the sample record; a file made meanwhile is kept.
ResultatEcriture CreeFichierTirage(const QString &chemin);

// Deletes the record reading `texte`, the one nearest to `position` (from 1)
// where the user saw it: the file is replaced, in one step, by the other
// records byte for byte. When no record is left the file is emptied; when
// none reads `texte`, nothing is written. Returns the records the file now
// holds.
struct ResultatSuppression {
    QByteArray gardees;            // the records the file holds, as stored
    bool fichierRemplace = false;  // false: the file is as it was
    bool ficheOtee = false;        // the record was found there and is gone
    ResultatEcriture ecriture;     // why it could not be written
};
ResultatSuppression SupprimeFicheTirage(const QString &chemin, int position, const QString &texte);
