/*
 * Tests for the deck table that lays out a spread. Each test loads the current draw of a session,
 * fills its slots by click, by drop, by the manual layout or from a saved record, and then checks
 * the slots, the 22 places and the buttons. The fixture shares one Session whose TirageCourant is
 * aliased as tirage, and one TableDeTirage bound to that session. Nearly every test calls Charge
 * and then VideLesCases before drawing, so each test starts from a freshly shuffled, empty table.
 */
#include "casestirage.h"
#include "catalogue.h"
#include "fichetirage.h"
#include "tabletirage.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class Table : public ::testing::Test {
protected:
    void SetUp() override
    {
        RemplitCatalogueLames();
        // Every test starts as a cross unless it sets another kind before calling Charge, which
        // keeps the kind it finds.
        tirage.NombreDeCartes = SorteTirage::Croix;
    }
    // Places holding the given cards, in the shuffled deck.
    int PlaceDe(qint16 carte) const
    {
        // Scans places 1 to 22 in order and returns 0 when the card is absent, a place that
        // ChoisitLaCarte answers with Rien.
        for (int p = 1; p <= 22; ++p)
            if (table.CarteDeLaPlace(p) == carte)
                return p;
        return 0;
    }

    // Declared first so it is built before the reference and the table that both read it;
    // reordering these members would bind them to an unbuilt session.
    Session session;
    Tirage &tirage = session.TirageCourant;
    TableDeTirage table{session};
};

}  // namespace

TEST_F(Table, LoadingResetsEverythingButTheKindAndTheOrigin)
{
    // Every field is set away from its default so that the reset done by Charge can be observed.
    tirage.Theme = ThemeTirage::Sentiments;
    tirage.Cases[2] = 7;
    tirage.NombreChoisies = 3;
    tirage.DepuisFichier = true;
    tirage.PlacePrise[5] = true;
    table.Charge();
    EXPECT_EQ(tirage.NombreDeCartes, SorteTirage::Croix);
    EXPECT_TRUE(tirage.DepuisFichier);
    EXPECT_EQ(tirage.Theme, ThemeTirage::Aucun);
    EXPECT_EQ(tirage.NombreChoisies, 0);
    // All twelve slots are expected to be zero, including the seven the cross does not use.
    EXPECT_EQ(tirage.Cases, (std::array<qint16, 12>{}));
    EXPECT_EQ(tirage.Intitule, InviteDuTirage(SorteTirage::Croix));
    std::set<qint16> cartes;
    for (int p = 1; p <= 22; ++p) {
        EXPECT_EQ(table.Place(p), EtatPlace::Cachee);
        EXPECT_FALSE(table.PlacePrise(p));
        cartes.insert(table.CarteDeLaPlace(p));
    }
    // Twenty-two distinct values with 1 as the lowest show that the deck was dealt once across the
    // places, with no repeats.
    EXPECT_EQ(cartes.size(), 22u);
    EXPECT_EQ(*cartes.begin(), 1);
    // On an empty spread only buttons 0 to 2 are active, and buttons 3 to 8 wait for a complete
    // draw.
    for (int b = 0; b < 9; ++b)
        EXPECT_EQ(table.Passif(b), b >= 3) << b;

    // A kind the window does not know is laid out as the cross.
    tirage.NombreDeCartes = SorteTirage::Aucune;
    table.Charge();
    EXPECT_EQ(tirage.NombreDeCartes, SorteTirage::Croix);
    // The cross has five slots: four drawn cards plus the synthesis.
    EXPECT_EQ(table.NombreDeCases(), 5);
}

TEST_F(Table, ClicksFillTheSlotsInOrderThenTheSynthesis)
{
    table.Charge();
    table.VideLesCases();
    EXPECT_FALSE(table.CaseMontree(4));  // the synthesis slot waits

    const qint16 cartes[] = {5, 6, 7, 9};
    for (int i = 0; i < 4; ++i) {
        const auto choix = table.ChoisitLaCarte(PlaceDe(cartes[i]));
        // The first three clicks place a card, and the fourth both places one and completes the
        // spread.
        EXPECT_EQ(choix, i < 3 ? TableDeTirage::Choix::Placee : TableDeTirage::Choix::Complete);
        EXPECT_EQ(tirage.Cases[static_cast<std::size_t>(i)], cartes[i]);
        EXPECT_EQ(table.Place(PlaceDe(cartes[i])), EtatPlace::Prise);
    }
    EXPECT_EQ(tirage.NombreChoisies, 4);
    EXPECT_TRUE(table.CaseMontree(4));
    EXPECT_EQ(tirage.Cases[4], 9);  // 27 -> 9: the fourth card again
    for (int b = 0; b < 9; ++b)
        EXPECT_FALSE(table.Passif(b)) << b;

    // A complete spread: a click asks for the interpretation and changes nothing.
    const int libre = PlaceDe(1);
    // Card 1 is not among 5, 6, 7 and 9, so its place is still free.
    EXPECT_EQ(table.ChoisitLaCarte(libre), TableDeTirage::Choix::Interpretation);
    EXPECT_EQ(table.Place(libre), EtatPlace::Cachee);
    EXPECT_FALSE(table.PeutPrendre(libre));
}

