/*
 * Counts the figures of the statistics view for the entries a filter keeps, and finds the cards
 * that come back over recent days. Compte reads the kept entries in a single pass. It tallies each
 * card over all time, over the last 30 days and over the last 90 days, and by position for crosses
 * and wheels, then ranks each tally. A second query, under the same filter conditions, counts
 * follow-ups by outcome. Both methods return empty results when the base is not open.
 */
#include "basejournal.h"

#include "catalogue.h"
#include "sqljournal.h"

#include <QSqlError>
#include <QSqlQuery>

#include <array>
#include <map>
#include <tuple>

using namespace sqljournal;

namespace {

// Each row is read as a card number and its count, in the order the query gives.
std::vector<CompteCarte> LitComptes(QSqlQuery &q)
{
    std::vector<CompteCarte> r;
    while (q.next())
        r.push_back({static_cast<qint16>(q.value(0).toInt()), q.value(1).toInt()});
    return r;
}

}  // namespace

Statistiques BaseJournal::Compte(const Filtre &filtre, const QDate &aujourdhui)
{
    Statistiques s;
    if (!ouverte_)
        return s;
    const Conditions c = ConditionsDe(filtre);
    QSqlQuery q(base_);
    q.setForwardOnly(true);
    // One pass over the entries the filter keeps: counting here costs less
    // than one grouped query per figure over every card row.
    if (!Prepare(q, QStringLiteral("SELECT e.quand, e.genre, e.cartes FROM entrees e WHERE 1") + c.sql, c.valeurs) ||
        !q.exec()) {
        // The statistics gathered so far, here none, are returned.
        Echec(q.lastError());
        return s;
    }
    // The bounds are ISO dates compared as text with the stored "yyyy-MM-ddTHH:mm:ss". A time on
    // day D sorts after "D" and before the next day's text, so fin (D + 1) lets all of today in,
    // and D − 29 makes exactly 30 days.
    const QString debut30 = aujourdhui.addDays(-29).toString(Qt::ISODate);
    const QString debut90 = aujourdhui.addDays(-89).toString(Qt::ISODate);
    const QString fin = aujourdhui.addDays(1).toString(Qt::ISODate);
    // Indexed by card number from 1 to kNombreLames; slot 0 stays unused.
    std::array<int, kNombreLames + 1> toutes{}, trente{}, quatreVingtDix{};
    std::map<std::tuple<int, int, int>, int> positions;  // kind, position, card
    while (q.next()) {
        ++s.entrees;
        const QString quand = q.value(0).toString();
        // An entry with no date counts toward the all-time figures but toward neither window.
        const bool dans90 = !quand.isEmpty() && quand >= debut90 && quand < fin;
        const bool dans30 = dans90 && quand >= debut30;
        const int genre = q.value(1).toInt();
        const bool place =
            genre == static_cast<int>(GenreEntree::Croix) || genre == static_cast<int>(GenreEntree::Roue);
        // The position advances for every stored card, valid or not, so later cards keep their
        // place: "3,0,7" puts 7 at position 2.
        int position = 0;
        for (const qint16 carte : CartesDuTexte(q.value(2).toString())) {
            if (carte >= 1 && carte <= kNombreLames) {
                const auto n = static_cast<std::size_t>(carte);
                ++toutes[n];
                trente[n] += dans30;
                quatreVingtDix[n] += dans90;
                if (place)
                    ++positions[{genre, position, carte}];
            }
            ++position;
        }
    }
    q.finish();
    // Cards never drawn are left out. The stable sort keeps card order among equal counts: card 1
    // at 5, card 3 at 5 and card 9 at 7 rank 9, 1, 3.
    auto classe = [](const std::array<int, kNombreLames + 1> &comptes) {
        std::vector<CompteCarte> r;
        for (int carte = 1; carte <= kNombreLames; ++carte)
            if (const int n = comptes[static_cast<std::size_t>(carte)])
                r.push_back({static_cast<qint16>(carte), n});
        std::stable_sort(r.begin(), r.end(),
                         [](const CompteCarte &a, const CompteCarte &b) { return a.nombre > b.nombre; });
        return r;
    };
    s.plusTirees = classe(toutes);
    s.trenteJours = classe(trente);
    s.quatreVingtDixJours = classe(quatreVingtDix);
    for (const auto &[cle, n] : positions)
        s.parPosition.push_back({GenreDuCode(std::get<0>(cle)).value_or(GenreEntree::Croix), std::get<1>(cle),
                                 static_cast<qint16>(std::get<2>(cle)), n});
    // By kind and position (the map's order), the most drawn first.
    std::stable_sort(s.parPosition.begin(), s.parPosition.end(), [](const ComptePosition &a, const ComptePosition &b) {
        // Within the same kind and position the most drawn comes first; the stable sort keeps the
        // map's card order among ties.
        return std::tie(a.genre, a.position) == std::tie(b.genre, b.position)
                   ? a.nombre > b.nombre
                   : std::make_pair(static_cast<int>(a.genre), a.position) <
                         std::make_pair(static_cast<int>(b.genre), b.position);
    });

    // Every outcome is listed at zero first, so outcomes with no follow-up still appear.
    for (const Issue i : kIssues)
        s.issues.emplace_back(i, 0);
    // If this query fails, the outcome counts simply stay at zero.
    if (Prepare(q,
                QStringLiteral("SELECT s.issue, COUNT(*) FROM suites s JOIN entrees e ON e.id = s.entree WHERE 1") +
                    c.sql + QStringLiteral(" GROUP BY s.issue"),
                c.valeurs) &&
        q.exec())
        while (q.next())
            if (const auto i = IssueDuCode(q.value(0).toInt()))
                s.issues[static_cast<std::size_t>(static_cast<int>(*i) - 1)].second = q.value(1).toInt();
    return s;
}

std::vector<CompteCarte> BaseJournal::CartesQuiReviennent(const QDate &aujourdhui, int jours, int minimum)
{
    if (!ouverte_)
        return {};
    QSqlQuery q(base_);
    // The window covers jours days ending today: jours 30 runs from D − 29 up to the start of D +
    // 1. Cards under minimum are dropped, and the rest are ranked by count, then by card number.
    // This query ignores any filter.
    if (!Prepare(q,
                 QStringLiteral("SELECT c.carte, COUNT(*) AS n FROM cartes c JOIN entrees e ON e.id = c.entree "
                                "WHERE c.carte BETWEEN 1 AND 22 AND e.quand >= ? AND e.quand < ? GROUP BY c.carte "
                                "HAVING n >= ? ORDER BY n DESC, c.carte"),
                 {aujourdhui.addDays(1 - jours).toString(Qt::ISODate), aujourdhui.addDays(1).toString(Qt::ISODate),
                  minimum}) ||
        !q.exec())
        return {};
    return LitComptes(q);
}
