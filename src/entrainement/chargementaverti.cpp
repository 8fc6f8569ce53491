/*
 * Reads the progress file and answer log of the documents folder through ChargeEntrainement.
 * Before that, when `averti` is still false, it warns through AvertitGrosFichier about either
 * file's size.
 */
#include "chargementaverti.h"

#include "feuilles.h"
#include "fichierentraine.h"
#include "grosfichier.h"

#include <QFileInfo>

ChargementEntrainement ChargeEntrainementAverti(const QString &dossierDocuments, double retention, bool &averti)
{
    const QString fichier = FichierEntrainement(dossierDocuments);
    const QString registre = FichierRegistre(dossierDocuments);
    // The flag is set before the warnings, so they come once per flag whatever they lead to.
    if (!averti) {
        averti = true;
        AvertitGrosFichier(fichier, {QFileInfo(fichier).size(), kOctetsPourUnGrosFichierEntrainement,
                                     QStringLiteral("octets"), QStringLiteral("un fichier de progrès")});
        AvertitGrosFichier(registre, {QFileInfo(registre).size(), kOctetsPourUnGrosRegistreEntrainement,
                                      QStringLiteral("octets"), QStringLiteral("un journal de réponses")});
    }
    // The busy cursor is held only during the reading, after the warnings.
    const Sablier sablier;
    return ChargeEntrainement(fichier, registre, retention);
}
