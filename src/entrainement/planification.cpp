/*
 * Decides when each item, a card asked in one kind of question, comes back and which items a
 * session asks. The kind codes and names map each kind to the progress file's word and the
 * windows' label. Answers go through the memory model's Repasse, and the resulting stability is
 * turned back into one of the five boxes the file still stores. OrdreDesElements sorts every
 * possible item into due, new and later, shuffles ties, alternates kinds among new items, puts
 * frequent cards first and cuts the new ones to the day's limit.
 */
#include "planification.h"

#include <algorithm>
#include <iterator>
#include <tuple>

QString CodeSorte(Sorte s)
{
    switch (s) {
    case Sorte::Image: return QStringLiteral("IMAGE");
    case Sorte::MotsCles: return QStringLiteral("MOTS");
    case Sorte::Lecture: return QStringLiteral("LECTURE");
    case Sorte::Numero: return QStringLiteral("NUMERO");
    case Sorte::LameDeLecture: return QStringLiteral("LAMELECT");
    case Sorte::Position: return QStringLiteral("POSITION");
    case Sorte::Face: return QStringLiteral("FACE");
    case Sorte::Synthese: return QStringLiteral("SYNTHESE");
    case Sorte::Maison: return QStringLiteral("MAISON");
    }
    return {};
}

// A code that matches no kind's word, the empty one included, gives no kind.
std::optional<Sorte> SorteDuCode(std::string_view code)
{
    for (const Sorte s : kSortes)
        if (CodeSorte(s) == QLatin1StringView(code.data(), static_cast<qsizetype>(code.size())))
            return s;
    return std::nullopt;
}

QString NomSorte(Sorte s)
{
    switch (s) {
    case Sorte::Image: return QStringLiteral("Image");
    case Sorte::MotsCles: return QStringLiteral("Mots clés");
    case Sorte::Lecture: return QStringLiteral("Lecture");
    case Sorte::Numero: return QStringLiteral("Numéro");
    case Sorte::LameDeLecture: return QStringLiteral("Lame d’une lecture");
    case Sorte::Position: return QStringLiteral("Position");
    case Sorte::Face: return QStringLiteral("Lumière ou ombre");
    case Sorte::Synthese: return QStringLiteral("Synthèse");
    case Sorte::Maison: return QStringLiteral("Maison");
    }
    return {};
}

// For example, {2, Synthese} is refused because 2 is below 3, and {13, Maison} is refused because
// houses stop at 12.
bool ElementPossible(const Element &element)
{
    switch (element.sorte) {
    case Sorte::Maison: return element.carte >= 1 && element.carte <= kNombreMaisons;
    // Four distinct cards add up to 10 at least; above 22 the sum of two
    // digits gives 3 at least.
    case Sorte::Synthese: return element.carte >= 3 && element.carte <= 22;
    default: return element.carte >= 1 && element.carte <= 22;
    }
}

// Built once, on first use. Items are listed card by card, in kSortes order within a card, so
// house items appear only among cards 1 to 12.
const std::vector<Element> &TousLesElements()
{
    static const std::vector<Element> tous = [] {
        std::vector<Element> r;
        for (qint16 carte = 1; carte <= 22; ++carte)
            for (const Sorte s : kSortes)
                if (ElementPossible({carte, s}))
                    r.push_back({carte, s});
        return r;
    }();
    return tous;
}

// The box is clamped first: box 0 gives 1 day and box 9 gives 16.
int IntervalleJours(int boite)
{
    return 1 << (std::clamp(boite, 1, kBoitesLeitner) - 1);
}

// Returns the highest box whose interval the stability has reached. For stability 5: 5 ≥ 2 gives
// box 2, 5 ≥ 4 gives box 3, and 5 < 8 stops there. Any stability below 2 stays in box 1.
int BoiteDeStabilite(double stabilite)
{
    int boite = 1;
    while (boite < kBoitesLeitner && stabilite >= IntervalleJours(boite + 1))
        ++boite;
    return boite;
}

Etape EtapeDeBoite(int boite, QDate echeance)
{
    const int jours = IntervalleJours(boite);
    // For example, box 3 due on the 10th gives stability 4 and a last answer on the 6th. The
    // first-answer day is left invalid, so NouveauxDuJour never counts such an item.
    return {boite, echeance, {double(jours), DifficulteInitiale(true)}, echeance.addDays(-jours), {}};
}

