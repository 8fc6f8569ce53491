/*
 * Tests the spread rules that need no window: the shuffle and how it fills the hole left by each
 * drawn card, the synthesis card, slot counts, captions and prompts, the slot chosen when a card
 * is dropped, button captions, visibility, shortcuts and positions, caption colours against every
 * accent, the messages for an incomplete spread, keyboard moves over the deck, and the names given
 * to a screen reader. Two helpers build the ordered deck 1 to 22 and check that a shuffled deck
 * holds each card once.
 */
#include "accessibilitetirage.h"
#include "boutonstirage.h"
#include "casestirage.h"
#include "catalogue.h"
#include "claviertirage.h"
#include "couleurs.h"
#include "couleurstirage.h"
#include "melange.h"
#include "session.h"

#include <Qt>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <numeric>
#include <set>
#include <vector>

namespace {

std::array<qint16, 22> Identite()
{
    // Value-initialised, then filled by iota with 1, 2 … 22.
    std::array<qint16, 22> j{};
    std::iota(j.begin(), j.end(), qint16(1));
    return j;
}

bool EstPermutation(std::array<qint16, 22> jeu)
{
    // Taken by value, so sorting leaves the caller's deck untouched; sorted, a permutation equals
    // 1 … 22.
    std::sort(jeu.begin(), jeu.end());
    return jeu == Identite();
}

}  // namespace

