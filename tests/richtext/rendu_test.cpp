// The page renderer: every character on exactly one page, whole lines and
// rows, the same breaks at every resolution.
#include "ecrivainrtf.h"
#include "lecteurrtf.h"
#include "rendupage.h"
#include "support.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A paint device that keeps what is drawn on it: the text items and the
// pictures, with where they went.
class Enregistreur : public QPaintDevice {
public:
    // The dpi value is used only by metric(). The engine keeps a pointer back to this device so it
    // can append to pages.
    explicit Enregistreur(int dpi) : dpi_(dpi), moteur_(this) {}

    struct Trace {
        QString texte;
        int images = 0;
        int imagesVisibles = 0;  // wholly inside the clip, as a PDF shows them
        double basMax = 0;       // lowest point drawn, device pixels
    };
    // Recording starts with one empty page. The engine always writes to the last one, so callers
    // must call NouvellePage between pages.
    std::vector<Trace> pages{1};

    void NouvellePage() { pages.emplace_back(); }
    QPaintEngine *paintEngine() const override { return &moteur_; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        // A4 is 8.27 by 11.69 inches. At 1200 dpi that gives 9924 by 14028 pixels. At 96 dpi,
        // integer division gives 793 by 1122.
        case PdmWidth: return 827 * dpi_ / 100;  // A4
        case PdmHeight: return 1169 * dpi_ / 100;
        case PdmWidthMM: return 210;
        case PdmHeightMM: return 297;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return dpi_;
        case PdmDepth: return 32;
        case PdmNumColors: return 1 << 24;
        case PdmDevicePixelRatio: return 1;
        // Reporting the scale factor itself means the scaled ratio works out to a plain ratio of
        // 1.
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        }
        // Any metric not listed above reads as 0.
        return 0;
    }

private:
    // With every feature advertised, QPainter hands text and images straight to this engine
    // instead of emulating them. Only text items and images are recorded; all other drawing is
    // dropped.
    class Moteur : public QPaintEngine {
    public:
        explicit Moteur(Enregistreur *e) : QPaintEngine(QPaintEngine::AllFeatures), e_(e) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        Type type() const override { return QPaintEngine::User; }
        void drawTextItem(const QPointF &p, const QTextItem &item) override
        {
            // The point is mapped through the painter's transform, so basMax is in device pixels
            // and can be compared with the page rectangle.
            const QPointF point = painter()->transform().map(p);
            e_->pages.back().texte += item.text();
            e_->pages.back().basMax = std::max(e_->pages.back().basMax, point.y());
        }
        void drawPixmap(const QRectF &r, const QPixmap &, const QRectF &) override { Image(r); }
        void drawImage(const QRectF &r, const QImage &, const QRectF &, Qt::ImageConversionFlags) override { Image(r); }

    private:
        void Image(const QRectF &r)
        {
            ++e_->pages.back().images;
            const QRectF ici = painter()->transform().mapRect(r);
            // With no clip set, the image is compared with itself and so counts as visible.
            const QRectF clip =
                painter()->hasClipping() ? painter()->transform().mapRect(painter()->clipBoundingRect()) : ici;
            // Half a pixel of slack absorbs rounding in the mapped rectangles. An image that
            // crosses the clip edge counts in images but not in imagesVisibles.
            if (clip.adjusted(-0.5, -0.5, 0.5, 0.5).contains(ici))
                ++e_->pages.back().imagesVisibles;
        }
        Enregistreur *e_;
    };

    int dpi_;
    // The member is mutable because paintEngine() is const but has to return a non-const engine.
    mutable Moteur moteur_;
};

// The text a page is meant to hold, without what is not drawn as glyphs.
QString SansBlancs(QString t)
{
    // This removes whitespace, line and paragraph separators, Qt's frame markers U+FDD0 and
    // U+FDD1, the image placeholder U+FFFC and soft hyphens. Pages are then compared on drawn
    // glyphs only, wherever the lines break.
    t.remove(QRegularExpression(u"[\\s\u2028\u2029\uFDD0\uFDD1\uFFFC\u00AD]"_s));
    return t;
}

struct Impression {
    // debuts[i] is the position passed to RendPage for page i. VerifiePages treats the next entry
    // as the end of that page.
    std::vector<int> debuts;  // first character of every page
    Enregistreur enregistreur;
    explicit Impression(int dpi) : enregistreur(dpi) {}
};

