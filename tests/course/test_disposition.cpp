#include "dispositioncours.h"

#include <gtest/gtest.h>

namespace {

struct CasOnglet {
    const char *nom;
    double largeur, hauteur;
    int positions;
    double titreLargeur, positionGauche, totalGauche;
    double defilementGauche, defilementLargeur;
    bool nombresVisibles;
};

class DisposeOngletTest : public ::testing::TestWithParam<CasOnglet> {};

TEST_P(DisposeOngletTest, placesTheStripAndTheTextBox)
{
    const CasOnglet &c = GetParam();
    const DispositionOnglet d = DisposeOnglet(c.largeur, c.hauteur, c.positions);
    EXPECT_DOUBLE_EQ(d.cadre.gauche, 300);
    EXPECT_DOUBLE_EQ(d.cadre.haut, c.hauteur - 660 - 300 - 250);
    EXPECT_DOUBLE_EQ(d.cadre.largeur, c.largeur - 600);
    EXPECT_DOUBLE_EQ(d.bouton.gauche, d.cadre.largeur - 1000 - 200);
    EXPECT_DOUBLE_EQ(d.titre.gauche, 100);
    EXPECT_DOUBLE_EQ(d.titre.largeur, c.titreLargeur);
    EXPECT_DOUBLE_EQ(d.position.gauche, c.positionGauche);
    EXPECT_DOUBLE_EQ(d.total.gauche, c.totalGauche);
    EXPECT_DOUBLE_EQ(d.defilement.gauche, c.defilementGauche);
    EXPECT_DOUBLE_EQ(d.defilement.largeur, c.defilementLargeur);
    EXPECT_EQ(d.nombresVisibles, c.nombresVisibles);
    EXPECT_DOUBLE_EQ(d.texte.gauche, 300);
    EXPECT_DOUBLE_EQ(d.texte.haut, 500);
    EXPECT_DOUBLE_EQ(d.texte.largeur, d.cadre.largeur);
    EXPECT_DOUBLE_EQ(d.texte.hauteur, d.cadre.haut - 500);
}

// Design size 9315 x 7035: frame 8715 wide, button at 7515, title 3557.5
// wide, room for the scroll bar 2527.5. At 4860 the room is exactly 300, which
// is not enough: the bar then runs from Lab01's place to 100 short of the button.
INSTANTIATE_TEST_SUITE_P(
    Tailles, DisposeOngletTest,
    ::testing::Values(CasOnglet{"design_lecons", 9315, 7035, 22, 3557.5, 3757.5, 6950, 4322.5, 2527.5, true},
                      CasOnglet{"design_une_position", 9315, 7035, 1, 3557.5, 3757.5, 6950, 4322.5, 2527.5, false},
                      CasOnglet{"place_juste_300", 4860, 7035, 6, 1330, 1530, 2495, 1530, 1430, false},
                      CasOnglet{"place_301", 4862, 7035, 6, 1331, 1531, 2497, 2096, 301, true},
                      CasOnglet{"etroit", 4000, 5000, 22, 900, 1100, 1635, 1100, 1000, false}),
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
