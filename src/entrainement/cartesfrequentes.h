// The training's link with the reading journal: the cards that came up
// often in the user's readings lately.
#pragma once

#include <QDate>
#include <QString>

#include <set>

// The cards drawn in at least three of the readings of the last 30 days in
// the journal of that documents folder. Nothing when there is no journal yet
// or it cannot be read: the training goes on without it, and says nothing.
std::set<qint16> CartesFrequentes(const QString &dossierDocuments, QDate aujourdhui);