// A4 at `dpi` with 2 cm margins, page after page as the page printer does.
std::unique_ptr<Impression> Imprime(const QTextDocument &document, int dpi, int pagesMax = 200)
{
    auto r = std::make_unique<Impression>(dpi);
    // At 1200 dpi a centimetre is about 472.4 pixels, so the rectangle starts at about 944.9 and
    // is about 8031.5 by 11195.3 pixels.
    const double cm = dpi / 2.54;
    const QRectF rectangle(2 * cm, 2 * cm, 21 * cm - 4 * cm, 29.7 * cm - 4 * cm);
    QPainter peintre(&r->enregistreur);
    const int longueur = LongueurTexte(document);
    int debut = 0;
    for (int page = 0; page < pagesMax; ++page) {
        r->debuts.push_back(debut);
        qreal bas = 0;
        // RendPage returns where the next page must start, and stores in bas the lowest point it
        // used.
        const int suivant = RendPage(document, peintre, rectangle, debut, &bas);
        // Progress is only required while text remains. An empty document may return its start
        // unchanged.
        if (debut < longueur) {
            EXPECT_GT(suivant, debut) << "page " << page;
        }
        // The 0.01 allowance covers floating-point rounding at the bottom margin.
        EXPECT_LE(bas, rectangle.bottom() + 0.01);
        EXPECT_LE(r->enregistreur.pages.back().basMax, rectangle.bottom() + 0.01);
        // The loop stops when there is no progress, when the text is used up, or after pagesMax
        // pages, so a stalled renderer cannot loop forever.
        if (suivant <= debut || suivant >= longueur)
            break;
        debut = suivant;
        r->enregistreur.NouvellePage();
    }
    return r;
}

QByteArray Paragraphes(int nombre, int mots)
{
    QByteArray corps;
    for (int p = 0; p < nombre; ++p) {
        // \sa120 adds 6 pt after each paragraph and \qj justifies it. Each word "mot<p>x<m>" is
        // unique, so a cut or doubled word shows up in the comparison.
        corps += "\\pard\\sa120\\qj ";
        for (int m = 0; m < mots; ++m)
            corps += "mot" + QByteArray::number(p) + "x" + QByteArray::number(m) + " ";
        corps += "\\par\r\n";
    }
    return corps;
}

