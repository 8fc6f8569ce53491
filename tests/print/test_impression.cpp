/*
 * Printing tests that write PDF files instead of using a printer: the fixture sets
 * VELARCANE_IMPRESSION to "pdf:" plus a file in a temporary folder, and installs scripted dialogs.
 * Each test builds QTextDocuments, chooses the printer, prints through ImprimeDocument with one
 * page counter, then reads the PDF's pages back as text or pixels. TearDown unsets the override,
 * clears the picture sources and restores the previous dialogs, so tests do not leak into each
 * other. The last test opens the real Qt print dialog to check its French texts.
 */
#include "dialoguesscript.h"
#include "imprimante.h"
#include "sorties.h"
#include "textesdialogue.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class SourcesFactices : public ImagesImpression {
public:
    QString agrandie;
    QString centrale;
    QStringList chargees;
    QImage image;
    QString CheminImageAgrandie() const override { return agrandie; }
    QString CheminImageCentrale() const override { return centrale; }
    void ChargeImageCentrale(const QString &chemin) override
    {
        chargees << chemin;
        // A failed load leaves image null, but the path is still recorded in chargees.
        image.load(chemin);
    }
    QImage ImageCentrale() const override { return image; }
};

class ImpressionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto d = std::make_unique<DialoguesScript>();
        script = d.get();
        precedents = DefinitDialogues(std::move(d));
        pdf = temp.filePath(QStringLiteral("sortie.pdf"));
        qputenv("VELARCANE_IMPRESSION", "pdf:" + pdf.toUtf8());
    }
    void TearDown() override
    {
        qunsetenv("VELARCANE_IMPRESSION");
        // The sources object lives on a test's stack, so the pointer must be cleared before it
        // goes out of scope.
        DefinitImagesImpression(nullptr);
        DefinitDialogues(std::move(precedents));
    }

    QTemporaryDir temp;
    QString pdf;
    DialoguesScript *script = nullptr;
    std::unique_ptr<Dialogues> precedents;
};

}  // namespace

// With an empty title no header is drawn, the counter stays 0, and no "Page" text appears.
TEST_F(ImpressionTest, EmptyTitlePrintsNoHeaderAndCountsNoPage)
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("Corps du texte sans en-tête"));
    ASSERT_TRUE(ChoisitImprimante(QString()));
    TravailImprimante travail(QStringLiteral("Essai"));
    qint16 page = 0;
    ImprimeDocument(travail, page, document, {.titre = QString(), .avecNumero = true});
    ASSERT_TRUE(travail.Termine());
    EXPECT_EQ(page, 0);
    const QStringList pages = PagesPdf(pdf);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Corps du texte sans en-tête")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Page")));
}

// NouvellePage only between documents, not after the last, so three documents give three pages,
// numbered 1 to 3 by one counter.
TEST_F(ImpressionTest, OneCounterRunsOnAcrossDocuments)
{
    QTextDocument document;
    ASSERT_TRUE(ChoisitImprimante(QString()));
    TravailImprimante travail(QStringLiteral("Essai"));
    qint16 page = 0;
    for (int i = 1; i <= 3; ++i) {
        document.setPlainText(QStringLiteral("Document %1").arg(i));
        ImprimeDocument(travail, page, document, {.titre = QStringLiteral("Titre %1").arg(i), .avecNumero = true});
        if (i < 3)
            travail.NouvellePage();
    }
    ASSERT_TRUE(travail.Termine());
    EXPECT_EQ(page, 3);
    const QStringList pages = PagesPdf(pdf);
    ASSERT_EQ(pages.size(), 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(pages[i - 1].contains(QStringLiteral("Titre %1").arg(i)));
        EXPECT_TRUE(pages[i - 1].contains(QStringLiteral("Page %1").arg(i)));
        EXPECT_TRUE(pages[i - 1].contains(QStringLiteral("Document %1").arg(i)));
    }
}

