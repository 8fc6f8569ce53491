#include "lignecommande.h"

#include "nombres.h"

bool DemandeModeTrace(const QString &ligneCommande)
{
    return ligneCommande.toUpper().contains(QLatin1String("STOP"));
}

qint16 NombreDeLaLigneCommande(const QString &ligneCommande)
{
    // A number too large for 16 bits is clamped, which is never 14 or 15, so
    // it selects no special mode.
    const qint16 v = VersEntier16(NombreEnTete(ligneCommande));
    return v == 1 ? 0 : v;
}