QByteArray ImagePng(int largeur, int hauteur)
{
    QImage image(largeur, hauteur, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QByteArray png;
    QBuffer tampon(&png);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG");
    // The image is returned as hex because an RTF \pict group carries its data as hexadecimal
    // digits.
    return png.toHex();
}

struct CasRendu {
    const char *nom;
    QByteArray rtf;
    int pagesMin;
    int pagesMax;
};

std::vector<CasRendu> CasDeRendu()
{
    // 2 cm margins leave 25.7 cm: some 48 lines of 12 pt.
    const QByteArray image = ImagePng(40, 40);
    return {
        {"une page", Rtf(Paragraphes(3, 30)), 1, 1},
        {"deux pages", Rtf(Paragraphes(14, 45)), 2, 2},
        {"trente pages", Rtf(Paragraphes(214, 50)), 28, 32},
        {"saut de page", Rtf(R"(avant\page apr\'e8s\par suite\par)"), 2, 2},
        {"sauts de page en rafale", Rtf(R"(a\page\page\page b\par\pagebb c)"), 3, 3},
        {"paragraphe plus long qu'une page", Rtf(Paragraphes(1, 2500)), 4, 8},
        {"image plus haute que la page",
         Rtf("avant\\par{\\pict\\pngblip\\picwgoal600\\pichgoal30000 " + image + "}\\par apr\\'e8s\\par"), 3, 3},
        {"images dans le texte",
         Rtf("a{\\pict\\pngblip\\picwgoal2000\\pichgoal2000 " + image + "}b\\par" + Paragraphes(20, 40) +
             "{\\pict\\pngblip\\picwgoal3000\\pichgoal9000 " + image + "}\\par"),
         2, 3},
        {"tableau sur plusieurs pages", Rtf([]() -> QByteArray {
             QByteArray t = "debut\\par";
             for (int r = 0; r < 60; ++r)
                 t += "\\trowd\\cellx3000\\cellx6000\\pard\\intbl rang" + QByteArray::number(r) +
                      "a\\par ligne2\\par ligne3\\cell rang" + QByteArray::number(r) + "b\\cell\\row\r\n";
             return t + "\\pard fin\\par";
         }()),
         3, 6},
        {"tableau en tête du document", Rtf([]() -> QByteArray {
             QByteArray t;
             for (int r = 0; r < 40; ++r)
                 t += "\\trowd\\cellx3000\\pard\\intbl r" + QByteArray::number(r) + "\\cell\\row\r\n";
             return t;
         }()),
         1, 2},
        {"document vide", Rtf(""), 1, 1},
    };
}

// Page by page, what was drawn is exactly the text of the page's range, and
// all of it once.
void VerifiePages(const QTextDocument &document, const Impression &impression)
{
    const auto &pages = impression.enregistreur.pages;
    const QString texte = document.toPlainText();
    QString tout;
    int images = 0;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const int debut = impression.debuts[p];
        // The last page runs to the end of the plain text.
        const int fin = p + 1 < pages.size() ? impression.debuts[p + 1] : int(texte.size());
        EXPECT_EQ(SansBlancs(pages[p].texte).toStdString(), SansBlancs(texte.mid(debut, fin - debut)).toStdString())
            << "page " << p;
        tout += pages[p].texte;
        images += pages[p].images;
    }
    // The whole-text check catches text that was dropped or drawn twice across pages, which a
    // single page might not show.
    EXPECT_EQ(SansBlancs(tout).toStdString(), SansBlancs(texte).toStdString());
    // Each image is one U+FFFC in the plain text, so the number of images drawn must equal that
    // count.
    EXPECT_EQ(images, texte.count(QChar::ObjectReplacementCharacter));
}

// Lines of one paragraph: "<nom>1" ... "<nom><n>", one a line.
QByteArray Lignes(const QByteArray &nom, int n)
{
    QByteArray r = "\\pard ";
    for (int i = 1; i <= n; ++i)
        r += nom + QByteArray::number(i) + (i < n ? "\\line " : "\\par\r\n");
    return r;
}

// `avant` one-line paragraphs, then a heading, a sub-heading after an empty
// paragraph, and paragraphs of five, three and two lines: moving `avant`
// brings each of them to the foot of the page in turn.
QByteArray Coupe(int avant)
{
    QByteArray r;
    for (int i = 0; i < avant; ++i)
        r += "\\pard remplissage" + QByteArray::number(i) + "\\par\r\n";
    // \keepn keeps the heading with the paragraph after it.
    r += "\\pard\\keepn\\b titreA\\b0\\par\r\n" + Lignes("pa", 5);
    // An empty paragraph sits between the sub-heading and its text, so keep-with-next has to reach
    // past it.
    r += "\\pard\\keepn soustitreB\\par\\pard\\par\r\n" + Lignes("qb", 3);
    r += Lignes("rc", 2) + Lignes("sd", 5);
    for (int i = 0; i < 60; ++i)
        r += "\\pard suite" + QByteArray::number(i) + "\\par\r\n";
    return Rtf(r);
}

TEST(RenduPage, chaqueCaractereSurUneSeulePage)
{
    for (const CasRendu &c : CasDeRendu()) {
        SCOPED_TRACE(c.nom);
        const auto document = Lis(c.rtf);
        const auto impression = Imprime(*document, 1200);
        const auto &pages = impression->enregistreur.pages;
        EXPECT_GE(int(pages.size()), c.pagesMin);
        EXPECT_LE(int(pages.size()), c.pagesMax);
        VerifiePages(*document, *impression);
    }
}