TEST(Melange, HoleOfADrawnCardIsFilledByTheLastOne)
{
    Session session;
    // Always the first card left: 1, then 22 moved into its hole, then 21…
    MelangeJeu(session, 22, [] { return 0.0f; });
    const std::array<qint16, 22> attendu{1, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    EXPECT_EQ(session.JeuMelange, attendu);

    // Always the last card left: the deck comes out reversed.
    MelangeJeu(session, 22, [] { return 0.99999994f; });
    std::array<qint16, 22> inverse = Identite();
    std::reverse(inverse.begin(), inverse.end());
    EXPECT_EQ(session.JeuMelange, inverse);
}

TEST(Melange, AlwaysAPermutationAndClearsManualMode)
{
    Session session;
    // Values at 1, below 0, NaN and far above 1 must still give a full deck, each card once, and
    // must still clear manual mode.
    const std::vector<std::function<float()>> hasards = {
        [] { return 1.0f; }, [] { return -0.5f; }, [] { return std::numeric_limits<float>::quiet_NaN(); },
        [] { return 7.0f; }, [] { return 0.5f; },
    };
    for (const auto &hasard : hasards) {
        session.TirageCourant.ModeManuel = true;
        MelangeJeu(session, 22, hasard);
        EXPECT_TRUE(EstPermutation(session.JeuMelange));
        EXPECT_FALSE(session.TirageCourant.ModeManuel);
    }
    // The real generator: permutations, and not all in the same order.
    std::set<std::array<qint16, 22>> vus;
    for (int i = 0; i < 50; ++i) {
        MelangeJeu(session, 22);
        EXPECT_TRUE(EstPermutation(session.JeuMelange));
        vus.insert(session.JeuMelange);
    }
    // Of 50 real shuffles more than 45 must differ; with 22! possible orders, repeats are very
    // unlikely.
    EXPECT_GT(vus.size(), 45u);
}

TEST(Synthese, SumThenItsDigitsOnceAbove22)
{
    struct Cas {
        qint16 a, b, c, d, attendu;
    };
    const Cas cas[] = {
        {1, 2, 3, 4, 10},      // 10: unchanged
        {5, 6, 7, 9, 9},       // 27 -> 9, the fourth card again
        {22, 21, 20, 19, 10},  // 82 -> 10
        {1, 7, 19, 21, 12},    // 48 -> 12
        {3, 4, 5, 10, 22},     // 22 stays
        {4, 5, 6, 8, 5},       // 23 -> 5
        {5, 6, 9, 10, 3},      // 30 -> 3
        {0, 21, 22, 2, 9},     // an empty slot counts 0: 45 -> 9
        {22, 21, 20, 18, 9},   // 81 -> 9
    };
    for (const Cas &c : cas)
        EXPECT_EQ(CarteSynthese(c.a, c.b, c.c, c.d), c.attendu) << c.a << "+" << c.b << "+" << c.c << "+" << c.d;
}

TEST(Synthese, FourDistinctCardsAlwaysGiveACard)
{
    // All 7315 sets of four distinct cards: the smallest sum is 10 and the largest is 82, whose
    // digits give 10, so a single reduction always lands in 1 to 22.
    for (int a = 1; a <= 22; ++a)
        for (int b = a + 1; b <= 22; ++b)
            for (int c = b + 1; c <= 22; ++c)
                for (int d = c + 1; d <= 22; ++d) {
                    const qint16 s = CarteSynthese(qint16(a), qint16(b), qint16(c), qint16(d));
                    ASSERT_GE(s, 1);
                    ASSERT_LE(s, 22);
                }
}

TEST(Cases, CountsCaptionsAndPrompts)
{
    EXPECT_EQ(NombreDeCases(SorteTirage::Croix), 5);
    EXPECT_EQ(NombreDeCases(SorteTirage::Roue), 12);
    // The third argument changes only the wheel's captions: 0 gives the short "Mais", while the
    // cross's captions are the same for every value shown.
    EXPECT_EQ(LegendeCase(0, SorteTirage::Croix, 2), QStringLiteral("1ère carte"));
    EXPECT_EQ(LegendeCase(3, SorteTirage::Croix, 0), QStringLiteral("4ème carte"));
    EXPECT_EQ(LegendeCase(4, SorteTirage::Croix, 1), QStringLiteral("Synthèse"));
    EXPECT_EQ(LegendeCase(0, SorteTirage::Roue, 1), QStringLiteral("Maison 1"));
    EXPECT_EQ(LegendeCase(11, SorteTirage::Roue, 3), QStringLiteral("Maison 12"));
    EXPECT_EQ(LegendeCase(6, SorteTirage::Roue, 0), QStringLiteral("Mais 7"));
    // Slot 12 is past the wheel's twelve houses, so it has no caption.
    EXPECT_EQ(LegendeCase(12, SorteTirage::Roue, 1), QString());
    EXPECT_EQ(InviteDuTirage(SorteTirage::Croix), QStringLiteral("Sélectionnez 4 cartes pour le Tirage en Croix"));
    EXPECT_EQ(InviteDuTirage(SorteTirage::Roue),
              QStringLiteral("Sélectionnez 12 cartes pour le Tirage de la Roue Astrologique"));
    EXPECT_TRUE(EstUneInvite(InviteDuTirage(SorteTirage::Roue)));
    EXPECT_FALSE(EstUneInvite(QStringLiteral("Mon tirage")));
}

TEST(Lacher, FreeSlotUnderTheCentreNearestHorizontally)
{
    // Slots 100 wide and 200 high; the margin (40 x 80) widens them to the
    // left and to the top only.
    const QSizeF marge(40, 80);
    const QRectF a(100, 100, 100, 200);
    const QRectF voisineDroite(220, 100, 100, 200);
    const QRectF decalee(130, 250, 100, 200);  // overlaps a, its centre 30 further right
    const QRectF dessous(100, 260, 100, 200);  // same horizontal centre as a
    struct Cas {
        const char *nom;
        QRectF autre;
        QPointF centre;
        bool aLibre, autreLibre;
        std::optional<int> attendu;
    };
    const Cas cas[] = {
        {"inside a", voisineDroite, {150, 200}, true, true, 0},
        {"in a and in the margin of its neighbour: a is nearer", voisineDroite, {190, 200}, true, true, 0},
        {"a taken: the neighbour", voisineDroite, {190, 200}, false, true, 1},
        {"both hold it, the other is nearer", decalee, {190, 280}, true, true, 1},
        {"equal distance: the lower slot number", dessous, {150, 280}, true, true, 0},
        {"corner of the margin counts", voisineDroite, {60, 20}, true, false, 0},
        {"just left of the margin", voisineDroite, {59, 200}, true, true, std::nullopt},
        {"right edge counts", voisineDroite, {200, 200}, true, false, 0},
        {"bottom edge does not", voisineDroite, {150, 300}, true, true, std::nullopt},
        {"away from every slot", voisineDroite, {450, 450}, true, true, std::nullopt},
        {"only taken slots", voisineDroite, {150, 200}, false, false, std::nullopt},
    };
    for (const Cas &c : cas) {
        // Each case builds two slots: a, numbered 0, and the case's other slot, numbered 1, each
        // with its free flag.
        const std::vector<CaseCible> cases = {{0, a, c.aLibre}, {1, c.autre, c.autreLibre}};
        EXPECT_EQ(CaseDuLacher(c.centre, cases, marge), c.attendu) << c.nom;
    }
}

TEST(Boutons, CaptionsByScreenClassAndWhereTheyShow)
{
    // A higher screen class gives the longer caption to buttons 0 and 4 to 8; buttons 1 to 3 keep
    // one caption in every class.
    EXPECT_EQ(LegendeBouton(0, 1), QStringLiteral("&Nouveau tirage"));
    EXPECT_EQ(LegendeBouton(0, 0), QStringLiteral("&Nouveau"));
    EXPECT_EQ(LegendeBouton(4, 3), QStringLiteral("Im&primer tirage"));
    EXPECT_EQ(LegendeBouton(4, 0), QStringLiteral("Im&primer"));
    EXPECT_EQ(LegendeBouton(5, 2), QStringLiteral("Inter. &Sentiments"));
    EXPECT_EQ(LegendeBouton(6, 0), QStringLiteral("&Travail"));
    EXPECT_EQ(LegendeBouton(7, 1), QStringLiteral("Inter. &Finances"));
    EXPECT_EQ(LegendeBouton(8, 0), QStringLiteral("&Interprétation"));
    for (int classe = 0; classe <= 3; ++classe) {
        EXPECT_EQ(LegendeBouton(1, classe), QStringLiteral("Tirage &Manuel"));
        EXPECT_EQ(LegendeBouton(2, classe), QStringLiteral("&Quitter"));
        EXPECT_EQ(LegendeBouton(3, classe), QStringLiteral("&Enregistrer"));
    }
    // The width factor grows with the screen class, from 0.75 to 1.2.
    EXPECT_DOUBLE_EQ(FacteurLargeurBouton(0), 0.75);
    EXPECT_DOUBLE_EQ(FacteurLargeurBouton(1), 0.9);
    EXPECT_DOUBLE_EQ(FacteurLargeurBouton(2), 1.1);
    EXPECT_DOUBLE_EQ(FacteurLargeurBouton(3), 1.2);

    for (int b = 0; b < kNombreBoutons; ++b) {
        EXPECT_TRUE(BoutonMontre(b, SorteTirage::Croix)) << b;
        // The wheel hides buttons 5 to 7, the three themed interpretations, and keeps the general
        // one (8).
        EXPECT_EQ(BoutonMontre(b, SorteTirage::Roue), b < 5 || b > 7) << b;
        // From Enregistrer (3) on, a button needs the spread to be complete.
        EXPECT_EQ(BoutonAttendLeTirageComplet(b), b >= 3) << b;
    }
    EXPECT_EQ(ThemeDuBouton(5), ThemeTirage::Sentiments);
    EXPECT_EQ(ThemeDuBouton(6), ThemeTirage::Travail);
    EXPECT_EQ(ThemeDuBouton(7), ThemeTirage::Finances);
    EXPECT_EQ(ThemeDuBouton(8), ThemeTirage::Tous);
    EXPECT_EQ(ThemeDuBouton(4), std::nullopt);
}

TEST(Boutons, ShortcutsOnlyWithAltAlone)
{
    const std::pair<int, int> lettres[] = {{Qt::Key_S, 5}, {Qt::Key_T, 6}, {Qt::Key_F, 7},
                                           {Qt::Key_I, 8}, {Qt::Key_N, 0}, {Qt::Key_Q, 2},
                                           {Qt::Key_M, 1}, {Qt::Key_E, 3}, {Qt::Key_P, 4}};
    for (const auto &[touche, commande] : lettres) {
        // Only Alt without Shift maps a letter to its command; Alt+Shift and the bare letter give
        // nothing.
        EXPECT_EQ(CommandeDuRaccourci(touche, true, false), commande);
        EXPECT_EQ(CommandeDuRaccourci(touche, true, true), std::nullopt);    // Alt+Shift
        EXPECT_EQ(CommandeDuRaccourci(touche, false, false), std::nullopt);  // the letter alone
    }
    EXPECT_EQ(CommandeDuRaccourci(Qt::Key_A, true, false), std::nullopt);
}

TEST(Boutons, ColumnDownFromTheTopThenUpFromTheBottom)
{
    // The buttons each kind shows, in the order they are shown.
    struct Cas {
        const char *nom;
        std::vector<int> boutons;
    } const cas[] = {{"croix", {0, 1, 2, 3, 4, 5, 6, 7, 8}}, {"roue", {0, 1, 2, 3, 4, 8}}};
    const QSizeF ovale(1350, 540);
    const double largeur = 12000, hauteur = 9000;
    // Each kind is laid out with the buttons it shows, each given its rank among them.
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        std::vector<QRectF> ovales;
        for (std::size_t rang = 0; rang < c.boutons.size(); ++rang)
            ovales.emplace_back(PositionBouton(c.boutons[rang], static_cast<int>(rang), ovale, largeur, hauteur),
                                ovale);
        for (std::size_t i = 0; i < ovales.size(); ++i) {
            SCOPED_TRACE(c.boutons[i]);
            // One column along the right edge, a little way in, inside the window.
            EXPECT_DOUBLE_EQ(ovales[i].left(), ovales[0].left());
            // The right edges stay within a quarter of an oval's width of the window's right side,
            // and inside it.
            EXPECT_GT(ovales[i].right(), largeur - ovale.width() / 4);
            EXPECT_LT(ovales[i].right(), largeur);
            EXPECT_GT(ovales[i].top(), 0);
            EXPECT_LT(ovales[i].bottom(), hauteur);
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(ovales[i].intersects(ovales[j])) << c.boutons[j];
        }
        // Nouveau, Manuel, Quitter down from the top; from Enregistrer on,
        // each one above the one shown before it.
        EXPECT_LT(ovales[0].top(), ovales[1].top());
        EXPECT_LT(ovales[1].top(), ovales[2].top());
        // From the fourth shown button on, each lies above the previous one, so the second group
        // climbs up from the bottom.
        for (std::size_t i = 4; i < ovales.size(); ++i)
            EXPECT_LT(ovales[i].top(), ovales[i - 1].top()) << c.boutons[i];
        EXPECT_LT(ovales[2].bottom(), ovales.back().top()) << "the two groups meet";
    }
}

