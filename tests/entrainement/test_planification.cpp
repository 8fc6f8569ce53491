#include "basejournal.h"
#include "cartesfrequentes.h"
#include "planification.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

const QDate kJour(2026, 12, 13);

TEST(Planification, ItemsCarriedOverFromTheirBoxes)
{
    struct Cas {
        double stabilite;
        int boite;
    };
    for (const Cas c : {Cas{0.2, 1}, {1.99, 1}, {2, 2}, {2.31, 2}, {4, 3}, {8, 4}, {15.9, 4}, {16, 5}, {400, 5}})
        EXPECT_EQ(BoiteDeStabilite(c.stabilite), c.boite) << c.stabilite;

    // An item of the boxes keeps its box and due date until it is answered;
    // answered right on its day, it goes further than its box's interval.
    for (int boite = 1; boite <= kBoitesLeitner; ++boite) {
        SCOPED_TRACE(boite);
        const Etape avant = EtapeDeBoite(boite, kJour);
        EXPECT_EQ(avant.boite, boite);
        EXPECT_EQ(avant.echeance, kJour);
        EXPECT_EQ(BoiteDeStabilite(avant.memoire.stabilite), boite);
        const Etape juste = ApresReponse(avant, true, kJour);
        EXPECT_GT(kJour.daysTo(juste.echeance), IntervalleJours(boite));
        EXPECT_GE(juste.boite, boite);
        const Etape faux = ApresReponse(avant, false, kJour);
        EXPECT_LE(kJour.daysTo(faux.echeance), 2);
        EXPECT_LT(faux.memoire.stabilite, avant.memoire.stabilite);
    }
    const Etape nouveau = ApresReponse(std::nullopt, true, kJour);
    EXPECT_EQ(nouveau.echeance, kJour.addDays(3));
    EXPECT_EQ(nouveau.premiere, kJour);
    EXPECT_EQ(ApresReponse(nouveau, true, kJour.addDays(3)).premiere, kJour);
}

TEST(Planification, AnEarlyAnswerCountsForLessThanOneOnItsDay)
{
    const Etape avant = ApresReponse(ApresReponse(std::nullopt, true, kJour), true, kJour.addDays(3));
    ASSERT_EQ(avant.echeance, kJour.addDays(17));
    const double s = avant.memoire.stabilite;
    const double tot = ApresReponse(avant, true, kJour.addDays(4)).memoire.stabilite;
    const double aLHeure = ApresReponse(avant, true, kJour.addDays(17)).memoire.stabilite;
    EXPECT_EQ(ApresReponse(avant, true, kJour.addDays(3)).memoire.stabilite, s);  // the same day: nothing
    EXPECT_GT(tot, s);
    EXPECT_LT(tot, aLHeure / 2);
    EXPECT_LT(ApresReponse(avant, false, kJour.addDays(4)).memoire.stabilite, s);

    // Sessions leave items not yet due alone unless asked to review early.
    Progres p;
    p[{1, Sorte::Image}] = avant;
    std::mt19937 hasard(5);
    ChoixSeance choix;
    choix.nouveauxParJour = 0;
    EXPECT_TRUE(OrdreDesElements(p, kJour.addDays(4), hasard, choix).empty());
    choix.enAvance = true;
    EXPECT_EQ(OrdreDesElements(p, kJour.addDays(4), hasard, choix), (std::vector<Element>{{1, Sorte::Image}}));
}

