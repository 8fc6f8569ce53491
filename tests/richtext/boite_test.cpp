// The rich-text box: loading, saving and printing a file.
#include "boiterichtexte.h"
#include "lecteurrtf.h"
#include "support.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Each test gets a fresh box and a fresh temporary folder; the folder and every file written into
// it go away with the fixture.
class Boite : public ::testing::Test {
protected:
    // Writes the bytes to a file of that name in the temporary folder and returns its path; a
    // failed open is reported but the path is still returned, so the load that follows fails
    // rather than the test stopping here.
    QString Ecrit(const QString &nom, const QByteArray &octets)
    {
        const QString chemin = dossier_.filePath(nom);
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
        return chemin;
    }

    QTemporaryDir dossier_;
    BoiteRichTexte boite_;
};

TEST_F(Boite, chargeUnFichierRtf)
{
    ASSERT_TRUE(boite_.ChargeFichier(CheminCorpus(u"velarcane.rtf"_s)));
    EXPECT_TRUE(boite_.toPlainText().startsWith(u"L'Impératrice\n"_s));
    EXPECT_EQ(boite_.LongueurTexte(), boite_.toPlainText().size());
    EXPECT_EQ(boite_.textCursor().position(), 0) << "a new text is shown from its beginning";
}

// A text coming in is laid out only as far as the box shows it, the first
// time as when it replaces another; the rest follows when the program is idle.
TEST_F(Boite, texteLong_misEnPageSeulementCeQuiSeVoit)
{
    // Three thousand paragraphs, far more than a 300 × 200 box shows, so the last block can be
    // checked as not yet laid out.
    QByteArray rtf = "{\\rtf1\\ansi ";
    for (int i = 0; i < 3000; ++i)
        rtf += "Un paragraphe de la le\\'e7on.\\par\r\n";
    const QString chemin = Ecrit(u"long.rtf"_s, rtf + "}");
    boite_.resize(300, 200);
    boite_.show();
    // Loading twice covers both cases of the comment above: a text coming into the box, then a
    // text replacing the one already shown.
    for (int fois = 0; fois < 2; ++fois) {
        ASSERT_TRUE(boite_.ChargeFichier(chemin));
        EXPECT_EQ(boite_.textCursor().position(), 0);
        EXPECT_GT(boite_.document()->firstBlock().layout()->lineCount(), 0);
        // A line count of zero means the last block has not been laid out yet.
        EXPECT_EQ(boite_.document()->lastBlock().layout()->lineCount(), 0) << fois;
    }
}

TEST_F(Boite, fichierQuiNEstPasDuRtf_texteBrutWindows1252)
{
    // Neither the two high bytes nor the CRLF line ends make this RTF, so it is read as plain
    // Windows-1252 text: the expected string shows è and €, one \n per \r\n, and the braces kept
    // as ordinary characters.
    ASSERT_TRUE(boite_.ChargeFichier(Ecrit(u"texte.txt"_s, "Premi\xe8re ligne\r\n{\\b pas du rtf} \x80\r\n")));
    EXPECT_EQ(boite_.toPlainText(), u"Première ligne\n{\\b pas du rtf} €\n"_s);
}

TEST_F(Boite, fichierIllisible_texteGarde)
{
    boite_.setPlainText(u"déjà là"_s);
    // A missing file and a folder both fail to load, and neither clears what the box showed
    // before.
    EXPECT_FALSE(boite_.ChargeFichier(dossier_.filePath(u"absent.rtf"_s)));
    EXPECT_FALSE(boite_.ChargeFichier(dossier_.path()));  // a folder
    EXPECT_EQ(boite_.toPlainText(), u"déjà là"_s);
}