// TravailImpression on a bare QPdfWriter, with a callback for messages; leaving the scope ends the
// job without Termine, and no message is expected.
TEST_F(ImpressionTest, AJobOnAnyPagedDeviceEndsWhenItGoesEvenUnfinished)
{
    QStringList signales;
    {
        QPdfWriter ecrivain(pdf);
        TravailImpression travail(ecrivain, [&](const QString &m) { signales << m; });
        QTextDocument document;
        document.setPlainText(QStringLiteral("Sans imprimante"));
        qint16 page = 0;
        ImprimeDocument(travail, page, document, {.titre = QStringLiteral("Titre"), .avecNumero = true});
        travail.NouvellePage();
        ImprimeDocument(travail, page, document, {.titre = QStringLiteral("Titre"), .avecNumero = true});
        EXPECT_EQ(page, 2);
    }  // no Termine: the job ends here all the same
    EXPECT_TRUE(signales.isEmpty());
    const QStringList pages = PagesPdf(pdf);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Sans imprimante")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Page 2")));
}

TEST_F(ImpressionTest, LongTextSpansPagesEachWithItsHeaderAndEveryLineOnce)
{
    QTextDocument document;
    QStringList lignes;
    // Zero-padded to four digits so the regex matches each line whole; comparing vues with lignes
    // shows no line lost, repeated or reordered across page breaks.
    for (int i = 1; i <= 400; ++i)
        lignes << QStringLiteral("Ligne %1 du long texte").arg(i, 4, 10, QLatin1Char('0'));
    document.setPlainText(lignes.join(QLatin1Char('\n')));
    ASSERT_TRUE(ChoisitImprimante(QString()));
    TravailImprimante travail(QStringLiteral("Essai"));
    qint16 page = 0;
    ImprimeDocument(travail, page, document, {.titre = QStringLiteral("Un long texte"), .avecNumero = true});
    ASSERT_TRUE(travail.Termine());
    const QStringList pages = PagesPdf(pdf);
    ASSERT_GT(pages.size(), 3);
    EXPECT_EQ(page, pages.size());
    EXPECT_EQ(NombrePagesPdf(pdf), pages.size());
    QStringList vues;
    for (int p = 0; p < pages.size(); ++p) {
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Un long texte"))) << p;
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Page %1").arg(p + 1))) << p;
        const auto it = QRegularExpression(QStringLiteral("Ligne \\d{4} du long texte")).globalMatch(pages[p]);
        for (auto i = it; i.hasNext();)
            vues << i.next().captured(0);
    }
    EXPECT_EQ(vues, lignes);
}

TEST_F(ImpressionTest, HeaderPictureComesFromTheEnlargedWindowAndIsGivenBack)
{
    const QString rouge = temp.filePath(QStringLiteral("rouge.png"));
    const QString bleu = temp.filePath(QStringLiteral("bleu.png"));
    QImage r(60, 120, QImage::Format_RGB32);
    r.fill(Qt::red);
    r.save(rouge);
    QImage b(60, 120, QImage::Format_RGB32);
    b.fill(Qt::blue);
    b.save(bleu);
    SourcesFactices sources;
    sources.agrandie = rouge;
    sources.centrale = bleu;
    sources.image = b;
    // Red is the enlarged window's picture and blue the main window's; the header must show the
    // red one, and the last load must give the blue one back.
    DefinitImagesImpression(&sources);

    QTextDocument document;
    document.setPlainText(QStringLiteral("Avec image"));
    ASSERT_TRUE(ChoisitImprimante(QString()));
    TravailImprimante travail(QStringLiteral("Essai"));
    qint16 page = 0;
    ImprimeDocument(travail, page, document, {.titre = QStringLiteral("Titre"), .avecNumero = true, .avecImage = true});
    ASSERT_TRUE(travail.Termine());
    ASSERT_FALSE(sources.chargees.isEmpty());
    EXPECT_EQ(sources.chargees.first(), rouge);
    EXPECT_EQ(sources.chargees.last(), bleu) << "the main window gets its own picture back";

    // The page shows red, not blue, where the header picture stands.
    const QString png = temp.filePath(QStringLiteral("page"));
    // pdftoppm names the first page "<prefix>-1.png"; 30 dpi is enough to count coloured pixels.
    SortieDe(QStringLiteral("pdftoppm"),
             {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("30"), pdf, png});
    QImage rendu(png + QStringLiteral("-1.png"));
    ASSERT_FALSE(rendu.isNull());
    int rouges = 0, bleus = 0;
    for (int y = 0; y < rendu.height(); ++y)
        for (int x = 0; x < rendu.width(); ++x) {
            const QColor c = rendu.pixelColor(x, y);
            // Strict thresholds count only clearly red or clearly blue pixels, not text or
            // antialiased edges.
            rouges += c.red() > 200 && c.green() < 60 && c.blue() < 60;
            bleus += c.blue() > 200 && c.red() < 60 && c.green() < 60;
        }
    EXPECT_GT(rouges, 20);
    EXPECT_EQ(bleus, 0);
}

