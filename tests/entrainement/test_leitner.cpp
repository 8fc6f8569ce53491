/*
 * Checks the Leitner boxes through ApresReponse, EstDu, NombreDus and OrdreDesElements, using
 * Etape values (a box and a due date) held in a Progres map keyed by Element. Each answer builds a
 * new Etape from the previous one (none for a new item), the answer and the day, and the tests
 * feed the result back into the map to play out daily sessions. The ordering tests pass a seeded
 * std::mt19937, so the draw of new items repeats from run to run.
 */
#include "leitner.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// Fixed reference day: every date below is an offset from it, so each case reads as a count of
// days.
const QDate kJour(2026, 12, 13);

TEST(Leitner, AnswersMoveTheBoxAndSetTheDueDate)
{
    struct Cas {
        const char *nom;
        std::optional<int> boite;  // nothing: a new item
        bool juste;
        int boiteApres;
        // Days from kJour to the expected due date: 1 for box 1, then doubling from box 2 (2, 4,
        // 8, 16), with box 5 keeping 16.
        int jours;
    };
    const Cas cas[] = {
        {"new, right", std::nullopt, true, 2, 2}, {"new, wrong", std::nullopt, false, 1, 1},
        {"box 1, right", 1, true, 2, 2},          {"box 2, right", 2, true, 3, 4},
        {"box 3, right", 3, true, 4, 8},          {"box 4, right", 4, true, 5, 16},
        {"box 5, right: stays", 5, true, 5, 16},  {"box 5, wrong: back to the first", 5, false, 1, 1},
        {"box 3, wrong", 3, false, 1, 1},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        std::optional<Etape> avant;
        // A known item is set three days overdue, so every case is answered after its day and
        // promotion is allowed.
        if (c.boite)
            avant = Etape{*c.boite, kJour.addDays(-3)};
        const Etape apres = ApresReponse(avant, c.juste, kJour);
        EXPECT_EQ(apres.boite, c.boiteApres);
        EXPECT_EQ(apres.echeance, kJour.addDays(c.jours));
    }
}

TEST(Leitner, AnItemAnsweredBeforeItsDayIsNotPromoted)
{
    // Due in two days, so an answer on kJour is early.
    const Etape avant{3, kJour.addDays(2)};
    EXPECT_EQ(ApresReponse(avant, true, kJour), avant);
    // Early or not, a wrong answer drops the item to box 1, due the next day.
    EXPECT_EQ(ApresReponse(avant, false, kJour), (Etape{1, kJour.addDays(1)}));
    // Answered on its own day it goes to box 4, whose 8 days run from that day: kJour + 2 + 8 =
    // kJour + 10.
    EXPECT_EQ(ApresReponse(avant, true, kJour.addDays(2)), (Etape{4, kJour.addDays(10)}));

    // One session of ten a day, every answer right: the last box is reached
    // no sooner than the boxes promise (2 + 4 + 8 days after the first
    // answer).
    Progres p;
    std::map<Element, QDate> premiere, derniere;
    std::mt19937 hasard(3);
    for (int jour = 0; jour < 60; ++jour) {
        const QDate d = kJour.addDays(jour);
        const std::vector<Element> ordre = OrdreDesElements(p, d, hasard);
        // The next test shows the order listing all 66 items, so the first ten always exist here.
        for (std::size_t i = 0; i < 10; ++i) {
            const Element e = ordre[i];
            const auto it = p.find(e);
            premiere.try_emplace(e, d);
            // An item not yet in the map is answered as new (nullopt), which the table above puts
            // in box 2 when right.
            p[e] = ApresReponse(it == p.end() ? std::nullopt : std::optional<Etape>(it->second), true, d);
            if (p[e].boite == kBoitesLeitner)
                derniere.try_emplace(e, d);
        }
    }
    ASSERT_FALSE(derniere.empty());
    for (const auto &[e, d] : derniere)
        EXPECT_GE(premiere[e].daysTo(d), 14) << e.carte;
}

TEST(Leitner, DueOnItsDayAndAfter)
{
    const Etape e{3, kJour};
    EXPECT_FALSE(EstDu(e, kJour.addDays(-1)));
    EXPECT_TRUE(EstDu(e, kJour));
    EXPECT_TRUE(EstDu(e, kJour.addDays(40)));
    // Across a month and a year end.
    const Etape fin = ApresReponse(Etape{4, {}}, true, QDate(2026, 12, 20));
    EXPECT_EQ(fin.echeance, QDate(2027, 1, 5));
}

TEST(Leitner, OrderAsksDueItemsFirstThenNewOnesThenTheRest)
{
    Progres p;
    p[{5, Sorte::Image}] = {2, kJour.addDays(-1)};    // due, one day late
    p[{9, Sorte::Lecture}] = {1, kJour.addDays(-4)};  // due, longest late
    p[{3, Sorte::MotsCles}] = {1, kJour};             // due today
    p[{7, Sorte::Image}] = {4, kJour.addDays(5)};     // not yet
    p[{8, Sorte::Image}] = {2, kJour.addDays(1)};     // not yet, sooner
    // Only the three items dated on or before kJour count as due.
    EXPECT_EQ(NombreDus(p, kJour), 3);

    std::mt19937 hasard(7);
    const std::vector<Element> ordre = OrdreDesElements(p, kJour, hasard);
    // 5 items are known and 61 are new; the order holds all 66, each once.
    ASSERT_EQ(ordre.size(), 66u);
    EXPECT_EQ(std::set<Element>(ordre.begin(), ordre.end()).size(), 66u);  // each item once
    // Due items come by lateness, most overdue first: 4 days late, then 1, then today.
    EXPECT_EQ(ordre[0], (Element{9, Sorte::Lecture}));
    EXPECT_EQ(ordre[1], (Element{5, Sorte::Image}));
    EXPECT_EQ(ordre[2], (Element{3, Sorte::MotsCles}));
    // Positions 3 to 63 hold the 61 new items, none of them in the progress map.
    for (std::size_t i = 3; i < 64; ++i)
        EXPECT_FALSE(p.count(ordre[i])) << i;
    // Items not yet due come last, the sooner one (tomorrow) before the one due in five days.
    EXPECT_EQ(ordre[64], (Element{8, Sorte::Image}));
    EXPECT_EQ(ordre[65], (Element{7, Sorte::Image}));
    // The new items take turns by kind while each kind has some left (19
    // new pictures here).
    for (std::size_t i = 3; i + 3 <= 3 + 19 * 3; i += 3)
        EXPECT_EQ((std::set<Sorte>{ordre[i].sorte, ordre[i + 1].sorte, ordre[i + 2].sorte}).size(), 3u) << i;
}

TEST(Leitner, NewItemsComeInAnotherOrderWithAnotherDraw)
{
    std::mt19937 a(1), b(2);
    // Same empty progress and day, only the seed differs, so any difference comes from the draw of
    // new items.
    EXPECT_NE(OrdreDesElements({}, kJour, a), OrdreDesElements({}, kJour, b));
}

}  // namespace