// A learner's month: one session of ten a day, all right or nine out of ten.
TEST(Planification, AMonthOfDailySessions)
{
    for (const double juste : {1.0, 0.9}) {
        SCOPED_TRACE(juste);
        Progres p;
        std::map<Element, QDate> premiere, derniere;
        std::set<Element> enRetard;
        std::mt19937 hasard(3);
        std::bernoulli_distribution reponse(juste);
        int plusLong = 0;
        for (int jour = 0; jour < 30; ++jour) {
            const QDate d = kJour.addDays(jour);
            const std::vector<Element> ordre = OrdreDesElements(p, d, hasard);
            for (std::size_t i = 0; i < std::min<std::size_t>(10, ordre.size()); ++i) {
                const Element e = ordre[i];
                const auto it = p.find(e);
                if (it != p.end()) {
                    EXPECT_LE(d.daysTo(it->second.echeance), 0) << "asked early on day " << jour;
                    if (it->second.echeance < d)
                        enRetard.insert(e);
                }
                premiere.try_emplace(e, d);
                p[e] =
                    ApresReponse(it == p.end() ? std::nullopt : std::optional<Etape>(it->second), reponse(hasard), d);
                plusLong = std::max(plusLong, static_cast<int>(d.daysTo(p[e].echeance)));
                if (p[e].boite == kBoitesLeitner)
                    derniere.try_emplace(e, d);
            }
        }
        EXPECT_GT(plusLong, 16);
        // All right, each answer on its day: the last box no sooner than the
        // boxes promised it (2 + 4 + 8 days after the first answer). Some
        // days more items fall due than a session asks, and an answer given
        // late rightly proves more.
        ASSERT_FALSE(derniere.empty());
        if (juste == 1.0) {
            int aLHeure = 0;
            for (const auto &[e, d] : derniere)
                if (!enRetard.count(e)) {
                    EXPECT_GE(premiere[e].daysTo(d), 14) << e.carte;
                    ++aLHeure;
                }
            EXPECT_GT(aLHeure, 0);
        }
    }
}

TEST(Planification, DueOnItsDayAndAfter)
{
    const Etape e = EtapeDeBoite(3, kJour);
    EXPECT_FALSE(EstDu(e, kJour.addDays(-1)));
    EXPECT_TRUE(EstDu(e, kJour));
    EXPECT_TRUE(EstDu(e, kJour.addDays(40)));
    // Across a month and a year end.
    const Etape fin = ApresReponse(EtapeDeBoite(4, QDate(2026, 12, 20)), true, QDate(2026, 12, 20));
    EXPECT_EQ(fin.echeance.year(), 2027);
}

TEST(Planification, OrderAsksDueItemsFirstThenNewOnesUpToTheDaysLimit)
{
    Progres p;
    p[{5, Sorte::Image}] = EtapeDeBoite(2, kJour.addDays(-1));    // due, one day late
    p[{9, Sorte::Lecture}] = EtapeDeBoite(1, kJour.addDays(-4));  // due, longest late
    p[{3, Sorte::MotsCles}] = EtapeDeBoite(1, kJour);             // due today
    p[{7, Sorte::Image}] = EtapeDeBoite(4, kJour.addDays(5));     // not yet
    p[{8, Sorte::Image}] = EtapeDeBoite(2, kJour.addDays(1));     // not yet, sooner
    EXPECT_EQ(NombreDus(p, kJour), 3);

    struct Cas {
        int nouveauxParJour;
        int dejaAujourdhui;  // new items already answered today
        bool enAvance;
        std::size_t nouveaux;
    };
    for (const Cas c : {Cas{10, 0, false, 10},
                        {10, 4, false, 6},
                        {10, 12, false, 0},
                        {0, 0, true, 0},
                        {66, 0, true, 66},
                        {66, 0, false, 66},
                        // Every new item in one day, when the user wants it.
                        {kNouveauxParJourMax, 0, false, TousLesElements().size()}}) {
        SCOPED_TRACE(testing::Message() << c.nouveauxParJour << " " << c.dejaAujourdhui << " " << c.enAvance);
        Progres q = p;
        for (int i = 0; i < c.dejaAujourdhui; ++i) {
            Etape e = EtapeDeBoite(2, kJour.addDays(3));
            e.premiere = kJour;
            q[{static_cast<qint16>(10 + i), Sorte::MotsCles}] = e;
        }
        std::mt19937 hasard(7);
        ChoixSeance choix;
        choix.nouveauxParJour = c.nouveauxParJour;
        choix.enAvance = c.enAvance;
        const std::vector<Element> ordre = OrdreDesElements(q, kJour, hasard, choix);
        const std::size_t plusTard = c.enAvance ? q.size() - 3 : 0;
        ASSERT_EQ(ordre.size(), 3 + std::min<std::size_t>(c.nouveaux, TousLesElements().size() - q.size()) + plusTard);
        EXPECT_EQ(std::set<Element>(ordre.begin(), ordre.end()).size(), ordre.size());  // each item once
        EXPECT_EQ(ordre[0], (Element{9, Sorte::Lecture}));
        EXPECT_EQ(ordre[1], (Element{5, Sorte::Image}));
        EXPECT_EQ(ordre[2], (Element{3, Sorte::MotsCles}));
        for (std::size_t i = 3; i < ordre.size() - plusTard; ++i)
            EXPECT_FALSE(q.count(ordre[i])) << i;
        if (c.enAvance && c.dejaAujourdhui == 0) {
            EXPECT_EQ(ordre[ordre.size() - 2], (Element{8, Sorte::Image}));
            EXPECT_EQ(ordre.back(), (Element{7, Sorte::Image}));
        }
    }
    // The new items take turns by kind while each kind has some left.
    std::mt19937 hasard(7);
    ChoixSeance tous;
    tous.nouveauxParJour = kNouveauxParJourMax;
    const std::vector<Element> ordre = OrdreDesElements(p, kJour, hasard, tous);
    const std::size_t sortes = std::size(kSortes);
    std::map<Sorte, std::size_t> restants;
    for (std::size_t k = 3; k < ordre.size(); ++k)
        ++restants[ordre[k].sorte];
    ASSERT_EQ(restants.size(), sortes);
    std::size_t tours = ordre.size();
    for (const auto &[sorte, nombre] : restants)
        tours = std::min(tours, nombre);
    ASSERT_GE(tours, 10u);
    for (std::size_t i = 3; i < 3 + tours * sortes; i += sortes) {
        std::set<Sorte> tour;
        for (std::size_t k = i; k < i + sortes; ++k)
            tour.insert(ordre[k].sorte);
        EXPECT_EQ(tour.size(), sortes) << i;
    }
}