// On every accent the window can take, an inactive button's caption is
// read at 4.5 to 1 and stays a grey; the grey of the design is kept where
// it was readable, and active captions keep their colours.
TEST(Couleurs, InactiveCaptionsAreReadableGreysOnEveryAccent)
{
    // Indexes 0 to 15 are palette colours; 16 stands for the designed accent.
    for (int indice = 0; indice <= 16; ++indice) {
        // Index 16 gives the designed accent, also the accent of a window
        // whose colour file is missing (index 0).
        const QColor accent = indice < 16 ? CouleurPalette(indice) : QColor(128, 128, 255);
        for (const QColor &fond : {accent, QColor(128, 128, 255)}) {
            SCOPED_TRACE(testing::Message() << "indice " << indice << " fond " << fond.name().toStdString());
            const QColor voulue = CouleurPalette(IndiceTexteBouton(false, indice));
            const QColor texte = CouleurTexteBouton(false, indice, fond);
            // kContrasteTexte is the ratio of 4.5 to 1 that every inactive caption must reach.
            EXPECT_GE(RapportDeContraste(texte, fond), kContrasteTexte);
            // Equal channels: the inactive caption is always a grey.
            EXPECT_TRUE(texte.red() == texte.green() && texte.green() == texte.blue()) << texte.name().toStdString();
            // The palette's grey is kept unchanged wherever it already reads at the required
            // ratio.
            if (RapportDeContraste(voulue, fond) >= kContrasteTexte) {
                EXPECT_EQ(texte, voulue);
            }
            EXPECT_EQ(CouleurTexteBouton(true, indice, fond), CouleurPalette(IndiceTexteBouton(true, indice)));
        }
    }
}

