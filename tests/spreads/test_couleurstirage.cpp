// The spread window's colours: the background and the accent stepped by a
// double click, kept in the colour file and read at the next opening.
#include "fenetretirage.h"

#include "couleurs.h"
#include "couleurstirage.h"
#include "twips.h"

namespace {

// Its own suite: the fixture is shared with the other window tests.
class CouleursDuTirage : public FenetreTirage {};

}  // namespace

TEST_F(CouleursDuTirage, DoubleClicksOnTheBackgroundStepAndStoreTheColours)
{
    auto f = Ouvre(4);
    const QString fichier = FichierCouleurTirage(session.DossierDocuments);
    ASSERT_FALSE(QFile::exists(fichier));
    const QPoint fond(300, 700);
    const QPoint accent(EnPixels(2000), EnPixels(2500));

    QTest::mouseDClick(f.get(), Qt::LeftButton, {}, fond);
    EXPECT_EQ(LitEnregistrementCouleur(fichier, 1), 1);
    EXPECT_EQ(f->CouleurFond(), CouleurPalette(1));
    EXPECT_EQ(f->LabelRef->CouleurTexte(), CouleurPalette(15));

    QTest::mouseDClick(f.get(), Qt::LeftButton, {}, accent);
    EXPECT_EQ(session.ZoneCouleur, 2);
    EXPECT_EQ(LitEnregistrementCouleur(fichier, 2), 2);
    EXPECT_EQ(f->CouleurAccent(), CouleurPalette(2));
    EXPECT_EQ(f->LabelSel[0]->CouleurFond(), CouleurPalette(2));
    EXPECT_EQ(f->LabelSel[0]->CouleurTexte(), CouleurPalette(15));
    EXPECT_EQ(f->ShapeBout[0]->CouleurRemplissage(), CouleurPalette(2));

    // Up to 16: no palette colour, the designed accent; then round to 0.
    for (int i = 3; i <= 16; ++i)
        QTest::mouseDClick(f.get(), Qt::LeftButton, {}, accent);
    EXPECT_EQ(session.IndiceCouleur, 16);
    EXPECT_EQ(f->CouleurAccent(), QColor(0x80, 0x80, 0xFF));
    EXPECT_EQ(f->LabelSel[0]->CouleurTexte(), CouleurPalette(1));
    EXPECT_EQ(f->LabBout[0]->CouleurTexte(), CouleurPalette(1));
    // The background steps from the last index too; 16 leaves it unchanged.
    const QColor avant = f->CouleurFond();
    QTest::mouseDClick(f.get(), Qt::LeftButton, {}, fond);  // 16 -> 0
    EXPECT_EQ(f->CouleurFond(), CouleurPalette(0));
    for (int i = 1; i <= 16; ++i)
        QTest::mouseDClick(f.get(), Qt::LeftButton, {}, fond);
    EXPECT_EQ(session.IndiceCouleur, 16);  // seventeen steps: where it started
    EXPECT_EQ(f->CouleurFond(), CouleurPalette(15));
    EXPECT_NE(avant, QColor());
    EXPECT_EQ(f->LabelRef->CouleurTexte(), CouleurPalette(1));
    f.reset();

    // The next opening reads both records; the accent's index is the current one.
    ASSERT_TRUE(EcritEnregistrementCouleur(fichier, 1, 9));
    ASSERT_TRUE(EcritEnregistrementCouleur(fichier, 2, 12));
    auto g = Ouvre(4);
    EXPECT_EQ(g->CouleurFond(), CouleurPalette(9));
    EXPECT_EQ(g->CouleurAccent(), CouleurPalette(12));
    EXPECT_EQ(g->LabelSel[0]->CouleurTexte(), CouleurPalette(1));
    EXPECT_EQ(g->LabBout[0]->CouleurTexte(), CouleurPalette(1));
    EXPECT_EQ(g->LabBout[3]->CouleurTexte(), CouleurTexteBouton(false, 12, CouleurPalette(12)));
    EXPECT_EQ(session.IndiceCouleur, 12);
}

TEST_F(CouleursDuTirage, ColourFileCreatedFromTheAccentZoneGivesBlackNextTime)
{
    auto f = Ouvre(4);
    QTest::mouseDClick(f.get(), Qt::LeftButton, {}, QPoint(EnPixels(1260), EnPixels(1755)));
    f.reset();
    EXPECT_EQ(LitEnregistrementCouleur(FichierCouleurTirage(session.DossierDocuments), 1), 0);
    auto g = Ouvre(4);
    EXPECT_EQ(g->CouleurFond(), CouleurPalette(0));
    EXPECT_EQ(g->CouleurAccent(), CouleurPalette(1));
}
