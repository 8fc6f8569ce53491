/*
 * Checks the course window's rules that need no widgets: tab titles, print menu captions, the
 * position remembered per tab and spread kind, the print-all plans and the chooser's name. Each
 * test starts with the card catalogue filled, since titles and captions name cards, and with an
 * empty PositionsDuCours.
 */
#include "catalogue.h"
#include "reglescours.h"

#include <gtest/gtest.h>

namespace {

class ReglesCours : public ::testing::Test {
protected:
    void SetUp() override { RemplitCatalogueLames(); }
    // Value-initialised, so no tab and no spread kind has a position noted yet.
    PositionsDuCours positions{};
};

TEST_F(ReglesCours, tabTitlesFollowTheCaptionAndThePosition)
{
    // Titles use the card's numeral in the catalogue's own form (19 is XVIIII), and position 22
    // has none. The introduction tab's title ends with a space. A card count of 0 gives Aucune,
    // which takes the wheel's caption.
    const struct {
        int cartes, onglet, position;
        const char *titre;
    } cas[] = {
        {4, 0, 1, "Le Tirage en Croix - Présentation "},
        {12, 1, 1, "Le Tarot Astrologique - Méthode"},
        {12, 2, 12, "Le Tarot Astrologique - Interprétations Lame XII"},
        {4, 2, 19, "Le Tirage en Croix - Interprétations Lame XVIIII"},
        {4, 2, 22, "Le Tirage en Croix - Interprétations Lame "},
        {4, 3, 3, "Le Tirage en Croix - Exercice n° 3"},
        {4, 4, 4, "Le Tirage en Croix - Corrigé n° 4"},
        {0, 4, 2, "Le Tarot Astrologique - Corrigé n° 2"},
    };
    for (const auto &c : cas)
        EXPECT_EQ(TitreOnglet(LegendeCours(SorteDesCartes(c.cartes)), c.onglet, c.position),
                  QString::fromUtf8(c.titre));
}

TEST_F(ReglesCours, printCaptionsNameTheTextShown)
{
    // Tabs 0 and 1 give an empty optional, so the print-all entry keeps its caption. Lessons name
    // the card: 22 is Le Mat and 1 is Le Bateleur.
    const struct {
        int onglet, position;
        const char *imprimer;
        const char *imprimerTout;  // nullptr: left as it is
    } cas[] = {
        {0, 1, "&Imprimer", nullptr},
        {1, 1, "&Imprimer", nullptr},
        {2, 22, "&Imprimer Leçon Le Mat", "Imprimer le texte de &toutes les leçons"},
        {2, 1, "&Imprimer Leçon Le Bateleur", "Imprimer le texte de &toutes les leçons"},
        {3, 6, "&Imprimer exercice 6", "Imprimer &tous les exercices et corrigés"},
        {4, 2, "&Imprimer corrigé 2", "Imprimer &tous les exercices et corrigés"},
    };
    for (const auto &c : cas) {
        const LegendesImpression l = LegendesMenu(c.onglet, c.position);
        EXPECT_EQ(l.imprimer, QString::fromUtf8(c.imprimer));
        EXPECT_EQ(l.imprimerTout.has_value(), c.imprimerTout != nullptr);
        if (c.imprimerTout) {
            EXPECT_EQ(*l.imprimerTout, QString::fromUtf8(c.imprimerTout));
        }
    }
}

TEST_F(ReglesCours, positionsAreKeptPerSpreadKindAndFallBackToOne)
{
    // Nothing noted reads back as position 1.
    EXPECT_EQ(PositionInitiale(positions, 3, SorteTirage::Croix), 1);  // never shown
    NotePositionCours(positions, 3, SorteTirage::Croix, 5);
    EXPECT_EQ(PositionInitiale(positions, 3, SorteTirage::Croix), 5);
    EXPECT_EQ(PositionInitiale(positions, 3, SorteTirage::Roue), 1) << "the wheel keeps its own value";
    // Noting 5 for the wheel's exercises still reads back as 1, since the wheel has only three.
    NotePositionCours(positions, 3, SorteTirage::Roue, 5);  // beyond the wheel's three exercises
    EXPECT_EQ(PositionInitiale(positions, 3, SorteTirage::Roue), 1);
    NotePositionCours(positions, 3, SorteTirage::Roue, 2);
    EXPECT_EQ(PositionInitiale(positions, 3, SorteTirage::Roue), 2);
    EXPECT_EQ(PositionInitiale(positions, 3, SorteTirage::Croix), 5);
    // -3 reads back as 1, while 22, the last lesson, reads back as itself.
    NotePositionCours(positions, 2, SorteTirage::Croix, -3);
    EXPECT_EQ(PositionInitiale(positions, 2, SorteTirage::Croix), 1);
    NotePositionCours(positions, 2, SorteTirage::Croix, 22);
    EXPECT_EQ(PositionInitiale(positions, 2, SorteTirage::Croix), 22);
    EXPECT_EQ(PositionInitiale(positions, 4, SorteTirage::Croix), 1)
        << "exercises and corrections are remembered apart";
}

TEST_F(ReglesCours, printAllOfTheCrossLessonsGoesThemeByTheme)
{
    using T = DocumentImpression::Titre;
    const auto plan = PlanImprimeTout(SorteTirage::Croix, 2);
    // One introduction, then for each of the three themes a header followed by 22 lessons: 1 + 3 ×
    // 23 = 70 documents.
    ASSERT_EQ(plan.size(), 1u + 3u * (1u + 22u));
    EXPECT_EQ(plan[0], (DocumentImpression{ModeTexte::Introduction, 0, T::Solvane, -1, false}));
    const ModeTexte tetes[] = {ModeTexte::EnTeteSentiments, ModeTexte::EnTeteTravail, ModeTexte::EnTeteFinances};
    const ModeTexte lecons[] = {ModeTexte::LeconSentiments, ModeTexte::LeconTravail, ModeTexte::LeconFinances};
    for (int t = 0; t < 3; ++t) {
        // Theme t's header sits at 1 + 23t, that is 1, 24 and 47. Its lessons follow at the next
        // 22 indexes.
        const std::size_t tete = 1 + static_cast<std::size_t>(t) * 23;
        // Headers carry the Solvane title, no theme (-1) and no picture. Lessons carry the
        // tab-and-theme title, theme index t and a picture.
        EXPECT_EQ(plan[tete], (DocumentImpression{tetes[t], 0, T::Solvane, -1, false}));
        for (int p = 1; p <= 22; ++p)
            EXPECT_EQ(plan[tete + static_cast<std::size_t>(p)],
                      (DocumentImpression{lecons[t], p, T::OngletEtTheme, t, true}));
    }
}

TEST_F(ReglesCours, printAllOfTheWheelLessonsAndOfEveryExerciseTabPrintsEachPositionOnce)
{
    using T = DocumentImpression::Titre;
    const auto roue = PlanImprimeTout(SorteTirage::Roue, 2);
    // The wheel prints its introduction and then its 22 lessons without themes. The last,
    // roue[22], is lesson 22 with the tab title and a picture.
    ASSERT_EQ(roue.size(), 23u);
    EXPECT_EQ(roue[0], (DocumentImpression{ModeTexte::Introduction, 0, T::Solvane, -1, false}));
    EXPECT_EQ(roue[22], (DocumentImpression{ModeTexte::SansIntroduction, 22, T::Onglet, -1, true}));

    // The picture of the enlarged card (when open) on the wheel's three
    // tabs; none beside the cross's exercises.
    const struct {
        int cartes, onglet, documents;
        bool image;
    } cas[] = {{4, 3, 6, false}, {4, 4, 6, false}, {12, 3, 3, true},
               {12, 4, 3, true}, {4, 0, 0, false}, {12, 1, 0, false}};
    for (const auto &c : cas) {
        const auto plan = PlanImprimeTout(SorteDesCartes(c.cartes), c.onglet);
        ASSERT_EQ(plan.size(), static_cast<std::size_t>(c.documents));
        for (int p = 1; p <= c.documents; ++p)
            EXPECT_EQ(plan[static_cast<std::size_t>(p - 1)],
                      (DocumentImpression{ModeTexte::SansIntroduction, p, T::Onglet, -1, c.image}))
                << c.cartes << " " << c.onglet;
    }
}

}  // namespace

TEST_F(ReglesCours, theChooserIsNamedForWhatItChooses)
{
    struct Cas {
        int onglet, position, total;
        const char *nom;
    };
    // The lessons, exercises and corrections tabs each name what they choose. Any other tab, here
    // 0, is a page.
    for (const Cas &c : {Cas{kOngletLecons, 7, 22, "Lame 7 sur 22"}, Cas{kOngletExercices, 3, 6, "Exercice 3 sur 6"},
                         Cas{kOngletCorriges, 1, 3, "Corrigé 1 sur 3"}, Cas{0, 1, 1, "Page 1 sur 1"}})
        EXPECT_EQ(NomDuChoix(c.onglet, c.position, c.total), QString::fromUtf8(c.nom));
}
