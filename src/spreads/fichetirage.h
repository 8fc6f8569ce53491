// The saved-spread file TIRAGE.FIC: 128-byte Windows-1252 records (name on
// 50 bytes, then one card token per drawn card), the folder memory Rep.Dat,
// and the values the spread window and the file window hand each other.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "remplacementfichier.h"

#include <array>
#include <optional>
#include <vector>

inline constexpr int kLongueurFiche = 128;
inline constexpr int kLongueurNomFiche = 50;

// What the windows hand each other around the file window.
struct EchangeFichier {
    QString FicheChoisie;       // the record chosen for opening (128 characters), or ""
    QString FicheAEnregistrer;  // the record to append in save mode, or ""
    bool ModeEnregistrement = false;
};
EchangeFichier &EchangeTirage();

// Windows-1252 at the edge of the file: one character per byte both ways.
// A character the code page cannot hold becomes "?" and sets `perte`.
QString DepuisWindows1252(QByteArrayView octets);
QByteArray VersWindows1252(const QString &texte, bool *perte = nullptr);
// A name the user typed, as the file can hold it ("?" for what it cannot).
QString NomEnregistrable(const QString &nom, bool *remplace = nullptr);

// A card's token: its numeral followed by "-" ("VII-"; "-" alone for Le Mat).
// An empty slot gives "?-", which reads back as no card, so the record keeps
// its count of cards.
QString JetonDeCarte(qint16 carte);
// The record: the name padded or cut to 50, then the tokens of the first
// `nombre` slots, the whole padded or cut to 128.
QString ConstruitFiche(const QString &nom, const std::array<qint16, 12> &cases, int nombre);
// The sample record a new file starts with.
QString FicheExemple();

// The number of cards of a record: its "-" from the 51st character on.
int NombreDeCartesDeFiche(const QString &fiche);
// The name: the first 50 characters, trimmed.
QString NomDeFiche(const QString &fiche);
// The record as a list or a question shows it: the name's column, a space so
// that a full-length name never runs into its cards, then the cards, without
// the trailing padding.
QString FicheMontree(const QString &fiche);
// The cards, one per token in order; nothing for a token that names no card.
std::vector<std::optional<qint16>> CartesDeFiche(const QString &fiche);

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
// The whole records of a file's bytes, as text, and their number.
QStringList FichesDe(const QByteArray &octets);
qsizetype NombreDeFiches(const QByteArray &octets);
// Whether the records `apres` are the records `avant` less the one at `rang`
// (from 0), byte for byte.
bool FichesSauf(const QByteArray &avant, qsizetype rang, const QByteArray &apres);

// The folder the file window starts in: the line Rep.Dat holds in the
// documents folder when it names a folder that exists, else the documents
// folder. Always ends with "/".
QString DossierMemorise();
// Remembers the folder in Rep.Dat. A folder that Windows-1252 cannot write
// is not remembered (EILSEQ), rather than stored wrong.
ResultatEcriture MemoriseDossier(const QString &dossier);
