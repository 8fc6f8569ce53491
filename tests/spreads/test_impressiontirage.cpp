/*
 * Prints spreads to a PDF and checks the file with command-line PDF tools: pdfinfo counts the
 * pages, pdftotext reads back the heading and captions, and pdftoppm renders a low-resolution
 * picture whose pixels are compared with each card's colour. The fixture points the printing
 * environment variable at a PDF in the test's temporary folder, so ImprimeLeTirage and the
 * window's print button write that file instead of showing a dialog. The tests cover a cross with
 * a dated heading, a long name that wraps, a wheel whose name is still the prompt, and the
 * window's print command with and without the PDF setting.
 */
#include "fenetrestest.h"
#include "octets.h"

#include "controles.h"
#include "dessintirage.h"
#include "impressiontirage.h"
#include "imprimante.h"
#include "tarottirage.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

namespace {

class ImpressionTirage : public FenetresTirage {
protected:
    void SetUp() override
    {
        // The base setup runs first so that temp exists before the PDF path is taken from it;
        // every test then expects the printed file at exactly this path.
        FenetresTirage::SetUp();
        pdf = temp.filePath(QStringLiteral("tirage.pdf"));
        qputenv("VELARCANE_IMPRESSION", "pdf:" + pdf.toUtf8());
    }

    QString Texte() const
    {
        // With -layout the tool keeps the page's columns by padding with spaces, and "-" sends the
        // text to standard output, which SortieDe returns.
        return SortieDe(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    }

    // The page at 30 dots per inch.
    QImage Page() const
    {
        const QString base = temp.filePath(QStringLiteral("page"));
        // With -singlefile the tool writes base + ".png" with no page-number suffix, which is the
        // name the image is then loaded from.
        SortieDe(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-png"),
                                              QStringLiteral("-singlefile"), pdf, base});
        return QImage(base + QStringLiteral(".png"));
    }

    QString pdf;
};

// Two colours match when each channel differs by less than 30, which absorbs the blur of a 30 dpi
// render: (200,100,50) matches (225,120,30), but not (230,100,50).
bool Proche(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) < 30 && std::abs(a.green() - b.green()) < 30 &&
           std::abs(a.blue() - b.blue()) < 30;
}

}  // namespace

TEST_F(ImpressionTirage, CrossOnOnePageWithHeadingCaptionsAndPictures)
{
    Tirage t;
    t.NombreDeCartes = SorteTirage::Croix;
    // Four cards and the synthesis: 1+7+19+21 = 48, which is above 22, so its digits are added,
    // 4+8 = 12, the fifth slot.
    t.Cases = {1, 7, 19, 21, 12};
    t.Intitule = QStringLiteral("Tirage d'été");
    ASSERT_TRUE(ChoisitImprimante(session.DossierDocuments));
    const QDateTime moment(QDate(2025, 3, 3), QTime(10, 5, 0));
    ASSERT_TRUE(ImprimeLeTirage(Imprimante(), t, session.DossierProgramme, QSizeF(81, 162.4), moment));

    // pdfinfo pads its labels with spaces, so the whole padded line is matched to require exactly
    // one page.
    EXPECT_EQ(SortieDe(QStringLiteral("pdfinfo"), {pdf}).contains(QStringLiteral("Pages:           1")), true);
    EXPECT_EQ(TitrePdf(pdf), QStringLiteral("Tirage en Croix : Tirage d'été"));
    // The text read back from the page has its runs of spaces shortened.
    const QString texte = Texte();
    const QLocale langue;
    // The heading is the name, ", Tirage du ", then the date and the time in the default locale's
    // long formats; simplified() undoes the -layout padding so the pieces meet with single spaces.
    EXPECT_TRUE(texte.simplified().contains(QStringLiteral("Tirage d'été, Tirage du ") +
                                            langue.toString(moment.date(), QLocale::LongFormat) + QLatin1Char(' ') +
                                            langue.toString(moment.time(), QLocale::LongFormat)))
        << texte.toStdString();
    for (const char *legende : {"1ère carte", "2ème carte", "3ème carte", "4ème carte", "Synthèse"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(legende))) << legende;

    // Each card's picture at its place of the cross (centres from the layout).
    const QImage page = Page();
    ASSERT_FALSE(page.isNull());
    // The layout works in units of 1/1440 inch: the printable size in inches is scaled up for
    // PagePapier, and each centre is scaled back and shifted by the printable area's offset. For
    // example, x = 2880 with a left offset of 0.25 gives 2.25 inches, which is pixel 67 at 30 dpi.
    const QRectF zone = Imprimante().pageRect(QPrinter::Inch);
    const PagePapier papier{zone.width() * 1440, zone.height() * 1440, 0, 0};
    for (const CartePapier &c : CartesPapier(t, papier)) {
        const QPointF pouces((c.centre.x() / 1440 + zone.left()), (c.centre.y() / 1440 + zone.top()));
        const QColor vu = page.pixelColor(static_cast<int>(pouces.x() * 30), static_cast<int>(pouces.y() * 30));
        EXPECT_TRUE(Proche(vu, CouleurDeCarte(c.carte))) << c.slot << " " << vu.name().toStdString();
    }
}