Etape ApresReponse(const std::optional<Etape> &avant, bool juste, QDate aujourdhui, double retention)
{
    std::optional<Memoire> memoire;
    int jours = 0;
    if (avant) {
        memoire = avant->memoire;
        // With no last answer, the interval counts as zero days. A last answer later than today
        // gives a negative count, which Repasse raises to zero.
        jours = avant->derniere.isValid() ? static_cast<int>(avant->derniere.daysTo(aujourdhui)) : 0;
    }
    const ApresUneReponse r = Repasse(memoire, jours, juste, retention);
    const QDate premiere = avant ? avant->premiere : aujourdhui;
    // The box is recomputed from the new stability, not stepped up or down. The first-answer day
    // is kept, or set to today for a new item.
    return {BoiteDeStabilite(r.memoire.stabilite), aujourdhui.addDays(r.intervalle), r.memoire, aujourdhui, premiere};
}

bool EstDu(const Etape &etape, QDate aujourdhui)
{
    // An item is due on its due date itself, not only after it.
    return etape.echeance <= aujourdhui;
}

int NombreDus(const Progres &progres, QDate aujourdhui)
{
    return static_cast<int>(
        std::count_if(progres.begin(), progres.end(), [&](const auto &p) { return EstDu(p.second, aujourdhui); }));
}

int NouveauxDuJour(const Progres &progres, QDate aujourdhui)
{
    return static_cast<int>(
        std::count_if(progres.begin(), progres.end(), [&](const auto &p) { return p.second.premiere == aujourdhui; }));
}

std::vector<Element> OrdreDesElements(const Progres &progres, QDate aujourdhui, std::mt19937 &hasard,
                                      const ChoixSeance &choix)
{
    std::vector<std::pair<Element, Etape>> dus, plusTard;
    std::vector<Element> nouveaux;
    for (const Element &e : TousLesElements()) {
        const auto i = progres.find(e);
        if (i == progres.end())
            nouveaux.push_back(e);
        else if (EstDu(i->second, aujourdhui))
            dus.emplace_back(e, i->second);
        else
            plusTard.emplace_back(e, i->second);
    }
    // Earlier due date first; on an equal date, the lower box first.
    const auto parEcheance = [](const auto &a, const auto &b) {
        return std::tie(a.second.echeance, a.second.boite) < std::tie(b.second.echeance, b.second.boite);
    };
    // Equal dates in a shuffled order too: otherwise a whole session could
    // ask the first cards of the deck only.
    std::shuffle(dus.begin(), dus.end(), hasard);
    std::stable_sort(dus.begin(), dus.end(), parEcheance);
    // The new items take turns by kind, so that a first session already
    // asks most kinds.
    std::vector<std::vector<Element>> parSorte(std::size(kSortes));
    for (const Element &e : nouveaux)
        parSorte[static_cast<std::size_t>(e.sorte)].push_back(e);
    for (auto &liste : parSorte)
        std::shuffle(liste.begin(), liste.end(), hasard);
    // The kinds' turn order is shuffled too, so Image does not always lead the first round.
    std::shuffle(parSorte.begin(), parSorte.end(), hasard);
    std::size_t plusLongue = 0;
    for (const auto &liste : parSorte)
        plusLongue = std::max(plusLongue, liste.size());
    nouveaux.clear();
    // A round-robin over the kinds. Lists of 3, 1 and 2 items give the order a b c a c a.
    for (std::size_t rang = 0; rang < plusLongue; ++rang)
        for (const auto &liste : parSorte)
            if (rang < liste.size())
                nouveaux.push_back(liste[rang]);
    // Keeps the interleaved order within both groups. House items never move forward, since they
    // belong to no card.
    std::stable_partition(nouveaux.begin(), nouveaux.end(), [&](const Element &e) {
        return e.sorte != Sorte::Maison && choix.cartesFrequentes.count(e.carte);
    });
    // The day's limit minus the items already begun today, clamped to 0 and to the new items at
    // hand. For example, a limit of 10 with 4 begun today and 20 new keeps 6.
    const int permis =
        std::clamp(choix.nouveauxParJour - NouveauxDuJour(progres, aujourdhui), 0, static_cast<int>(nouveaux.size()));
    nouveaux.resize(static_cast<std::size_t>(permis));

    std::vector<Element> ordre;
    for (const auto &d : dus)
        ordre.push_back(d.first);
    ordre.insert(ordre.end(), nouveaux.begin(), nouveaux.end());
    // Items not yet due are added only on request. They get the same shuffle-then-sort as the due
    // ones.
    if (choix.enAvance) {
        std::shuffle(plusTard.begin(), plusTard.end(), hasard);
        std::stable_sort(plusTard.begin(), plusTard.end(), parEcheance);
        for (const auto &p : plusTard)
            ordre.push_back(p.first);
    }
    return ordre;
}
