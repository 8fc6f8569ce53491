// velarcane-cartes: putting a card into the template, and refusing what would
// not draw as written.
#include "assemblage.h"
#include "rendu.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Minimal template: a defs circle cards can reference as "rond", an empty figure group to receive
// the card's content, and two text elements holding the @CHIFFRE@ and @NOM@ markers; its 250 x 502
// viewBox is the one a card must repeat.
const QByteArray Modele = R"(<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" viewBox="0 0 250 502">
  <defs><circle id="rond" r="10"/></defs>
  <g id="figure"/>
  <text id="chiffre">@CHIFFRE@</text><text id="nom">@NOM@</text>
</svg>
)";

// Wraps the content in an svg root with the SVG and xlink namespaces declared, so the attributes
// argument alone decides viewBox, data-chiffre and data-nom for each case.
QByteArray Carte(const QByteArray &attributs, const QByteArray &contenu)
{
    return R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )" + attributs + ">" +
           contenu + "</svg>\n";
}

}  // namespace

TEST(AssemblageCarte, FigureAndTextsGoIntoTheTemplate)
{
    // The "</svg>" inside an XML comment checks that the figure is copied as written, the closing
    // tag in the comment not cutting it short.
    const CarteAssemblee a =
        AssembleCarte(Modele, Carte(R"(viewBox="0 0 250 502" data-chiffre="XVIIII" data-nom="L'ÉTOILE &amp; @NOM@")",
                                    R"(<use xlink:href="#rond" x="5"/><!-- </svg> -->)"));
    // The error text is streamed so that a failing case shows why the assembly refused.
    ASSERT_TRUE(a.erreur.isEmpty()) << a.erreur.toStdString();
    const QString svg = QString::fromUtf8(a.svg);
    // The template's self-closing figure element must come out as an open and close pair around
    // the card's content, the xlink prefix unchanged.
    EXPECT_TRUE(svg.contains(QStringLiteral(R"(<g id="figure"><use xlink:href="#rond" x="5"/><!-- </svg> --></g>)")));
    EXPECT_TRUE(svg.contains(QStringLiteral("<text id=\"chiffre\">XVIIII</text>")));
    // Texts are escaped, and a marker inside them is not taken for one.
    EXPECT_TRUE(svg.contains(QStringLiteral("<text id=\"nom\">L'ÉTOILE &amp; @NOM@</text>")));
    // No marker of the template is left once both texts are placed.
    EXPECT_FALSE(svg.contains(QStringLiteral("@CHIFFRE@")));
}

TEST(AssemblageCarte, EmptyNumeralAndNameAreKept)
{
    // Le Mat has no numeral, card XIII no name; an empty root is an empty figure.
    const CarteAssemblee a = AssembleCarte(
        Modele, R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 250 502" data-chiffre="" data-nom=""/>)");
    // A self-closing root with empty data-chiffre and data-nom must still assemble.
    ASSERT_TRUE(a.erreur.isEmpty()) << a.erreur.toStdString();
    const QString svg = QString::fromUtf8(a.svg);
    // Even with nothing to hold, the figure is written as an open and close pair.
    EXPECT_TRUE(svg.contains(QStringLiteral("<g id=\"figure\"></g>")));
    EXPECT_TRUE(svg.contains(QStringLiteral("<text id=\"chiffre\"></text><text id=\"nom\"></text>")));
}

TEST(AssemblageCarte, BadCardsAreRefused)
{
    struct Cas {
        const char *quoi;
        // The template varies with the card so that faults of either input can be checked in one
        // table.
        QByteArray modele, carte;
    };
    // The last two cases break the template, not the card: no figure group to fill, and a second
    // @NOM@ marker appended before the root closes.
    const Cas cas[] = {
        {"no name attribute", Modele, Carte(R"(viewBox="0 0 250 502" data-chiffre="I")", "")},
        {"no numeral attribute", Modele, Carte(R"(viewBox="0 0 250 502" data-nom="LE MAT")", "")},
        {"another viewBox", Modele, Carte(R"(viewBox="0 0 166 333" data-chiffre="I" data-nom="X")", "")},
        {"unclosed element", Modele, Carte(R"(viewBox="0 0 250 502" data-chiffre="I" data-nom="X")", "<g>")},
        {"not an svg", Modele, R"(<html data-chiffre="I" data-nom="X"/>)"},
        {"empty file", Modele, ""},
        {"undeclared prefix", Modele,
         Carte(R"(viewBox="0 0 250 502" data-chiffre="I" data-nom="X")", R"(<use foo:href="#rond"/>)")},
        {"template without figure", QByteArray(Modele).replace(R"(<g id="figure"/>)", ""),
         Carte(R"(viewBox="0 0 250 502" data-chiffre="I" data-nom="X")", "")},
        {"template with the name twice", QByteArray(Modele).replace("</svg>", "<text>@NOM@</text></svg>"),
         Carte(R"(viewBox="0 0 250 502" data-chiffre="I" data-nom="X")", "")},
    };
    for (const Cas &c : cas) {
        const CarteAssemblee a = AssembleCarte(c.modele, c.carte);
        EXPECT_FALSE(a.erreur.isEmpty()) << c.quoi;
        // A refusal must also leave no svg, so nothing half-assembled can reach the renderer.
        EXPECT_TRUE(a.svg.isEmpty()) << c.quoi;
    }
}

TEST(RenduCarte, DrawsAtTheAskedSizeAndStopsOnWhatTheReaderSkips)
{
    const CarteAssemblee bonne =
        AssembleCarte(Modele, Carte(R"(viewBox="0 0 250 502" data-chiffre="I" data-nom="X")",
                                    R"(<use xlink:href="#rond" x="125" y="251" fill="#c8362b"/>)"));
    QString erreur;
    // Asking for TailleCarte must give the card's 250 x 502 pixels.
    const QImage image = RendSvg(bonne.svg, TailleCarte, QImage::Format_RGB32, &erreur);
    ASSERT_FALSE(image.isNull()) << erreur.toStdString();
    EXPECT_EQ(image.size(), QSize(250, 502));
    // The use element moves the circle's centre to 125,251, so that pixel carries the fill colour
    // exactly.
    EXPECT_EQ(image.pixelColor(125, 251), QColor(0xc8, 0x36, 0x2b));

    // A reference to a part that does not exist would silently draw nothing.
    const CarteAssemblee fautive = AssembleCarte(
        Modele, Carte(R"(viewBox="0 0 250 502" data-chiffre="I" data-nom="X")", R"(<use xlink:href="#absent"/>)"));
    // Assembly accepts a reference to a missing id; it is the renderer that must refuse it.
    ASSERT_TRUE(fautive.erreur.isEmpty());
    // Cleared before each call so each check sees only that call's message.
    erreur.clear();
    EXPECT_TRUE(RendSvg(fautive.svg, TailleCarte, QImage::Format_RGB32, &erreur).isNull());
    EXPECT_FALSE(erreur.isEmpty());

    erreur.clear();
    // A truncated document must give a null image and an error, not an empty picture.
    EXPECT_TRUE(RendSvg("<svg", TailleCarte, QImage::Format_RGB32, &erreur).isNull());
    EXPECT_FALSE(erreur.isEmpty());
}

TEST(RenduCarte, BitmapIsWrittenWholeOrNotAtAll)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    // Half-transparent ARGB input, so the check below shows the 24-bit bitmap keeps no alpha
    // channel.
    QImage image(TailleCarte, QImage::Format_ARGB32);
    image.fill(QColor(10, 20, 30, 128));
    QString erreur;
    const QString chemin = dossier.filePath(QStringLiteral("TARO01.Bmp"));
    ASSERT_TRUE(EcritBmp24(image, chemin, &erreur)) << erreur.toStdString();
    const QImage relue(chemin);
    EXPECT_EQ(relue.size(), TailleCarte);
    EXPECT_FALSE(relue.hasAlphaChannel());

    // Into a folder that does not exist: an error, and no file.
    const QString ailleurs = dossier.filePath(QStringLiteral("absent/TARO02.Bmp"));
    EXPECT_FALSE(EcritBmp24(image, ailleurs, &erreur));
    EXPECT_FALSE(erreur.isEmpty());
    // A failed write leaves no partial file behind.
    EXPECT_FALSE(QFile::exists(ailleurs));
}
