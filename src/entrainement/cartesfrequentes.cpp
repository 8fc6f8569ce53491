/*
 * Gathers the card numbers that the existing journal's CartesQuiReviennent returns for
 * kJoursFrequentes and kTiragesFrequentes, or an empty set when the journal does not open.
 */
#include "cartesfrequentes.h"

#include "basejournal.h"
#include "planification.h"

std::set<qint16> CartesFrequentes(const QString &dossierDocuments, QDate aujourdhui)
{
    BaseJournal base;
    if (!base.OuvreExistante(CheminJournal(dossierDocuments)))
        return {};
    std::set<qint16> r;
    for (const CompteCarte &c : base.CartesQuiReviennent(aujourdhui, kJoursFrequentes, kTiragesFrequentes))
        r.insert(c.carte);
    return r;
}
