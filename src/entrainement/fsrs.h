// The memory model that spaces the training's questions: each item has a
// stability (the days after which it is remembered nine times out of ten)
// and a difficulty (1 to 10), both moved by every answer. The published
// formulas of its sixth version, at their published default weights, with a
// right answer counted as "good" and a wrong one as "again".
#pragma once

#include <array>
#include <optional>

inline constexpr std::array<double, 21> kPoidsMemoire = {0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194,
                                                         0.001,  1.8722, 0.1666, 0.796,  1.4835, 0.0614, 0.2629,
                                                         1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};

// The share of answers the user wants to get right when an item comes back.
inline constexpr double kRetentionParDefaut = 0.90;
inline constexpr double kRetentionMin = 0.80;
inline constexpr double kRetentionMax = 0.95;
inline constexpr int kIntervalleMax = 36500;

struct Memoire {
    double stabilite = 0;   // days
    double difficulte = 0;  // 1..10
    bool operator==(const Memoire &) const = default;
};

// The probability of remembering an item `jours` days after its last answer.
double Recuperabilite(double jours, double stabilite);

// Days from an answer to the next question that keeps the probability of
// remembering at `retention` (at least one day).
int IntervalleMemoire(double stabilite, double retention);

struct ApresUneReponse {
    Memoire memoire;
    int intervalle = 1;  // days to the next question
};

// The memory after an answer given `jours` days after the previous one
// (nothing before the first). An answer before the item is due counts for
// what it proves: the sooner, the smaller the gain.
ApresUneReponse Repasse(const std::optional<Memoire> &avant, int jours, bool juste,
                        double retention = kRetentionParDefaut);

// The difficulty a first right answer gives: the start of an item carried
// over from the boxes of earlier versions.
double DifficulteInitiale(bool juste);
