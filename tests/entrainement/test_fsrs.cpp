#include "fsrs.h"
#include "planification.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

// Histories played through the reference implementation
// (tools/fsrs-reference/genere.mjs): every answer's stability, difficulty
// and interval must come out the same here.
TEST(Memoire, MatchesTheReferenceTable)
{
    std::ifstream table(VELARCANE_TABLE_FSRS);
    ASSERT_TRUE(table) << VELARCANE_TABLE_FSRS;
    struct Suivi {
        std::optional<Memoire> memoire;
        int jour = 0;
    };
    std::map<std::pair<int, double>, Suivi> histoires;
    std::string ligne;
    int lues = 0;
    while (std::getline(table, ligne)) {
        if (ligne.empty() || ligne[0] == '#')
            continue;
        std::istringstream champs(ligne);
        int histoire = 0, numero = 0, jour = 0, juste = 0, intervalle = 0;
        double retention = 0, stabilite = 0, difficulte = 0;
        char sep = 0;
        champs >> histoire >> sep >> retention >> sep >> numero >> sep >> jour >> sep >> juste >> sep >> stabilite >>
            sep >> difficulte >> sep >> intervalle;
        ASSERT_FALSE(champs.fail()) << ligne;
        Suivi &s = histoires[{histoire, retention}];
        const ApresUneReponse r = Repasse(s.memoire, jour - s.jour, juste == 1, retention);
        SCOPED_TRACE(ligne);
        EXPECT_NEAR(r.memoire.stabilite, stabilite, 1e-6 * std::max(1.0, stabilite));
        EXPECT_NEAR(r.memoire.difficulte, difficulte, 1e-6);
        EXPECT_EQ(r.intervalle, intervalle);
        s.memoire = r.memoire;
        s.jour = jour;
        ++lues;
    }
    EXPECT_GT(lues, 100);
}

TEST(Memoire, ReferencePoints)
{
    // Three right answers, each on its due day: 3, 14 and 57 days.
    std::optional<Memoire> m;
    int jours = 0;
    for (const int attendu : {3, 14, 57}) {
        const ApresUneReponse r = Repasse(m, jours, true);
        EXPECT_EQ(r.intervalle, attendu);
        m = r.memoire;
        jours = r.intervalle;
    }
    // The third answer one day after the second, not on its day: about 18
    // days of stability instead of 57.
    const ApresUneReponse premiere = Repasse(std::nullopt, 0, true);
    const ApresUneReponse deuxieme = Repasse(premiere.memoire, premiere.intervalle, true);
    EXPECT_NEAR(Repasse(deuxieme.memoire, 1, true).memoire.stabilite, 18.16, 0.01);
    // Answered again the same day: nothing learnt, nothing lost.
    EXPECT_EQ(Repasse(deuxieme.memoire, 0, true).memoire.stabilite, deuxieme.memoire.stabilite);
}

TEST(Memoire, RetentionShortensOrLengthensTheIntervals)
{
    EXPECT_EQ(IntervalleMemoire(20, 0.90), 20);
    EXPECT_GT(IntervalleMemoire(20, 0.80), 20);
    EXPECT_LT(IntervalleMemoire(20, 0.95), 20);
    // Out of the range offered: brought back into it.
    EXPECT_EQ(IntervalleMemoire(20, 0.5), IntervalleMemoire(20, kRetentionMin));
    EXPECT_EQ(IntervalleMemoire(0.01, 0.95), 1);
    EXPECT_NEAR(Recuperabilite(20, 20), 0.9, 1e-6);
    EXPECT_EQ(Recuperabilite(0, 20), 1);
}

}  // namespace