TEST(RenduPage, titreAvecSaSuite_niLigneSeuleEnHautNiEnBas)
{
    // Some 48 lines of 12 pt fit: from 36 to 56 lines before them, every
    // piece reaches the foot of the first page once.
    const std::pair<QString, int> kParagraphes[] = {{u"pa"_s, 5}, {u"qb"_s, 3}, {u"rc"_s, 2}, {u"sd"_s, 5}};
    for (int avant = 36; avant <= 56; ++avant) {
        SCOPED_TRACE(avant);
        const auto document = Lis(Coupe(avant));
        const auto impression = Imprime(*document, 1200);
        const auto &pages = impression->enregistreur.pages;
        ASSERT_GE(pages.size(), 2u);
        VerifiePages(*document, *impression);
        for (std::size_t p = 0; p < pages.size(); ++p) {
            const QString &t = pages[p].texte;
            if (t.contains(u"titreA"_s)) {
                // A heading must share its page with at least the first two lines of what follows
                // it.
                EXPECT_TRUE(t.contains(u"pa1"_s) && t.contains(u"pa2"_s)) << "page " << p;
            }
            if (t.contains(u"soustitreB"_s)) {
                EXPECT_TRUE(t.contains(u"qb1"_s) && t.contains(u"qb2"_s)) << "page " << p;
            }
            for (const auto &[nom, n] : kParagraphes) {
                int ici = 0;
                for (int i = 1; i <= n; ++i)
                    ici += t.contains(nom + QString::number(i)) ? 1 : 0;
                // Exactly one line of a paragraph on a page is a widow or an orphan. rc has only
                // two lines, so it must never be split.
                EXPECT_NE(ici, 1) << nom.toStdString() << " alone on page " << p;
            }
        }
    }
}

// One paragraph per entry: its lines, whether it stays with the next one,
// whether it is empty; a table row has no lines (0).
struct Paragraphe {
    int lignes = 1;
    bool garde = false;
    bool vide = false;
};
constexpr Paragraphe kTitre{1, true, false};
constexpr Paragraphe kVide{1, false, true};
constexpr Paragraphe kRangee{0, false, false};
constexpr Paragraphe kRangeeGardee{0, true, false};

// The pieces of the page, the first paragraph starting at line `premiere`.
std::vector<MorceauPage> Morceaux(std::initializer_list<Paragraphe> paragraphes, int premiere = 0)
{
    std::vector<MorceauPage> r;
    int numero = 0;
    for (const Paragraphe &p : paragraphes) {
        if (p.lignes == 0) {
            // Each piece is built as {paragraph, line, line count, keep with next, empty}. A table
            // row becomes one piece with paragraph -1.
            r.push_back({-1, 0, 1, p.garde, false});
            continue;
        }
        // Only the first paragraph starts at `premiere`, which stands for a page that continues a
        // paragraph split on the page before.
        for (int l = numero == 0 ? premiere : 0; l < p.lignes; ++l)
            r.push_back({numero, l, p.lignes, p.garde, p.vide});
        ++numero;
    }
    return r;
}

TEST(CoupeDePage, titresVeuvesEtOrphelines)
{
    const struct {
        const char *nom;
        std::vector<MorceauPage> morceaux;
        int tiennent;
        int restent;
    } cas[] = {
        {"paragraphe fini en bas", Morceaux({{3}, {4}, {5}}), 7, 7},
        {"deux lignes de chaque côté", Morceaux({{3}, {6}}), 6, 6},
        {"orpheline : la ligne passe", Morceaux({{3}, {6}}), 4, 3},
        {"veuve : une ligne de plus passe", Morceaux({{3}, {6}}), 8, 7},
        {"veuve d'un paragraphe de trois lignes : tout passe", Morceaux({{4}, {3}}), 6, 4},
        {"paragraphe de deux lignes jamais coupé", Morceaux({{4}, {2}}), 5, 4},
        {"titre en bas", Morceaux({{4}, kTitre, {5}}), 5, 4},
        {"titre avec une seule ligne", Morceaux({{4}, kTitre, {5}}), 6, 4},
        {"titre avec deux lignes", Morceaux({{4}, kTitre, {5}}), 7, 7},
        {"titre et sous-titre", Morceaux({{4}, kTitre, kTitre, {5}}), 6, 4},
        {"titre et paragraphe vide", Morceaux({{4}, kTitre, kVide, {5}}), 6, 4},
        {"titre de deux lignes", Morceaux({{4}, {2, true}, {5}}), 6, 4},
        {"titre avant une rangée", Morceaux({{4}, kTitre, kRangee}), 5, 4},
        {"rangées", Morceaux({kRangee, kRangee, kRangee}), 2, 2},
        {"tableau gardé entier", Morceaux({{4}, kTitre, kRangeeGardee, kRangeeGardee, kRangee}), 6, 4},
        {"ligne vide en bas", Morceaux({{4}, kVide, {3}}), 5, 5},
        {"paragraphe plus long que la page", Morceaux({{30}}), 29, 28},
        {"suite d'un paragraphe, deux lignes après", Morceaux({{10}}, 3), 5, 5},
        {"suite d'un paragraphe, une ligne après", Morceaux({{10}}, 3), 6, 5},
        {"la page ne tient qu'un titre : il y reste", Morceaux({kTitre, {5}}), 1, 1},
        {"la page ne tient qu'une ligne : elle y reste", Morceaux({{5}}), 1, 1},
        {"titre et orpheline seuls : ils restent", Morceaux({kTitre, {5}}), 2, 2},
    };
    for (const auto &c : cas)
        EXPECT_EQ(CoupeDePage(c.morceaux, c.tiennent), c.restent) << c.nom;
}