TEST_F(Table, ATakenPlaceOrAPlaceOffTheTableChangesNothing)
{
    table.Charge();
    table.VideLesCases();
    const int place = PlaceDe(3);
    table.ChoisitLaCarte(place);
    // A taken place and the out-of-range places 0, 23 and -1 are all refused in the same way.
    for (int p : {place, 0, 23, -1})
        EXPECT_EQ(table.ChoisitLaCarte(p), TableDeTirage::Choix::Rien) << p;
    EXPECT_FALSE(table.LacheLaCarte(place, 1));
    EXPECT_EQ(tirage.NombreChoisies, 1);
    // The single accepted click filled slot 0, so slot 1 is still zero.
    EXPECT_EQ(tirage.Cases[1], 0);
}

TEST_F(Table, DropsGoToFreeDrawnSlotsOnly)
{
    table.Charge();
    table.VideLesCases();
    EXPECT_TRUE(table.LacheLaCarte(PlaceDe(10), 2));
    EXPECT_EQ(tirage.Cases[2], 10);
    EXPECT_FALSE(table.LacheLaCarte(PlaceDe(11), 2));  // taken
    // Slot 4 holds the synthesis and cannot be filled by hand, and slot 5 lies beyond the four
    // drawn slots of the cross.
    EXPECT_FALSE(table.LacheLaCarte(PlaceDe(11), 4));  // the synthesis slot
    EXPECT_FALSE(table.LacheLaCarte(PlaceDe(11), 5));
    // The next click goes to the first free slot, before the dropped one.
    table.ChoisitLaCarte(PlaceDe(11));
    EXPECT_EQ(tirage.Cases[0], 11);
    EXPECT_TRUE(table.LacheLaCarte(PlaceDe(12), 3));
    EXPECT_TRUE(table.LacheLaCarte(PlaceDe(13), 1));
    EXPECT_TRUE(table.Complet());
    // The synthesis reads slots 0 to 3 in slot order, which here gives 11, 13, 10, 12, not the
    // order in which they were filled.
    EXPECT_EQ(tirage.Cases[4], CarteSynthese(11, 13, 10, 12));
}

TEST_F(Table, WheelTakesTwelveCardsAndNoSynthesis)
{
    tirage.NombreDeCartes = SorteTirage::Roue;
    table.Charge();
    table.VideLesCases();
    for (int p = 1; p <= 12; ++p)
        table.ChoisitLaCarte(p);
    EXPECT_TRUE(table.Complet());
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(tirage.Cases[static_cast<std::size_t>(k)], table.CarteDeLaPlace(k + 1));
        EXPECT_TRUE(table.CaseMontree(k));
    }
    // Button 8 becomes active once all twelve houses are filled.
    EXPECT_FALSE(table.Passif(8));
}

TEST_F(Table, ManualSpreadShowsTheCardsInOrderAndTakesThem)
{
    table.Charge();
    table.VideLesCases();
    // One card is taken first so that the reset done by the manual command can be observed.
    table.ChoisitLaCarte(1);
    tirage.DepuisFichier = true;
    table.CommandeTirageManuel();
    EXPECT_TRUE(tirage.ModeManuel);
    EXPECT_FALSE(tirage.DepuisFichier);
    EXPECT_EQ(tirage.NombreChoisies, 0);
    for (int p = 1; p <= 22; ++p) {
        EXPECT_EQ(table.Place(p), EtatPlace::Visible);
        // In manual mode the deck is laid face up in order, with card p at place p.
        EXPECT_EQ(table.CarteDeLaPlace(p), p);
    }
    for (int b = 0; b < 9; ++b)
        EXPECT_EQ(table.Passif(b), b >= 3);
    table.ChoisitLaCarte(22);
    // The place is already taken, so this click is ignored and the next card goes to slot 1.
    table.ChoisitLaCarte(22);  // taken: nothing
    table.ChoisitLaCarte(1);
    EXPECT_EQ(tirage.Cases[0], 22);
    EXPECT_EQ(tirage.Cases[1], 1);
    EXPECT_EQ(table.Place(22), EtatPlace::Prise);
    EXPECT_EQ(tirage.NombreChoisies, 2);
}

