#include "leitner.h"

#include <algorithm>
#include <iterator>
#include <tuple>

QString CodeSorte(Sorte s)
{
    switch (s) {
    case Sorte::Image: return QStringLiteral("IMAGE");
    case Sorte::MotsCles: return QStringLiteral("MOTS");
    case Sorte::Lecture: return QStringLiteral("LECTURE");
    }
    return {};
}

std::optional<Sorte> SorteDuCode(const QString &code)
{
    for (const Sorte s : kSortes)
        if (CodeSorte(s) == code)
            return s;
    return std::nullopt;
}

QString NomSorte(Sorte s)
{
    switch (s) {
    case Sorte::Image: return QStringLiteral("Image");
    case Sorte::MotsCles: return QStringLiteral("Mots clés");
    case Sorte::Lecture: return QStringLiteral("Lecture");
    }
    return {};
}

int IntervalleJours(int boite)
{
    return 1 << (std::clamp(boite, 1, kBoitesLeitner) - 1);
}

Etape ApresReponse(const std::optional<Etape> &avant, bool juste, QDate aujourdhui)
{
    // Knowing an item before its day proves less than remembering it on its
    // day: moving it up would let a session topped up with early items
    // carry it to the last box in days instead of weeks.
    if (juste && avant && !EstDu(*avant, aujourdhui))
        return *avant;
    const int boite = !juste ? 1 : std::min((avant ? avant->boite : 1) + 1, kBoitesLeitner);
    return {boite, aujourdhui.addDays(IntervalleJours(boite))};
}

bool EstDu(const Etape &etape, QDate aujourdhui)
{
    return etape.echeance <= aujourdhui;
}

int NombreDus(const Progres &progres, QDate aujourdhui)
{
    return static_cast<int>(
        std::count_if(progres.begin(), progres.end(), [&](const auto &p) { return EstDu(p.second, aujourdhui); }));
}

std::vector<Element> OrdreDesElements(const Progres &progres, QDate aujourdhui, std::mt19937 &hasard)
{
    std::vector<std::pair<Element, Etape>> dus, plusTard;
    std::vector<Element> nouveaux;
    for (qint16 carte = 1; carte <= 22; ++carte)
        for (const Sorte s : kSortes) {
            const Element e{carte, s};
            const auto i = progres.find(e);
            if (i == progres.end())
                nouveaux.push_back(e);
            else if (EstDu(i->second, aujourdhui))
                dus.emplace_back(e, i->second);
            else
                plusTard.emplace_back(e, i->second);
        }
    const auto parEcheance = [](const auto &a, const auto &b) {
        return std::tie(a.second.echeance, a.second.boite) < std::tie(b.second.echeance, b.second.boite);
    };
    // Equal dates in a shuffled order too: otherwise a whole session could
    // ask the first cards of the deck only.
    std::shuffle(dus.begin(), dus.end(), hasard);
    std::stable_sort(dus.begin(), dus.end(), parEcheance);
    // The new items take turns by kind, so that a first session already
    // asks the three kinds.
    std::vector<std::vector<Element>> parSorte(std::size(kSortes));
    for (const Element &e : nouveaux)
        parSorte[static_cast<std::size_t>(e.sorte)].push_back(e);
    for (auto &liste : parSorte)
        std::shuffle(liste.begin(), liste.end(), hasard);
    std::shuffle(parSorte.begin(), parSorte.end(), hasard);
    std::size_t plusLongue = 0;
    for (const auto &liste : parSorte)
        plusLongue = std::max(plusLongue, liste.size());
    nouveaux.clear();
    for (std::size_t rang = 0; rang < plusLongue; ++rang)
        for (const auto &liste : parSorte)
            if (rang < liste.size())
                nouveaux.push_back(liste[rang]);
    std::shuffle(plusTard.begin(), plusTard.end(), hasard);
    std::stable_sort(plusTard.begin(), plusTard.end(), parEcheance);

    std::vector<Element> ordre;
    for (const auto &d : dus)
        ordre.push_back(d.first);
    ordre.insert(ordre.end(), nouveaux.begin(), nouveaux.end());
    for (const auto &p : plusTard)
        ordre.push_back(p.first);
    return ordre;
}