TEST(RenduPage, pagesCoupeesEntreLesLignes)
{
    // Every page but the last starts at the start of a line of the layout,
    // never in the middle of a word.
    const auto document = Lis(Rtf(Paragraphes(1, 2500)));
    const auto impression = Imprime(*document, 600);
    const QString texte = document->toPlainText();
    ASSERT_GE(impression->debuts.size(), 3u);
    for (std::size_t p = 1; p < impression->debuts.size(); ++p) {
        const int debut = impression->debuts[p];
        // The character before each page start must be a space, so breaks fall between words.
        EXPECT_EQ(texte[debut - 1], u' ') << "page " << p;
        EXPECT_TRUE(texte.mid(debut).startsWith(u"mot"_s)) << "page " << p;
    }
}

TEST(RenduPage, rangeesDeTableauJamaisCoupees)
{
    QByteArray t;
    for (int r = 0; r < 80; ++r)
        t += "\\trowd\\cellx4000\\pard\\intbl R" + QByteArray::number(r) + "\\par suite\\cell\\row\r\n";
    const auto document = Lis(Rtf(t));
    const auto impression = Imprime(*document, 300);
    ASSERT_GE(impression->debuts.size(), 2u);
    for (std::size_t p = 1; p < impression->debuts.size(); ++p)
        EXPECT_TRUE(document->toPlainText().mid(impression->debuts[p]).startsWith(u"R"_s)) << "page " << p;
}

TEST(RenduPage, memesSautsAToutesLesResolutions)
{
    QByteArray rtf = LitOctets(CheminCorpus(u"lo_sauts.rtf"_s));
    // The paragraphs go in before the final '}', so they stay inside the RTF group.
    rtf.insert(rtf.lastIndexOf('}'), Paragraphes(120, 30));
    const auto document = Lis(rtf);
    // Page starts are character positions, so they can be compared directly across resolutions.
    const auto reference = Imprime(*document, 1200)->debuts;
    ASSERT_GE(reference.size(), 4u);
    for (const int dpi : {300, 600, 96, 72}) {
        SCOPED_TRACE(dpi);
        EXPECT_EQ(Imprime(*document, dpi)->debuts, reference);
    }
}

TEST(RenduPage, surUneImprimantePdf)
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(u"pages.pdf"_s);
    const auto document = Lis(Rtf(Paragraphes(40, 40)));
    QPdfWriter pdf(chemin);
    pdf.setResolution(1200);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter peintre(&pdf);
    // At 1200 dpi, 1000 device units are about 2.1 cm of margin.
    const QRectF rectangle(1000, 1000, pdf.width() - 2000, pdf.height() - 2000);
    std::vector<int> debuts;
    int debut = 0;
    while (debut < LongueurTexte(*document)) {
        debuts.push_back(debut);
        debut = RendPage(*document, peintre, rectangle, debut);
        // A new page is opened only while text remains, so the PDF never ends on a blank page.
        if (debut < LongueurTexte(*document))
            pdf.newPage();
    }
    peintre.end();
    EXPECT_GE(debuts.size(), 2u);
    EXPECT_GT(QFileInfo(chemin).size(), 1000);

    Enregistreur enregistreur(1200);
    QPainter autre(&enregistreur);
    // Laying out the same first page on the recorder must end where it ended on the PDF writer.
    EXPECT_EQ(RendPage(*document, autre, rectangle, 0), debuts.at(1));
}

