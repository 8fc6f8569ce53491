#include "cartesfrequentes.h"

#include "basejournal.h"
#include "journalprogramme.h"
#include "planification.h"

#include <QFileInfo>

namespace {

std::set<qint16> CartesFrequentesDuJournal(QDate aujourdhui)
{
    // Opening a journal that does not exist would create it.
    const QString chemin = CheminJournal();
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

}  // namespace

std::function<std::set<qint16>(QDate)> &CartesFrequentes()
{
    static std::function<std::set<qint16>(QDate)> f = CartesFrequentesDuJournal;
    return f;
}