TEST_F(ImpressionTest, OutputFileWithoutFolderGoesToTheDocumentsFolderGiven)
{
    const QString documents = temp.filePath(QStringLiteral("documents/"));
    ASSERT_TRUE(QDir().mkpath(documents));
    // A bare file name, resolved against the documents folder passed to ChoisitImprimante.
    qputenv("VELARCANE_IMPRESSION", "pdf:relatif.pdf");
    ASSERT_TRUE(ChoisitImprimante(documents));
    QTextDocument document;
    document.setPlainText(QStringLiteral("Dans les documents"));
    {
        TravailImprimante travail(QStringLiteral("Essai"));
        qint16 page = 0;
        ImprimeDocument(travail, page, document, {.titre = QString(), .avecNumero = true});
        ASSERT_TRUE(travail.Termine());
    }
    const QStringList pages = PagesPdf(documents + QStringLiteral("relatif.pdf"));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Dans les documents")));
}

TEST_F(ImpressionTest, CancelledDialogAndUnwritableOutput)
{
    // Without the override the scripted dialog is shown (once), and with no answer queued in
    // script->impressions the choice comes back cancelled.
    qunsetenv("VELARCANE_IMPRESSION");
    EXPECT_FALSE(ChoisitImprimante(QString())) << "cancelled";
    EXPECT_EQ(script->dialoguesImpression, 1);

    // A job that cannot start: one message, nothing printed, the program goes on.
    qputenv("VELARCANE_IMPRESSION", "pdf:/nulle/part/sortie.pdf");
    ASSERT_TRUE(ChoisitImprimante(QString()));
    QTextDocument document;
    document.setPlainText(QStringLiteral("Rien"));
    TravailImprimante travail(QStringLiteral("Essai"));
    qint16 page = 0;
    ImprimeDocument(travail, page, document, {.titre = QStringLiteral("Titre"), .avecNumero = true});
    travail.NouvellePage();
    ImprimeDocument(travail, page, document, {.titre = QStringLiteral("Titre"), .avecNumero = true});
    EXPECT_FALSE(travail.Termine());
    EXPECT_EQ(script->messages.size(), 1u);
    EXPECT_EQ(page, 0);
}

// The options of the print dialog, as a user opens them: all in French.
TEST(DialogueImpression, TheOptionsSpeakFrench)
{
    // Real Qt print dialog: a 10 ms timer waits for it to show, stops, opens the options if they
    // are hidden, takes the texts and cancels, so ChoisitImprimante returns false.
    QPrinter imprimante(QPrinter::HighResolution);
    DialoguesQt d;
    QStringList textes;
    QTimer guet;
    QObject::connect(&guet, &QTimer::timeout, [&] {
        auto *dialogue = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialogue || !dialogue->isVisible())
            return;
        guet.stop();
        // "Options >>" shows them; "Options <<" would hide them again.
        if (auto *options = dialogue->findChild<QAbstractButton *>(QStringLiteral("options"));
            options && !options->text().contains(QLatin1String("<<")))
            options->click();
        textes = TextesDuDialogue(*dialogue);
        dialogue->reject();
    });
    guet.start(10);
    EXPECT_FALSE(d.ChoisitImprimante(imprimante));
    ASSERT_FALSE(textes.isEmpty());
    EXPECT_TRUE(textes.contains(QStringLiteral("Recto verso"))) << textes.join(QLatin1Char('|')).toStdString();
    for (const QString &anglais : kAnglaisDuDialogue)
        EXPECT_FALSE(textes.contains(anglais)) << anglais.toStdString();
}