TEST(RenduPage, numerosDesListesDessinesDevantLeursLignes)
{
    QTextDocument document;
    document.setHtml(u"<p>avant</p><ol><li>premier</li><li>second</li></ol>"_s);
    Enregistreur e(300);
    QPainter p(&e);
    // List labels are drawn by the renderer itself, and each must be recorded before its item's
    // text.
    EXPECT_EQ(RendPage(document, p, QRectF(100, 100, 2000, 3000), 0), LongueurTexte(document));
    const QString t = e.pages.back().texte;
    EXPECT_LT(t.indexOf(u"1."_s), t.indexOf(u"premier"_s));
    EXPECT_LT(t.indexOf(u"2."_s), t.indexOf(u"second"_s));
    EXPECT_GT(t.indexOf(u"1."_s), t.indexOf(u"avant"_s));
}

TEST(RenduPage, bornes)
{
    const auto document = Lis(Rtf("texte court\\par"));
    Enregistreur e(300);
    QPainter p(&e);
    const QRectF page(100, 100, 2000, 3000);
    const int n = LongueurTexte(*document);
    EXPECT_EQ(RendPage(*document, p, page, 0), n);
    EXPECT_EQ(RendPage(*document, p, page, n), n);
    // A start past the end is returned unchanged, and a negative start is treated as 0.
    EXPECT_EQ(RendPage(*document, p, page, n + 10), n + 10);  // never backwards
    EXPECT_EQ(RendPage(*document, p, page, -5), n);
    qreal bas = 0;
    // A rectangle too small for even one line still moves on.
    EXPECT_GT(RendPage(*document, p, QRectF(0, 0, 2000, 1), 0, &bas), 0);
    EXPECT_LE(bas, 1.0);
}

// A long document is laid out piece by piece as the pages reach it: a table
// and pictures across the pieces keep their rows and pictures, a numbered
// list its numbers, and every character still lands on one page.
TEST(RenduPage, longDocumentMisEnPageParMorceaux)
{
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QString html = u"<table border=\"1\">"_s;
    for (int r = 0; r < 1500; ++r)
        html += u"<tr><td>rangee%1</td><td>cellule</td></tr>"_s.arg(r);
    html += u"</table>"_s;
    for (int p = 0; p < 600; ++p)
        html += u"<p>paragraphe%1 <img src=\"carte\" width=\"30\" height=\"30\"> suite du texte</p>"_s.arg(p);
    QTextDocument document;
    document.addResource(QTextDocument::ImageResource, QUrl(u"carte"_s), image);
    document.setHtml(html);
    // The page limit is raised to 2000 because this document runs well past the default of 200
    // pages.
    const auto impression = Imprime(document, 300, 2000);
    ASSERT_GT(impression->debuts.size(), 20u);
    VerifiePages(document, *impression);

    QString elements = u"<ol>"_s;
    for (int i = 1; i <= 3000; ++i)
        elements += u"<li>element%1</li>"_s.arg(i);
    QTextDocument liste;
    liste.setHtml(elements + u"</ol>"_s);
    const auto numeros = Imprime(liste, 300, 2000);
    QString tout;
    for (const auto &page : numeros->enregistreur.pages)
        tout += page.texte;
    // The number must sit right before its item text even on late pages, so numbering continues
    // from one piece to the next.
    for (const QString &attendu : {u"1.element1"_s, u"1700.element1700"_s, u"3000.element3000"_s})
        EXPECT_TRUE(tout.contains(attendu)) << attendu.toStdString();
}

