#include "dispositioncours.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

struct CasOnglet {
    const char *nom;
    double largeur, hauteur;
    int positions;
    bool entreLesNombres;  // room for the bar between the two numbers
};

class DisposeOngletTest : public ::testing::TestWithParam<CasOnglet> {};

TEST_P(DisposeOngletTest, placesTheStripAndTheTextBox)
{
    const CasOnglet &c = GetParam();
    const DispositionOnglet d = DisposeOnglet(c.largeur, c.hauteur, c.positions);
    // The strip across the foot of the tab with equal margins, the text box
    // above it, as wide, reaching down to it.
    EXPECT_GT(d.cadre.gauche, 0);
    EXPECT_DOUBLE_EQ(c.largeur - d.cadre.droite(), d.cadre.gauche);
    EXPECT_LT(d.cadre.bas(), c.hauteur);
    EXPECT_DOUBLE_EQ(d.texte.gauche, d.cadre.gauche);
    EXPECT_DOUBLE_EQ(d.texte.largeur, d.cadre.largeur);
    EXPECT_GT(d.texte.haut, 0);
    EXPECT_DOUBLE_EQ(d.texte.bas(), d.cadre.haut);

    // In the strip, left to right without touching: title, position,
    // total, then the button, inside the strip's right edge; the scroll bar
    // and the button centred on the labels' row.
    const velarcane::Rectangle rang[] = {d.titre, d.position, d.total, d.bouton};
    for (std::size_t i = 0; i < std::size(rang); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(rang[i].largeur, 0);
        EXPECT_GE(rang[i].haut, 0);
        EXPECT_LE(rang[i].bas(), d.cadre.hauteur);
        if (i > 0) {
            EXPECT_LT(rang[i - 1].droite(), rang[i].gauche);
        }
    }
    EXPECT_GT(d.titre.gauche, 0);
    EXPECT_LT(d.bouton.droite(), d.cadre.largeur);
    const double milieu = d.titre.haut + d.titre.hauteur / 2;
    EXPECT_DOUBLE_EQ(d.bouton.haut + d.bouton.hauteur / 2, milieu);
    EXPECT_DOUBLE_EQ(d.defilement.haut + d.defilement.hauteur / 2, milieu);

    // The bar runs between the two numbers when there is room for more than
    // 300 twips; else from the position's place to short of the button,
    // over the numbers, which then hide, as they do for a single position.
    EXPECT_EQ(d.nombresVisibles, c.entreLesNombres && c.positions > 1);
    EXPECT_LT(d.defilement.droite(), d.bouton.gauche);
    if (c.entreLesNombres) {
        EXPECT_LT(d.position.droite(), d.defilement.gauche);
        EXPECT_LT(d.defilement.droite(), d.total.gauche);
        EXPECT_GT(d.defilement.largeur, 300);
    } else {
        EXPECT_DOUBLE_EQ(d.defilement.gauche, d.position.gauche);
    }
}

// Design size 9315 x 7035, then narrower: at 4860 the room between the
// numbers is exactly 300, not enough; at 4862 it is 301.
INSTANTIATE_TEST_SUITE_P(Tailles, DisposeOngletTest,
                         ::testing::Values(CasOnglet{"design_lecons", 9315, 7035, 22, true},
                                           CasOnglet{"design_une_position", 9315, 7035, 1, true},
                                           CasOnglet{"place_juste_300", 4860, 7035, 6, false},
                                           CasOnglet{"place_301", 4862, 7035, 6, true},
                                           CasOnglet{"etroit", 4000, 5000, 22, false}),
                         [](const ::testing::TestParamInfo<CasOnglet> &cas) { return std::string(cas.param.nom); });

TEST(TailleFenetreCours, belowTheMinimumComesBackTo6000EitherWay)
{
    EXPECT_EQ(TailleAdmise({5000, 8000}), (velarcane::Taille{6000, 8000}));
    EXPECT_EQ(TailleAdmise({7000, 100}), (velarcane::Taille{7000, 6000}));
    EXPECT_EQ(TailleAdmise({0, 0}), (velarcane::Taille{6000, 6000}));
    EXPECT_EQ(TailleAdmise({6000, 6000}), (velarcane::Taille{6000, 6000}));
}

TEST(TailleFenetreCours, tabControlTakesTheClientAreaLessItsFoot)
{
    EXPECT_EQ(TailleOnglets({10000, 7000}), (velarcane::Taille{9950, 6750}));
}

}  // namespace
