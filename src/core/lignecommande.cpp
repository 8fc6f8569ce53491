/*
 * Reads the start-up switches from the command line. It also answers the terminal requests --help
 * and --version, before any window exists.
 */
#include "lignecommande.h"

#include "nombres.h"
#include "versionvelarcane.h"

#include <cstdio>

bool DemandeModeTrace(const QString &ligneCommande)
{
    return ligneCommande.toUpper().contains(QLatin1String("STOP"));
}

qint16 NombreDeLaLigneCommande(const QString &ligneCommande)
{
    // A number too large for 16 bits is clamped, which is never 14 or 15, so
    // it selects no special mode.
    const qint16 v = VersEntier16(NombreEnTete(ligneCommande));
    // Mapping 1 to 0 makes a command line holding 1 behave like one holding no number.
    return v == 1 ? 0 : v;
}

DemandeTerminal DemandeDuTerminal(const QStringList &arguments)
{
    if (arguments.isEmpty())
        return DemandeTerminal::Aucune;
    const QString &premier = arguments.first();
    if (premier == QLatin1String("--help") || premier == QLatin1String("-h"))
        return DemandeTerminal::Aide;
    if (premier == QLatin1String("--version") || premier == QLatin1String("-V"))
        return DemandeTerminal::Version;
    return DemandeTerminal::Aucune;
}

QString LigneVersion(const QString &programme)
{
    const QString version = QStringLiteral("Velarcane ") + QLatin1String(kVersionVelarcane);
    return programme == QLatin1String("Velarcane") ? version : programme + QStringLiteral(" (") + version + u')';
}

bool RepondAuTerminal(int argc, char *argv[], const QString &usage, const QString &programme)
{
    // Only argv[1] is examined, converted from the local encoding. Nothing is printed and false is
    // returned when there is no argument or an unrecognised one.
    const DemandeTerminal demande =
        argc > 1 ? DemandeDuTerminal({QString::fromLocal8Bit(argv[1])}) : DemandeTerminal::Aucune;
    if (demande == DemandeTerminal::Aucune)
        return false;
    // The usage text is printed exactly as given; the version line gets a newline added.
    const QString texte = demande == DemandeTerminal::Aide ? usage : LigneVersion(programme) + u'\n';
    std::fputs(texte.toLocal8Bit().constData(), stdout);
    return true;
}