// Pictures alone in their paragraphs, many of them starting a page: each
// one is drawn, whatever the height its lines are given.
TEST(RenduPage, imagesEnHautDePage)
{
    const QByteArray png = ImagePng(40, 40);
    auto rtf = [&](const QByteArray &paragraphe) {
        QByteArray r;
        for (int i = 0; i < 24; ++i)
            r += paragraphe + "{\\pict\\pngblip\\picwgoal3000\\pichgoal4400 " + png + "}\\par\r\n";
        return Rtf(r);
    };
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    auto html = [&](const QString &paragraphe, const QString &fin) {
        auto document = std::make_unique<QTextDocument>();
        document->addResource(QTextDocument::ImageResource, QUrl(u"carte"_s), image);
        QString h;
        for (int i = 0; i < 24; ++i)
            h += paragraphe + u"<img src=\"carte\" width=\"200\" height=\"290\">"_s + fin;
        document->setHtml(h);
        return document;
    };
    struct Cas {
        const char *nom;
        std::unique_ptr<QTextDocument> document;
    };
    Cas cas[] = {
        {"sans interligne", Lis(rtf("\\pard "))},
        {"interligne fixe", Lis(rtf("\\pard\\sl-240 "))},
        {"interligne minimal", Lis(rtf("\\pard\\sl240 "))},
        {"interligne proportionnel", Lis(rtf("\\pard\\sl120\\slmult1 "))},
        {"interligne double", Lis(rtf("\\pard\\sl480\\slmult1 "))},
        {"texte et interligne fixe", Lis(rtf("\\pard\\sl-240 texte "))},
        {"div", html(u"<div>"_s, u"</div>"_s)},
        {"div et interligne", html(u"<div style=\"line-height:50%\">"_s, u"</div>"_s)},
        {"div et interligne fixe", html(u"<div style=\"line-height:12px\">"_s, u"</div>"_s)},
        {"paragraphe et interligne", html(u"<p style=\"line-height:150%\">"_s, u"</p>"_s)},
        {"saut avant", Lis(rtf("\\pard\\pagebb "))},
        {"espace avant", Lis(rtf("\\pard\\sb3000 "))},
        {"saut avant et interligne", Lis(rtf("\\pard\\pagebb\\sl120\\slmult1 "))},
        {"div marge", html(u"<div style=\"margin-top:300px\">"_s, u"</div>"_s)},
        {"div saut", html(u"<div style=\"page-break-before:always\">"_s, u"</div>"_s)},
        {"div saut interligne", html(u"<div style=\"page-break-before:always; line-height:50%\">"_s, u"</div>"_s)},
        {"liste", html(u"<ul><li>"_s, u"</li></ul>"_s)},
        {"image au milieu", html(u"<div>a "_s, u" b</div>"_s)},
        {"tableau", html(u"<table><tr><td>"_s, u"</td></tr></table>"_s)},
        {"div dans div", html(u"<div style=\"line-height:50%\"><div>"_s, u"</div></div>"_s)},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        const auto impression = Imprime(*c.document, 1200);
        int images = 0;
        int visibles = 0;
        for (const auto &page : impression->enregistreur.pages) {
            images += page.images;
            visibles += page.imagesVisibles;
        }
        // Each of the 24 images must be drawn once, and wholly inside its clip.
        EXPECT_EQ(images, 24);
        EXPECT_EQ(visibles, 24);
    }
}

TEST(RenduPage, documentModifie_nouvelleMiseEnPage)
{
    QTextDocument document;
    document.setPlainText(u"un"_s);
    Enregistreur e(300);
    QPainter p(&e);
    const QRectF page(0, 0, 2000, 3000);
    // setPlainText replaces the text. RendPage must lay it out again, as shown by 13, the length
    // of "un deux trois".
    EXPECT_EQ(RendPage(document, p, page, 0), 2);
    document.setPlainText(u"un deux trois"_s);
    EXPECT_EQ(RendPage(document, p, page, 0), 13);
    EXPECT_TRUE(e.pages.back().texte.contains(u"trois"_s));

    // Edited through a cursor, and a page break given to a paragraph.
    QTextDocument autre;
    autre.setHtml(u"<p>un</p><p>deux</p>"_s);
    // 7 is "un", a paragraph separator and "deux". After "zero " is inserted it becomes 12. With a
    // break before "deux", the page ends at 8, the start of "deux".
    EXPECT_EQ(FinDePage(autre, QSizeF(500, 1000), 0), 7);
    QTextCursor(autre.begin()).insertText(u"zero "_s);
    EXPECT_EQ(FinDePage(autre, QSizeF(500, 1000), 0), 12);
    QTextBlockFormat saut = autre.lastBlock().blockFormat();
    saut.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    QTextCursor(autre.lastBlock()).setBlockFormat(saut);
    EXPECT_EQ(FinDePage(autre, QSizeF(500, 1000), 0), 8);
}

}  // namespace