TEST_F(Boite, enregistreEnRtfPuisRelit)
{
    ASSERT_TRUE(boite_.ChargeFichier(CheminCorpus(u"word.rtf"_s)));
    // The box is made read-only first, so saving must still work from a box the user cannot edit.
    boite_.setReadOnly(true);
    const QString chemin = dossier_.filePath(u"copie.rtf"_s);
    ASSERT_TRUE(boite_.EnregistreFichier(chemin));
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(EstRtf(f.readAll()));

    BoiteRichTexte autre;
    ASSERT_TRUE(autre.ChargeFichier(chemin));
    // The copy, read into a second box, must give the same text as the box that wrote it.
    EXPECT_EQ(TexteDocument(*autre.document()), TexteDocument(*boite_.document()));
    // Saving into a folder that does not exist returns false.
    EXPECT_FALSE(boite_.EnregistreFichier(dossier_.filePath(u"pas/de/dossier.rtf"_s)));
}

TEST_F(Boite, rendSesPages)
{
    ASSERT_TRUE(boite_.ChargeFichier(CheminCorpus(u"lo_sauts.rtf"_s)));
    // 3937 dots per metre is 100 dots per inch (100 / 0.0254 ≈ 3937), the resolution the size
    // comment assumes.
    QImage page(827, 1169, QImage::Format_RGB32);  // A4 at 100 dpi
    page.setDotsPerMeterX(3937);
    page.setDotsPerMeterY(3937);
    page.fill(Qt::white);
    QPainter peintre(&page);
    int debut = 0;
    int pages = 0;
    // RendPage draws from offset debut and returns where the next page starts; the cap of ten ends
    // the loop should an offset stop moving, and ASSERT_GT then fails the test.
    while (debut < boite_.LongueurTexte() && pages < 10) {
        const int suivant = boite_.RendPage(peintre, QRectF(80, 80, 667, 1000), debut);
        ASSERT_GT(suivant, debut);
        debut = suivant;
        ++pages;
    }
    EXPECT_EQ(pages, 3);  // the file holds two page breaks
    peintre.end();
    // The first line is drawn at the top of the rectangle, nothing above it.
    auto encre = [&](int haut, int bas) {
        for (int y = haut; y < bas; ++y)
            for (int x = 0; x < page.width(); ++x)
                if (page.pixel(x, y) != qRgb(255, 255, 255))
                    return true;
        return false;
    };
    // The rectangle starts at y = 80: rows 0 to 79 must stay blank and rows 80 to 99 must hold the
    // first line's ink.
    EXPECT_FALSE(encre(0, 80));
    EXPECT_TRUE(encre(80, 100));
}

}  // namespace

// A damaged text of several megabytes is cut where the box stops showing
// it, and says so; a text below the limit is shown whole.
TEST_F(Boite, texteTropLong_coupeAvecUneLigneQuiLeDit)
{
    const QByteArray ligne = "Une ligne d'un fichier \\'e9tranger.\\par\r\n";
    const struct {
        qint64 taille;
        bool coupe;
    } cas[] = {{kOctetsAffichables - 100, false}, {kOctetsAffichables + 1, true}, {5 << 20, true}};
    for (const auto &c : cas) {
        QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252 ";
        // Adds whole lines only while another still fits strictly below taille, so the text ends
        // at most taille − 1 bytes long.
        while (rtf.size() + ligne.size() < c.taille)
            rtf += ligne;
        // Spaces pad the text to taille − 1 bytes and the closing brace makes it exactly taille.
        rtf = rtf.leftJustified(c.taille - 1, ' ') + "}";
        ASSERT_TRUE(boite_.ChargeFichier(Ecrit(u"long.rtf"_s, rtf)));
        const QString dernier = boite_.document()->lastBlock().text();
        // Only a cut text ends with the message, which is built from the file size.
        EXPECT_EQ(dernier == MessageTexteTronque(c.taille), c.coupe) << c.taille;
        // Cut or not, the document stays below the limit in characters.
        EXPECT_LT(boite_.document()->characterCount(), kOctetsAffichables);
        EXPECT_EQ(boite_.textCursor().position(), 0);
    }
    EXPECT_EQ(
        MessageTexteTronque(5 << 20),
        u"[Texte trop long pour être affiché en entier : il fait 5,0 Mo ; seuls ses 512 premiers ko sont montrés.]"_s);
}
