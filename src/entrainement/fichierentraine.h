// The progress file ENTRAINE.FIC: one line per card and question kind asked,
// "card;kind;box;due date" ("07;MOTS;3;2026-12-20"), lines ended by CR LF.
#pragma once

#include "planification.h"
#include "remplacementfichier.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <string_view>
#include <vector>

QString FichierEntrainement(const QString &dossierDocuments);  // + "ENTRAINE.FIC"

struct LectureEntrainement {
    Progres progres;
    // Lines that are not items (damaged, written by something else, or a
    // second line for an item): kept as they were, written back after the
    // items so that nothing of the user's file is lost.
    QList<QByteArray> etrangeres;
    bool illisible = false;  // the file exists but could not be read
    int erreur = 0;          // why (MessageEchecLecture words it)
};

// A missing file is an empty progress.
LectureEntrainement LitEntrainement(const QString &chemin);
QByteArray FormateEntrainement(const Progres &progres, const QList<QByteArray> &etrangeres = {});
// Items of one line; nothing for a line that is not one.
std::optional<std::pair<Element, Etape>> LigneEntrainement(std::string_view ligne);

// The pieces of a line that this file and the answer log share.
std::optional<QDate> DateIso(std::string_view texte);    // "2026-12-20"
std::optional<int> EntierCourt(std::string_view texte);  // 0..9999
// The fields between ';', one more than `maximum` at most (a sign of too many).
std::vector<std::string_view> Champs(std::string_view ligne, std::size_t maximum);
std::string_view SansBlancs(std::string_view s);

// Stores the progress through the one atomic replacement; says why it could
// not (MessageEchecEcriture words it).
ResultatEcriture EcritEntrainement(const QString &chemin, const Progres &progres,
                                   const QList<QByteArray> &etrangeres = {});

// What the user is told about the lines kept aside; empty when none.
QString MessageLignesEtrangeres(int nombre);
// What the user is told when the progress cannot be written, and why.
QString MessageProgresNonGarde(const QString &chemin, const ResultatEcriture &resultat);
// What the user is told when the progress file cannot be read, and why.
QString MessageProgresIllisible(const QString &chemin, int erreur);
