#include "cartesfrequentes.h"

#include "basejournal.h"
#include "planification.h"

#include <QFileInfo>

std::set<qint16> CartesFrequentes(const QString &dossierDocuments, QDate aujourdhui)
{
    // Opening a journal that does not exist would create it.
    const QString chemin = CheminJournal(dossierDocuments);
    if (!QFileInfo(chemin).isFile())
        return {};
    BaseJournal base;
    if (!base.Ouvre(chemin))
        return {};
    std::set<qint16> r;
    for (const CompteCarte &c : base.CartesQuiReviennent(aujourdhui, kJoursFrequentes, kTiragesFrequentes))
        r.insert(c.carte);
    return r;
}
