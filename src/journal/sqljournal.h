// How the journal's values go into its columns and come back, and how a
// filter becomes the conditions of a query: shared by the writes, the reads
// and the counts.
#pragma once

#include "entree.h"

#include <QSqlQuery>
#include <QVariant>

namespace sqljournal {

// "yyyy-MM-ddTHH:mm:ss", the form dates are stored and compared in.
QString Horodatage(const QDateTime &quand);
QDateTime LitHorodatage(const QString &texte);
// A text for a column that refuses NULL.
QVariant Valeur(const QString &texte);
// The cards of an entry as stored: "7,12,3,19".
QString CartesEnTexte(const std::vector<qint16> &cartes);
std::vector<qint16> CartesDuTexte(const QString &texte);
// The spread file's path as stored, so that one file has one name.
QString CheminNormal(const QString &chemin);

struct Conditions {
    QString sql;  // " AND ..." for each criterion, on the entries as `e`
    QVariantList valeurs;
};
Conditions ConditionsDe(const Filtre &filtre);

bool Prepare(QSqlQuery &q, const QString &sql, const QVariantList &valeurs = {});

}  // namespace sqljournal