TEST_F(Table, NewSpreadKeepsTheHeadingAndShufflesAgain)
{
    table.Charge();
    table.VideLesCases();
    table.CommandeTirageManuel();
    for (int p = 1; p <= 4; ++p)
        table.ChoisitLaCarte(p);
    // The manual spread lays the deck out in order.
    for (int p = 1; p <= 22; ++p)
        ASSERT_EQ(table.CarteDeLaPlace(p), p);
    tirage.Intitule = QStringLiteral("Mon tirage");
    session.Echange.FicheChoisie = QStringLiteral("x");
    tirage.DepuisFichier = true;
    // The new spread clears the file marks and the manual mode but keeps the heading the user
    // gave.
    table.CommandeNouveauTirage();
    EXPECT_EQ(tirage.Intitule, QStringLiteral("Mon tirage"));
    EXPECT_TRUE(session.Echange.FicheChoisie.isEmpty());
    EXPECT_FALSE(tirage.DepuisFichier);
    EXPECT_FALSE(tirage.ModeManuel);
    EXPECT_EQ(tirage.NombreChoisies, 0);
    EXPECT_FALSE(table.CaseMontree(4));
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(table.CaseLibre(k));
    for (int p = 1; p <= 22; ++p)
        EXPECT_EQ(table.Place(p), EtatPlace::Cachee);
    EXPECT_TRUE(table.Passif(3));
    // Shuffled again: every card once, no longer in order (one deck in 22!
    // would be, never in practice).
    std::set<qint16> cartes;
    int enPlace = 0;
    for (int p = 1; p <= 22; ++p) {
        cartes.insert(table.CarteDeLaPlace(p));
        enPlace += table.CarteDeLaPlace(p) == p;
    }
    EXPECT_EQ(cartes.size(), 22u);
    // With every card present exactly once, a count below 22 means at least one card has left its
    // ordered place.
    EXPECT_LT(enPlace, 22);
}

TEST_F(Table, SavedRecordShowsCompleteWithItsSynthesis)
{
    table.Charge();
    table.VideLesCases();
    // The returned list holds the indexes of the slots the record could not read, and it is empty
    // for a sound record.
    const auto inconnues = table.MontreLaFiche(FicheExemple());
    EXPECT_TRUE(inconnues.empty());
    EXPECT_EQ(tirage.Intitule, QStringLiteral("Premier Tirage Solvane"));
    EXPECT_EQ(
        (std::array<qint16, 5>{tirage.Cases[0], tirage.Cases[1], tirage.Cases[2], tirage.Cases[3], tirage.Cases[4]}),
        (std::array<qint16, 5>{1, 7, 19, 21, 12}));
    EXPECT_TRUE(table.Complet());
    // Button 5 is active because the spread loaded from the record is complete.
    EXPECT_FALSE(table.Passif(5));
    // Every card face up, none taken; a click asks for the interpretation.
    for (int p = 1; p <= 22; ++p)
        EXPECT_EQ(table.Place(p), EtatPlace::Visible);
    EXPECT_EQ(table.ChoisitLaCarte(3), TableDeTirage::Choix::Interpretation);
}

TEST_F(Table, DamagedTokenLeavesItsSlotEmptyAndCountsZero)
{
    table.Charge();
    table.VideLesCases();
    const QString fiche =
        QString(QStringLiteral("Abimé").leftJustified(50) + QStringLiteral("XXI-IV-XX--")).leftJustified(128);
    const auto inconnues = table.MontreLaFiche(fiche);
    // Slot 1 could not be read, so it is reported and stays zero, while the synthesis still counts
    // it as 0.
    EXPECT_EQ(inconnues, std::vector<int>{1});
    EXPECT_EQ(tirage.Cases[0], 21);
    EXPECT_EQ(tirage.Cases[1], 0);
    EXPECT_EQ(tirage.Cases[2], 20);
    EXPECT_EQ(tirage.Cases[3], 22);
    EXPECT_EQ(tirage.Cases[4], CarteSynthese(21, 0, 20, 22));  // 63 -> 9
    EXPECT_TRUE(table.Complet());
}
