// Printing the lesson shown and the whole small course from the main window,
// to a PDF file read back with poppler's tools.
#include "impressionpetitcours.h"
#include "navigateur.h"
#include "sorties.h"

#include <QProcess>
#include <QRegularExpression>

namespace {

// How many pixels of a page rendered at 72 dpi are close to a colour.
int PixelsDeCouleur(const QString &pdf, int page, QColor couleur, const QString &dossier)
{
    // With -singlefile pdftoppm adds no page number, so the render lands at this root plus ".png",
    // and each call overwrites the last render in the same folder.
    const QString racine = dossier + QStringLiteral("/rendu");
    // Only the asked page is rendered (-f and -l both set to it), and at 72 dpi one pixel stands
    // for one PDF point.
    SortieDe(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
                                          QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                          QString::number(page), QStringLiteral("-singlefile"), pdf, racine});
    const QImage image(racine + QStringLiteral(".png"));
    // An image that failed to load has zero width and height, so both loops are skipped and the
    // count is 0.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // A pixel counts when each channel is within 11 of the target, e.g. a target red of
            // 200 takes reds 189 to 211; the true comparison adds 1.
            n += std::abs(c.red() - couleur.red()) < 12 && std::abs(c.green() - couleur.green()) < 12 &&
                 std::abs(c.blue() - couleur.blue()) < 12;
        }
    return n;
}

class PetitCours : public Navigateur {
protected:
    void SetUp() override
    {
        Navigateur::SetUp();
        pdf_ = dossier_.path() + QStringLiteral("/cours.pdf");
        // The print code reads this variable: with it set, output goes to pdf_ in the test's
        // temporary folder, and without it the print dialog is reached instead, as the cancelling
        // test counts.
        qputenv("VELARCANE_IMPRESSION", "pdf:" + pdf_.toUtf8());
        // Both menu commands are wired to the real printing functions, sharing the fixture's
        // session.
        annexes_.ImprimeLecon = [this](TarotCentrale1 &f) { ImprimeLeconAffichee(f, session_); };
        annexes_.ImprimeTout = [this](TarotCentrale1 &f) { ImprimePetitCours(f, session_); };
    }
    void TearDown() override
    {
        // Cleared before the base teardown so a later fixture does not inherit it.
        qunsetenv("VELARCANE_IMPRESSION");
        Navigateur::TearDown();
    }
    QString pdf_;
};

}  // namespace

TEST_F(PetitCours, MenuEntriesAreEnabledWithTheirCaptions)
{
    TarotCentrale1 &f = Demarre(20);  // start card 21: Le Mat is shown
    QAction *lecon = f.Action(TarotCentrale1::Commande::Imprimer);
    QAction *tout = f.Action(TarotCentrale1::Commande::ImprimerTout);
    EXPECT_TRUE(lecon->isEnabled());
    EXPECT_TRUE(tout->isEnabled());
    EXPECT_EQ(lecon->text(), QStringLiteral("&Imprimer le Petit Cours : Le Mat"));
    EXPECT_EQ(tout->text(), QStringLiteral("Imprimer le texte de &tout le Petit Cours"));
}

TEST_F(PetitCours, TheLessonShownPrintsWithItsTitleAndTheCardsPicture)
{
    TarotCentrale1 &f = Demarre(0);  // card 2 shown
    BrancheImagesImpression(f);
    ASSERT_EQ(CarteAffichee(), 2);
    // A picture in the enlarged window stays out of the print and comes back.
    FrmBMP::Fenetre(session_.ImageAgrandieOuverte).AfficheImageAgrandie(Image(9));
    DefinitTag(&FrmBMP::Fenetre(session_.ImageAgrandieOuverte), Image(9));
    f.Action(TarotCentrale1::Commande::Imprimer)->trigger();

    const QStringList pages = PagesPdf(pdf_);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(TitrePdf(pdf_), QStringLiteral("Symbolique de la Lame : 02 La Papesse"));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Symbolique de la Lame : 02 La Papesse")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Page 1")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Lecon de la carte 02")));
    // Card 2's colour is hue 30 (2 × 15): more than 10 such pixels show its picture printed, while
    // hue 135 of card 9 in the enlarged window must be absent.
    EXPECT_GT(PixelsDeCouleur(pdf_, 1, QColor::fromHsv(2 * 15, 200, 200), dossier_.path()), 10);
    EXPECT_EQ(PixelsDeCouleur(pdf_, 1, QColor::fromHsv(9 * 15, 200, 200), dossier_.path()), 0);
    // Printing swaps pictures, and both windows end with the tags they had before.
    EXPECT_EQ(Tag(&FrmBMP::Fenetre(session_.ImageAgrandieOuverte)), Image(9));
    EXPECT_EQ(Tag(f.ImgCentrale), Image(2));
}

