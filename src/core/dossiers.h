// The program's folders and the file helpers the windows share.
#pragma once

#include <QString>

#include "remplacementfichier.h"
#include <string_view>

struct Session;

// DossierProgramme: the program's own, or the folder the command line names.
void EtablitDossierProgramme(Session &session);
// Documents, work and user-data folders (created), and the registered
// programs (WordPad, Word and the PDF reader).
void DecouvreDossiers(Session &session);
// The path the registry gives a program ("WinWord.exe"...), or the Linux
// program that stands in for it; empty when there is none. The session's
// system folders stand for the variables the path may hold.
QString CheminProgrammeInscrit(const Session &session, const char *programme);
// Looks again for the word processors not found yet, so that one installed
// while the program runs is used without a restart.
void RechercheTraitementsTexteManquants(Session &session);

// The temporary text file that the lesson and course windows load,
// "Temp.RTF" in the work folder.
QString FichierTexteTemporaire(const QString &dossierTravail);
// Writes the temporary text file afresh with these bytes. False when it
// cannot be written.
[[nodiscard]] bool EcritTexteTemporaire(const QString &chemin, std::string_view octets);

// Trims the path and makes it end with "/" (empty stays empty).
QString AjouteBarre(QString &chemin);
QString AjouteBarre(const QString &chemin);
// Creates every missing folder along the path; always true.
bool CreeDossier(const QString &chemin);
// How many ordinary files match the pattern (wildcards allowed); minus an
// error number when the search fails.
qint16 CompteFichiers(QString motif);
// Byte position (from 1) of a field in a file of fixed-length records.
qint32 PositionEnregistrement(qint16 numero, qint16 longueur, qint16 decalage);
// Replaces every occurrence of `cherche` (exact case).
void RemplaceTout(QString &texte, const QString &cherche, const QString &remplace);
QString LitValeurRegistre(const QString &racine, const QString &cle, const QString &valeur);
// Moves a file by copying; the target is replaced whole (or stays as it
// was), and the source is removed only after that. On failure nothing is
// lost.
[[nodiscard]] ResultatEcriture DeplaceFichier(const QString &source, const QString &cible);

// The folder named on a command line: from the first "/" that starts a word
// (other than "/470") to the end. Empty when there is none.
QString DossierDeLaLigneCommande(const QString &ligneCommande);