TEST(Couleurs, TextIndexesAndAccentZone)
{
    // Over the whole palette and the designed accent (16): a text never
    // melts into the colour it stands on, a passive caption is grey and
    // never looks like an active one, slot captions read like the buttons,
    // and going up the palette the text turns from light to dark once, the
    // heading (on the background) no sooner than the captions.
    const auto claire = [](int indice) { return CouleurPalette(indice).lightness() > 127; };
    bool captionsSombres = false, intituleSombre = false;
    for (int i = 0; i <= 16; ++i) {
        SCOPED_TRACE(i);
        const int actif = IndiceTexteBouton(true, i);
        const int passif = IndiceTexteBouton(false, i);
        const int intitule = IndiceTexteIntitule(i);
        EXPECT_NE(passif, actif);
        EXPECT_EQ(CouleurPalette(passif).saturation(), 0);
        EXPECT_NE(CouleurPalette(passif), CouleurPalette(0));
        EXPECT_NE(CouleurPalette(passif), CouleurPalette(15));
        EXPECT_EQ(IndiceTexteLegende(i), actif);
        if (i < 16) {
            EXPECT_NE(actif, i);
            EXPECT_NE(intitule, i);
        }
        // Each flag latches the first time a dark text appears; the checks that follow require it
        // to stay dark, so the switch happens only once.
        captionsSombres = captionsSombres || !claire(actif);
        intituleSombre = intituleSombre || !claire(intitule);
        EXPECT_EQ(claire(actif), !captionsSombres);
        EXPECT_EQ(claire(intitule), !intituleSombre);
        // The heading may not be dark while the captions are still light.
        EXPECT_TRUE(captionsSombres || !intituleSombre);
    }
    EXPECT_TRUE(captionsSombres);
    EXPECT_TRUE(intituleSombre);

    // Zone 2 is the rectangle from (1260, 1755) to (2805, 3900), edges included; every other point
    // shown is zone 1.
    EXPECT_EQ(ZoneCouleurDuPoint({1260, 1755}), 2);  // edges included
    EXPECT_EQ(ZoneCouleurDuPoint({2805, 3900}), 2);
    EXPECT_EQ(ZoneCouleurDuPoint({2000, 2000}), 2);
    EXPECT_EQ(ZoneCouleurDuPoint({1259, 2000}), 1);
    EXPECT_EQ(ZoneCouleurDuPoint({2000, 3901}), 1);
    EXPECT_EQ(ZoneCouleurDuPoint({0, 0}), 1);
}