TEST_F(PetitCours, TheWholeCourseRunsOneCounterAndComesBackToTheCardShown)
{
    TarotCentrale1 &f = Demarre(6);  // card 8 shown
    BrancheImagesImpression(f);
    ASSERT_EQ(CarteAffichee(), 8);
    FrmBMP::Fenetre(session_.ImageAgrandieOuverte).AfficheImageAgrandie(Image(3));
    DefinitTag(&FrmBMP::Fenetre(session_.ImageAgrandieOuverte), Image(3));
    f.Action(TarotCentrale1::Commande::ImprimerTout)->trigger();

    const QStringList pages = PagesPdf(pdf_);
    // 23 pages: the introduction, then one per card from 1 to 22.
    ASSERT_EQ(pages.size(), 23);
    EXPECT_EQ(TitrePdf(pdf_), QStringLiteral("Petit Cours"));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("SOLVANE - Didizi Orvelia #2.5")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Introduction du petit cours")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Page 1")));
    EXPECT_EQ(PixelsDeCouleur(pdf_, 1, QColor::fromHsv(1 * 15, 200, 200), dossier_.path()), 0)
        << "no picture on the introduction";
    // pages[0] is the introduction, so pages[n] is card n and its footer reads n + 1, one counter
    // across the whole run.
    for (qint16 n = 1; n <= 22; ++n) {
        const QString &page = pages[n];
        EXPECT_TRUE(page.contains(QStringLiteral("Symbolique de la Lame : ") + TitreLame(n))) << n;
        EXPECT_TRUE(page.contains(QStringLiteral("Lecon de la carte %1").arg(n, 2, 10, QLatin1Char('0')))) << n;
        EXPECT_TRUE(page.contains(QStringLiteral("Page %1").arg(n + 1))) << n;
    }
    // Page 6 holds card 5 (hue 75); hue 45 is card 3, shown in the enlarged window.
    EXPECT_GT(PixelsDeCouleur(pdf_, 6, QColor::fromHsv(5 * 15, 200, 200), dossier_.path()), 10);
    EXPECT_EQ(PixelsDeCouleur(pdf_, 6, QColor::fromHsv(3 * 15, 200, 200), dossier_.path()), 0)
        << "the enlarged window's picture is never the one printed";

    EXPECT_EQ(CarteAffichee(), 8);
    EXPECT_TRUE(f.TxtCentrale->toPlainText().contains(QStringLiteral("Lecon de la carte 08"))) << "not the intro";
    EXPECT_EQ(f.LabTitreTexteCarte->text(), QStringLiteral("Symbolique de la Lame : 08 La Justice"));
    EXPECT_EQ(Tag(&FrmBMP::Fenetre(session_.ImageAgrandieOuverte)), Image(3));
}

TEST_F(PetitCours, CancellingPrintsNothingAndKeepsTheCard)
{
    // Without the variable both commands reach the print dialog, which the script counts, and no
    // file is written while the shown card stays.
    qunsetenv("VELARCANE_IMPRESSION");
    TarotCentrale1 &f = Demarre(3);  // card 5 shown
    f.Action(TarotCentrale1::Commande::ImprimerTout)->trigger();
    f.Action(TarotCentrale1::Commande::Imprimer)->trigger();
    EXPECT_EQ(script_->dialoguesImpression, 2);
    EXPECT_FALSE(QFile::exists(pdf_));
    EXPECT_EQ(CarteAffichee(), 5);
    EXPECT_EQ(f.LabTitreTexteCarte->text(), QStringLiteral("Symbolique de la Lame : 05 Le Pape"));
}