TEST_F(ImpressionTirage, ALongNameWrapsAndKeepsTheDateAndTimeOnThePage)
{
    Tirage t;
    t.NombreDeCartes = SorteTirage::Croix;
    t.Cases = {1, 7, 19, 21, 12};
    t.Intitule = QStringLiteral("MÉMORABLE TIRAGE D'AUTOMNE, MAISON DES BRUMEUSES");
    ASSERT_TRUE(ChoisitImprimante(session.DossierDocuments));
    const QDateTime moment(QDate(2025, 9, 24), QTime(23, 59, 58));
    ASSERT_TRUE(ImprimeLeTirage(Imprimante(), t, session.DossierProgramme, QSizeF(81, 162.4), moment));
    const QLocale langue;
    // However the name wraps, the read-back text must still hold it followed by the date and the
    // time, so nothing of the heading's tail falls off the page.
    EXPECT_TRUE(Texte().simplified().contains(t.Intitule + QStringLiteral(", Tirage du ") +
                                              langue.toString(moment.date(), QLocale::LongFormat) + QLatin1Char(' ') +
                                              langue.toString(moment.time(), QLocale::LongFormat)))
        << Texte().toStdString();
}

TEST_F(ImpressionTirage, WheelOfANewSpreadHasThePromptFreeHeadingAndHouseNumerals)
{
    Tirage t;
    t.NombreDeCartes = SorteTirage::Roue;
    // The twelve houses receive cards 5 to 16, in slot order.
    for (int k = 0; k < 12; ++k)
        t.Cases[static_cast<std::size_t>(k)] = static_cast<qint16>(k + 5);
    t.Intitule = QStringLiteral("Sélectionnez 12 cartes pour le Tirage de la Roue Astrologique");
    QDir(session.DossierProgramme + QStringLiteral("BMP")).removeRecursively();  // pictures missing: still printed
    ASSERT_TRUE(ChoisitImprimante(session.DossierDocuments));
    ASSERT_TRUE(ImprimeLeTirage(Imprimante(), t, session.DossierProgramme, QSizeF()));
    const QString texte = Texte();
    // Because the name is the wheel's own prompt, the PDF title uses the generic wording instead
    // of that name.
    EXPECT_EQ(TitrePdf(pdf), QStringLiteral("Tarot Astrologique"));
    EXPECT_FALSE(texte.contains(QStringLiteral("Sélectionnez")));
    // The prompt is dropped from the heading without leaving an empty name before the comma.
    EXPECT_FALSE(texte.contains(QStringLiteral(",  Tirage du")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Tirage du ")));
    for (const char *maison : {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"})
        EXPECT_TRUE(
            QRegularExpression(QStringLiteral("(^|\\s)%1(\\s|$)").arg(QLatin1String(maison))).match(texte).hasMatch())
            << maison;
}

TEST_F(ImpressionTirage, PrintCommandOfTheWindowAndItsCancel)
{
    session.TirageCourant.NombreDeCartes = SorteTirage::Croix;
    TarotTirage f(contexte);
    f.resize(1200, 800);
    f.show();
    // Waits until the layout has placed the first slot; before that its x position is negative.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.Shape1[1]->x() >= 0; }));
    for (int p = 1; p <= 4; ++p)
        Clique(f.LabImage1[static_cast<std::size_t>(p)]);
    // The recorded folder changes are cleared so that the check after printing sees only what
    // printing itself did.
    systeme->dossiersCourants.clear();
    // Index 4 is the print command; both the button's zone here and its label below trigger it.
    Clique(f.LabZonBout[4]);
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(Texte().contains(QStringLiteral("Synthèse")));
    EXPECT_TRUE(systeme->dossiersCourants.isEmpty()) << "files are reached by their full paths";

    // Without the PDF setting the dialog shows; cancelled, nothing is printed.
    qunsetenv("VELARCANE_IMPRESSION");
    QFile::remove(pdf);
    systeme->dossiersCourants.clear();
    // The scripted print dialog answers false, that is, it is cancelled.
    script->impressions.push_back(false);
    Clique(f.LabBout[4]);
    EXPECT_EQ(script->dialoguesImpression, 1);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(systeme->dossiersCourants.isEmpty());
}