TEST(Messages, IncompleteSpreadMessages)
{
    // The message depends on the button: 3 saves, 4 prints, and 5 to 8 interpret; other buttons
    // have none.
    EXPECT_EQ(MessageTirageIncomplet(3), QStringLiteral("Commande Interdite : Le Tirage est incomplet.\r"
                                                        "Veuillez le compléter avant de l'Enregistrer."));
    EXPECT_EQ(MessageTirageIncomplet(4),
              QStringLiteral("Vous ne pouvez pas imprimer\rTant que votre tirage ne sera pas complet."));
    for (int b : {5, 6, 7, 8})
        EXPECT_EQ(MessageTirageIncomplet(b), QStringLiteral("Vous n'accèderez pas à l'interprétation\r"
                                                            "Tant que votre tirage ne sera pas complet."));
    EXPECT_TRUE(MessageTirageIncomplet(0).isEmpty());
}

TEST(Clavier, TheMarkMovesOverTheTwoColumnsOfTheDeck)
{
    struct Cas {
        int depuis;
        Qt::Key touche;
        int vers;
    };
    // The deck stands in two columns, 1 to 11 and 12 to 22: Right from 5 gives 16, Up and Down
    // stop at a column's ends, PageUp/Home go to 1 and PageDown/End to 22, other keys move
    // nothing, and with no mark (0) Down gives 1.
    const Cas cas[] = {
        {1, Qt::Key_Down, 2},   {11, Qt::Key_Down, 11},     {1, Qt::Key_Up, 1},      {12, Qt::Key_Up, 12},
        {5, Qt::Key_Right, 16}, {16, Qt::Key_Left, 5},      {16, Qt::Key_Right, 16}, {5, Qt::Key_Left, 5},
        {7, Qt::Key_PageUp, 1}, {18, Qt::Key_PageDown, 22}, {9, Qt::Key_Home, 1},    {3, Qt::Key_End, 22},
        {4, Qt::Key_A, 4},      {0, Qt::Key_Down, 1},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(PlaceApresTouche(c.depuis, c.touche), c.vers) << c.depuis << " " << c.touche;

    const std::set<int> prises{4, 5, 22};
    auto libre = [&](int p) { return !prises.count(p); };
    // The given place is kept if free, or else the next free one upward, wrapping from 22 to 1:
    // from 4, place 5 is taken, so 6; from 22, place 1; 0 when every place is taken.
    EXPECT_EQ(PlaceSuivante(4, libre), 6);
    EXPECT_EQ(PlaceSuivante(22, libre), 1);  // round the deck
    EXPECT_EQ(PlaceSuivante(3, libre), 3);
    EXPECT_EQ(PlaceSuivante(1, [](int) { return false; }), 0);
}

TEST(Clavier, WhatAScreenReaderSays)
{
    // The card names come from the catalogue, which is filled first.
    RemplitCatalogueLames();
    // Card 0 at a place reads as face down, and the empty flag reads as an empty place; a slot's
    // name is followed by its caption, or by "vide" when it holds no card.
    EXPECT_EQ(NomAccessiblePlace(1, 0, false), QStringLiteral("Carte face cachée, 1ère du paquet"));
    EXPECT_EQ(NomAccessiblePlace(5, 16, false), QStringLiteral("XVI La Maison Dieu, 5ème du paquet"));
    EXPECT_EQ(NomAccessiblePlace(7, 0, true), QStringLiteral("Place vide, 7ème du paquet"));
    EXPECT_EQ(NomAccessibleCase(16, QStringLiteral("1ère carte")), QStringLiteral("XVI La Maison Dieu, 1ère carte"));
    EXPECT_EQ(NomAccessibleCase(0, QStringLiteral("Maison 3")), QStringLiteral("Maison 3, vide"));
    EXPECT_EQ(SansMnemonique(QStringLiteral("Im&primer tirage")), QStringLiteral("Imprimer tirage"));
    // A single & marks a mnemonic and disappears, while && stands for a literal &.
    EXPECT_EQ(SansMnemonique(QStringLiteral("Pile && &Face")), QStringLiteral("Pile & Face"));
}
