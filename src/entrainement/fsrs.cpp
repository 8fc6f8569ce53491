#include "fsrs.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const std::array<double, 21> &w = kPoidsMemoire;
constexpr double kStabiliteMin = 0.001;

// The reference computations round every intermediate to eight decimals;
// doing the same keeps the intervals equal to theirs at the rounding edges.
double Arrondi8(double x)
{
    return std::round(x * 1e8) / 1e8;
}

double Declin()
{
    return -w[20];
}

// Computed once: a session rebuilds every item from its whole log.
double Facteur()
{
    static const double facteur = Arrondi8(std::exp(std::log(0.9) / Declin()) - 1);
    return facteur;
}

enum Note { Encore = 1, Difficile = 2, Bien = 3, Facile = 4 };

double StabiliteInitiale(int note)
{
    return std::max(w[static_cast<std::size_t>(note - 1)], 0.1);
}

double DifficulteDeDepart(int note)
{
    return Arrondi8(w[4] - std::exp((note - 1) * w[5]) + 1);
}

double DifficulteSuivante(double d, int note)
{
    const double delta = -w[6] * (note - 3);
    const double suivante = d + Arrondi8(delta * (10 - d) / 9);
    // Drawn slowly back toward the difficulty of an easy first answer.
    static const double facile = DifficulteDeDepart(Facile);
    const double retour = Arrondi8(w[7] * facile + (1 - w[7]) * suivante);
    return std::clamp(retour, 1.0, 10.0);
}

// What a recall adds, before the penalty of a hard answer.
double GainDeRappel(double d, double s, double r)
{
    static const double base = std::exp(w[8]);
    return base * (11 - d) * std::pow(s, -w[9]) * (std::exp((1 - r) * w[10]) - 1);
}

double StabiliteApresRappel(double s, double gain, int note)
{
    const double penalite = note == Difficile ? w[15] : 1;
    const double bonus = note == Facile ? w[16] : 1;
    return Arrondi8(std::clamp(s * (1 + gain * penalite * bonus), kStabiliteMin, double(kIntervalleMax)));
}

double StabiliteApresOubli(double d, double s, double r)
{
    const double f = w[11] * std::pow(d, -w[12]) * (std::pow(s + 1, w[13]) - 1) * std::exp((1 - r) * w[14]);
    // Forgetting never leaves an item more stable than it was.
    return std::min(Arrondi8(std::clamp(f, kStabiliteMin, double(kIntervalleMax))), std::max(s, kStabiliteMin));
}

Memoire Suivante(const std::optional<Memoire> &avant, int note, double r, double gain)
{
    if (!avant)
        return {StabiliteInitiale(note), std::clamp(DifficulteDeDepart(note), 1.0, 10.0)};
    const double s = note == Encore ? StabiliteApresOubli(avant->difficulte, avant->stabilite, r)
                                    : StabiliteApresRappel(avant->stabilite, gain, note);
    return {s, DifficulteSuivante(avant->difficulte, note)};
}

double ModificateurIntervalle(double retention)
{
    return Arrondi8((std::pow(retention, 1 / Declin()) - 1) / Facteur());
}

}  // namespace

double Recuperabilite(double jours, double stabilite)
{
    if (stabilite <= 0)
        return 0;
    return Arrondi8(std::pow(1 + Facteur() * std::max(jours, 0.0) / stabilite, Declin()));
}

namespace {
int Intervalle(double stabilite, double modificateur)
{
    const double jours = std::round(stabilite * modificateur);
    return static_cast<int>(std::clamp(jours, 1.0, double(kIntervalleMax)));
}
}  // namespace

int IntervalleMemoire(double stabilite, double retention)
{
    return Intervalle(stabilite, ModificateurIntervalle(std::clamp(retention, kRetentionMin, kRetentionMax)));
}

ApresUneReponse Repasse(const std::optional<Memoire> &avant, int jours, bool juste, double retention)
{
    jours = std::max(jours, 0);
    const double r = avant ? Recuperabilite(jours, avant->stabilite) : 1;
    const double modificateur = ModificateurIntervalle(std::clamp(retention, kRetentionMin, kRetentionMax));
    const double gain = avant ? GainDeRappel(avant->difficulte, avant->stabilite, r) : 0;
    // The possible answers are weighed together so that a better answer
    // never brings its item back sooner than a worse one (an easy answer,
    // never given here, would only come after a good one).
    std::array<Memoire, 4> m{};
    std::array<int, 4> i{};
    for (int note = Encore; note <= Bien; ++note) {
        m[static_cast<std::size_t>(note)] = Suivante(avant, note, r, gain);
        i[static_cast<std::size_t>(note)] = Intervalle(m[static_cast<std::size_t>(note)].stabilite, modificateur);
    }
    i[Encore] = std::min(i[Encore], i[Difficile]);
    i[Difficile] = std::max(i[Difficile], i[Encore] + 1);
    i[Bien] = std::max(i[Bien], i[Difficile] + 1);
    const int note = juste ? Bien : Encore;
    return {m[static_cast<std::size_t>(note)], i[static_cast<std::size_t>(note)]};
}

double DifficulteInitiale(bool juste)
{
    return std::clamp(DifficulteDeDepart(juste ? Bien : Encore), 1.0, 10.0);
}