// Cards that keep coming up in the user's readings: their new items lead,
// the items due still before them; a house is not a card.
TEST(Planification, CardsOftenDrawnComeFirstAmongNewItems)
{
    Progres p;
    p[{5, Sorte::Image}] = EtapeDeBoite(2, kJour);
    p[{18, Sorte::Numero}] = EtapeDeBoite(2, kJour.addDays(4));
    std::mt19937 hasard(5);
    ChoixSeance choix;
    choix.cartesFrequentes = {18, 3};
    choix.nouveauxParJour = 20;
    const std::vector<Element> ordre = OrdreDesElements(p, kJour, hasard, choix);
    ASSERT_EQ(ordre.size(), 21u);
    EXPECT_EQ(ordre[0], (Element{5, Sorte::Image}));
    std::size_t frequents = 0;
    while (1 + frequents < ordre.size() && choix.cartesFrequentes.count(ordre[1 + frequents].carte) &&
           ordre[1 + frequents].sorte != Sorte::Maison)
        ++frequents;
    // Every kind of both cards, but the one already asked.
    EXPECT_EQ(frequents, 2 * (std::size(kSortes) - 1) - 1);
}

TEST(Planification, NewItemsComeInAnotherOrderWithAnotherDraw)
{
    std::mt19937 a(1), b(2);
    EXPECT_NE(OrdreDesElements({}, kJour, a), OrdreDesElements({}, kJour, b));
}

}  // namespace

// The journal link reads the user's real journal file: the cards of at least
// three readings of the last 30 days, and nothing (no file made) without one.
TEST(Planification, CardsOftenDrawnAreReadFromTheJournalOfTheDocumentsFolder)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString documents = dossier.path() + QLatin1Char('/');
    EXPECT_TRUE(CartesFrequentes(documents, kJour).empty());
    EXPECT_FALSE(QFileInfo::exists(CheminJournal(documents)));

    BaseJournal base;
    ASSERT_TRUE(base.Ouvre(CheminJournal(documents)));
    const struct {
        int joursAvant;
        std::vector<qint16> cartes;
    } tirages[] = {{1, {13, 2, 7, 9}}, {10, {13, 2, 5, 6}}, {29, {13, 2, 5, 8}}, {31, {5, 2, 10, 11}}};
    for (const auto &t : tirages) {
        Entree e;
        e.quand = QDateTime(kJour.addDays(-t.joursAvant), QTime(12, 0));
        e.cartes = t.cartes;
        e.nom = QStringLiteral("Tirage");
        ASSERT_TRUE(base.Ajoute(e));
    }
    base.Ferme();
    // 5 came up three times too, but once more than 30 days ago.
    EXPECT_EQ(CartesFrequentes(documents, kJour), (std::set<qint16>{2, 13}));
}
