// The progress file ENTRAINE.FIC: one line per card and question kind asked,
// "card;kind;box;due date" ("07;MOTS;3;2026-12-20"), lines ended by CR LF.
#pragma once

#include "leitner.h"
#include "remplacementfichier.h"

#include <QByteArray>
#include <QList>
#include <QString>

QString FichierEntrainement();  // DossierDocuments + "ENTRAINE.FIC"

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
std::optional<std::pair<Element, Etape>> LigneEntrainement(const QByteArray &ligne);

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
