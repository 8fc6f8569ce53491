// What the start-up reads from the command line.
#pragma once

#include <QString>

// "STOP" anywhere, in any case.
bool DemandeModeTrace(const QString &ligneCommande);
// The number at its head, halves to even, clamped to 16 bits; 1 counts as 0.
qint16 NombreDeLaLigneCommande(const QString &ligneCommande);
