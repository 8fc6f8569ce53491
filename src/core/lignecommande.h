// What the start-up reads from the command line.
#pragma once

#include <QString>
#include <QStringList>

// The switch that shows the text-editing menu of the course window.
inline constexpr QLatin1String kOptionEditionTextes("/470");

// "STOP" anywhere, in any case.
bool DemandeModeTrace(const QString &ligneCommande);
// The number at its head, halves to even, clamped to 16 bits; 1 counts as 0.
qint16 NombreDeLaLigneCommande(const QString &ligneCommande);

// What a terminal user asks of either program with its first argument, as on
// any Linux command: the usage or the version, printed without a window.
enum class DemandeTerminal { Aucune, Aide, Version };
DemandeTerminal DemandeDuTerminal(const QStringList &arguments);
// "Velutil (Velarcane 2.5.1)", or "Velarcane 2.5.1" for the program itself.
QString LigneVersion(const QString &programme);
// Prints the usage or the version on the standard output when the first
// argument asks for one; true then, and the program ends there.
bool RepondAuTerminal(int argc, char *argv[], const QString &usage, const QString &programme);
