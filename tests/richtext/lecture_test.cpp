// The RTF reader: the corpus against LibreOffice, text rules, formats, bad input.
#include "lecteurrtf.h"
#include "support.h"

#include <QFontInfo>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextTable>

#include <gtest/gtest.h>

#include <ctime>

using namespace Qt::StringLiterals;

namespace {

// Runs once per corpus file; each .rtf has a .txt beside it holding the reference text.
class CorpusLibreOffice : public ::testing::TestWithParam<QString> {};

TEST_P(CorpusLibreOffice, texteDuLecteur_egaleTexteDeLibreOffice)
{
    const QString rtf = CheminCorpus(GetParam());
    // The reference path is the RTF path with .rtf replaced by .txt.
    QString attendu = CheminCorpus(GetParam());
    attendu.replace(QStringLiteral(".rtf"), QStringLiteral(".txt"));
    const auto document = Lis(LitOctets(rtf));
    // List labels are removed from both sides first, so only the body text has to agree.
    EXPECT_EQ(SansEtiquettesDeListe(TexteDocument(*document)).toStdString(),
              SansEtiquettesDeListe(TexteLibreOffice(LitOctets(attendu))).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Fichiers, CorpusLibreOffice, ::testing::ValuesIn(FichiersCorpus()),
                         [](const ::testing::TestParamInfo<QString> &parametre) {
                             QString nom = parametre.param;
                             return nom.remove(QStringLiteral(".rtf")).toStdString();
                         });

TEST(CorpusLibreOffice, corpusPresent)
{
    // With no corpus files the parameterised suite above would run nothing and pass unseen; this
    // makes an empty or missing corpus fail.
    EXPECT_GE(FichiersCorpus().size(), 10);
}

// One reading case: a name for SCOPED_TRACE, the input bytes and the expected text.
struct CasTexte {
    const char *nom;
    QByteArray rtf;
    QString attendu;
};

// Wraps centre in n opening and n closing braces: Imbrique(2, "x") gives "{{x}}".
QByteArray Imbrique(int n, const QByteArray &centre)
{
    return QByteArray(n, '{') + centre + QByteArray(n, '}');
}

TEST(LectureTexte, reglesDuTexte)
{
    const CasTexte cas[] = {
        {"\\'hh en Windows-1252", Rtf(R"(caf\'e9 \'80 \'9c \'85)"), u"café € œ …\n"_s},
        {"\\'hh consécutifs, décodés ensemble", Rtf(R"(\'e0\'e9\'ee\'f4\'fb)"), u"àéîôû\n"_s},
        {"\\u et son repli d'un caractère", Rtf(R"(\u233?t\u233?)"), u"été\n"_s},
        {"\\uc2 : le repli compte \\'hh pour un", Rtf(R"(\uc2\u8776\'3f\'3fx)"), u"≈x\n"_s},
        {"\\uc0 : pas de repli", Rtf(R"(\uc0\u233 x)"), u"éx\n"_s},
        {"\\uN négatif, paire de substitution", Rtf(R"(\u-10179?\u-8704?\u-4064?)"), u"😀\uF020\n"_s},
        {"le repli s'arrête à la fin du groupe", Rtf(R"({\uc3\u233}ab)"), u"éab\n"_s},
        {"\\uc appartient au groupe", Rtf(R"({\uc0 a}\u233?b)"), u"aéb\n"_s},
        {"\\upr : seul \\ud compte", Rtf(R"({\upr{ancien}{\*\ud{nouveau}}})"), u"nouveau\n"_s},
        {"destinations à sauter",
         Rtf(R"({\*\inconnue x}{\info{\title t}}{\stylesheet{\s1 s;}}{\header h}{\footnote n}{\*\generator g}{\*\pgdsctbl p}a)"),
         u"a\n"_s},
        {"résultat d'un champ, sans son instruction",
         Rtf(R"({\field{\*\fldinst HYPERLINK "x"}{\fldrslt lien}} {\field{\fldinst PAGE}{\fldrslt 3}})"),
         u"lien 3\n"_s},
        {"\\bin saute ses octets, accolades comprises", Rtf(R"(a{\*\objdata\bin3 }}}b}c)"), u"ac\n"_s},
        {"\\bin négatif", Rtf(R"(a\bin-5 b)"), u"ab\n"_s},
        {"\\bin plus long que le fichier", "{\\rtf1 a{\\*\\x\\bin999999999999 xyz", u"a\n"_s},
        {"\\line coupe la ligne, pas le paragraphe", Rtf(R"(a\line b\par c)"), u"a\nb\nc\n"_s},
        {"\\page au milieu d'un paragraphe", Rtf(R"(a\page b\par)"), u"a\nb\n"_s},
        {"\\page en début de paragraphe", Rtf(R"(a\par\page b\par)"), u"a\nb\n"_s},
        {"\\sect finit le paragraphe", Rtf(R"(a\sect b\par\sect)"), u"a\nb\n"_s},
        {"caractères nommés", Rtf(R"(a\tab b\~c\-d\_e\emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote)"),
         u"a\tb\u00A0c\u00ADd\u2011e—–•‘’“”\n"_s},
        {"symboles échappés", Rtf(R"(\\ \{ \})"), u"\\ { }\n"_s},
        {"listes : étiquettes telles qu'écrites",
         Rtf(R"({\pntext 1.\tab}a\par{\listtext\'95\tab}b\par{\*\pn\pnlvlblt{\pntxtb x}}c)"), u"1.\ta\n•\tb\nc\n"_s},
        {"puce de la police Symbol", Rtf(R"({\fonttbl{\f3\fcharset2 Symbol;}}{\f3\'b7}\tab a)"), u"•\ta\n"_s},
        {"texte caché", Rtf(R"(a{\v b}c)"), u"ac\n"_s},
        {"renvoi de note sans la note", Rtf(R"(a\chftn{\footnote\chftn x}b\chftn)"), u"a1b2\n"_s},
        {"mot de contrôle inconnu", Rtf(R"(a\motinconnu123 b\x-4 c)"), u"abc\n"_s},
        {"mot de plus de 32 lettres", Rtf(R"(a\abcdefghijklmnopqrstuvwxyzabcdefghij b)"), u"ab\n"_s},
        {"paramètre démesuré", Rtf(R"(\fs99999999999999999999999 a\li-99999999999999 b)"), u"ab\n"_s},
        {"fin de ligne du fichier ignorée", Rtf("a\r\nb\nc"), u"abc\n"_s},
        {"barre oblique inverse et fin de ligne : \\par", Rtf("a\\\r\nb"), u"a\nb\n"_s},
        {"octets de contrôle ignorés",
         Rtf(QByteArray("a\x01\x00\x1f"
                        "b",
                        5)),
         u"ab\n"_s},
        {"dernier paragraphe sans \\par", Rtf(R"(a\par b)"), u"a\nb\n"_s},
        {"\\par final : pas de paragraphe vide après", Rtf(R"(a\par)"), u"a\n"_s},
        {"paragraphes vides", Rtf(R"(\par a\par\par)"), u"\na\n\n"_s},
        {"document vide", Rtf(""), u"\n"_s},
        {"tableau", Rtf(R"(x\par\trowd\cellx1000\cellx2000\pard\intbl A\cell B1\par B2\cell\row\pard C\par)"),
         u"x\nA\nB1\nB2\nC\n"_s},
        {"tableau en tête du document", Rtf(R"(\trowd\cellx1000\pard\intbl A\cell\row)"), u"A\n\n"_s},
        {"paragraphe vide avant un tableau", Rtf(R"(\par\trowd\cellx1000\pard\intbl A\cell\row)"), u"\nA\n\n"_s},
        {"cellules sans définition de rangée", Rtf(R"(\pard\intbl A\cell B\cell\row\pard C\par)"), u"A\nB\nC\n"_s},
        {"plus de cellules que de \\cellx", Rtf(R"(\trowd\cellx500\intbl a\cell b\cell c\cell\row)"), u"a\nb\nc\n\n"_s},
        {"texte après la fin du document, accolades en trop", "{\\rtf1 a}b}c}", u"a\nbc\n"_s},
        {"accolades jamais fermées", "{\\rtf1 a{\\b b{\\i c", u"abc\n"_s},
        {"100 000 groupes imbriqués", "{\\rtf1 " + Imbrique(100000, "x") + "}", u"x\n"_s},
        {"\\' tronqué en fin de fichier", "{\\rtf1 a\\'", u"a\n"_s},
        {"\\' suivi d'un seul chiffre", "{\\rtf1 a\\'4", u"a\n"_s},
        {"\\ en fin de fichier", "{\\rtf1 a\\", u"a\n"_s},
        {"marque d'ordre UTF-8 et blancs avant l'en-tête", "\xEF\xBB\xBF \r\n{\\rtf1 a}", u"a\n"_s},
    };
    // SCOPED_TRACE puts the case name in any failure, since all cases share one test.
    for (const CasTexte &c : cas) {
        SCOPED_TRACE(c.nom);
        QTextDocument document;
        // The test stops at the first input not accepted as RTF.
        ASSERT_TRUE(LitRtf(c.rtf, document));
        EXPECT_EQ(TexteDocument(document).toStdString(), c.attendu.toStdString());
    }
}

TEST(LectureTexte, octetsQuiNeSontPasDuRtf_documentVide)
{
    // An empty array, plain text, a header cut short, a misspelled one, one starting with a blank
    // and lacking the backslash, and the start of a PNG file: none of these is RTF.
    for (const QByteArray &octets : {QByteArray(), QByteArray("bonjour"), QByteArray("{\\rt"), QByteArray("{\\rtx1}"),
                                     QByteArray(" {rtf1}"), QByteArray("\x89PNG\r\n")}) {
        SCOPED_TRACE(octets.toStdString());
        QTextDocument document;
        // The document holds text before each read, so the test shows that a refused read still
        // empties it.
        document.setPlainText(QStringLiteral("ancien"));
        EXPECT_FALSE(LitRtf(octets, document));
        // EstRtf must refuse the same bytes LitRtf refuses.
        EXPECT_FALSE(EstRtf(octets));
        EXPECT_TRUE(document.isEmpty());
    }
}

// Formats: one fixture in the layout of the program's own text files.
class FormatsLus : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Blocks in order: 0 title, 1 justified with italics, 2 hanging bullet, 3 character
        // formats a to p, 4 right-aligned with fixed line height, 5 proportional spacing and tabs,
        // 6 and 7 split by \page, 8 after \pagebb, 9 the final empty paragraph. Entry 0 of the
        // colour table is empty, so \cf1 is the first colour listed.
        document_ = Lis(
            R"({\rtf1\ansi\ansicpg1252\deff0\deflang1036{\fonttbl{\f0\froman\fcharset0 Times New Roman;}{\f1\fswiss\fcharset0 Arial;}{\f2\fswiss MS Sans Serif;}{\f3\froman Police Introuvable;}}
{\colortbl ;\red0\green0\blue128;\red128\green0\blue0;\red0\green0\blue0;}
\viewkind4\uc1\pard\lang1036\f1\fs20
\pard\sb240\sa120\qc\cf1\b\fs28 Titre\b0\cf0\fs20\par
\pard\sa120\qj Du texte avec \'e9 et \i italique\i0 .\par
\pard\fi-240\li480\ri120\sa60 \'95\tab un point de liste\par
{\b a {\i b} c} d{\f0\fs23 e}{\f2 f}{\f3 g}{\ul h\ulnone i}{\strike j}{\super k}{\sub l}{\cb2 m}{\highlight1 n}{\cf3 o\plain p}\par
\pard\qr\sl-360\slmult0 droite\par\pard\sl360\slmult1\tx2880\tqr\tx5760 double\par
a\page b\par\pard\pagebb c\par
\pard\lang1033\f1\par})");
    }

    // Block n of the document, counting from zero.
    QTextBlock Bloc(int n) const { return document_->findBlockByNumber(n); }
    // The format of the character at offset `i` of block `n`.
    QTextCharFormat Car(int n, int i) const
    {
        QTextCursor c(Bloc(n));
        // QTextCursor::charFormat gives the format of the character before the cursor, hence the +
        // 1.
        c.setPosition(Bloc(n).position() + i + 1);
        return c.charFormat();
    }

    // Read afresh in SetUp for each test.
    std::unique_ptr<QTextDocument> document_;
};

TEST_F(FormatsLus, titre)
{
    const QTextBlockFormat b = Bloc(0).blockFormat();
    EXPECT_EQ(b.alignment(), Qt::AlignHCenter);
    // Lengths come in twips and are read as twips / 15: \sb240 gives 16 and \sa120 gives 8.
    EXPECT_DOUBLE_EQ(b.topMargin(), 16.0);  // 240 twips
    EXPECT_DOUBLE_EQ(b.bottomMargin(), 8.0);
    const QTextCharFormat f = Car(0, 0);
    EXPECT_EQ(f.fontWeight(), QFont::Bold);
    // \fs counts half points, so \fs28 is 14 pt.
    EXPECT_DOUBLE_EQ(f.fontPointSize(), 14.0);
    // \cf1 is the first colour listed, the blue of 0, 0, 128.
    EXPECT_EQ(f.foreground().color(), QColor(0, 0, 128));
    // The family is checked as the system resolves it, not as written.
    EXPECT_EQ(QFontInfo(f.font()).family(), QStringLiteral("Liberation Sans"));
}

TEST_F(FormatsLus, paragrapheJustifieEtItalique)
{
    EXPECT_EQ(Bloc(1).blockFormat().alignment(), Qt::AlignJustify);
    EXPECT_FALSE(Car(1, 0).fontItalic());
    // Only the characters between \i and \i0 are italic.
    EXPECT_TRUE(Car(1, Bloc(1).text().indexOf(u"italique")).fontItalic());
    EXPECT_FALSE(Car(1, Bloc(1).text().size() - 1).fontItalic());
    // \cf0 is the automatic colour: no colour of its own.
    EXPECT_EQ(Car(1, 0).foreground().style(), Qt::NoBrush);
}

TEST_F(FormatsLus, puceEnRetraitSuspendu)
{
    const QTextBlockFormat b = Bloc(2).blockFormat();
    // Each value is twips / 15: \li480 gives 32, \fi-240 gives −16, \ri120 gives 8.
    EXPECT_DOUBLE_EQ(b.leftMargin(), 32.0);
    EXPECT_DOUBLE_EQ(b.textIndent(), -16.0);
    EXPECT_DOUBLE_EQ(b.rightMargin(), 8.0);
    // The hanging indent gives exactly one tab stop, at 32 − 16 = 16.
    ASSERT_EQ(b.tabPositions().size(), 1);
    EXPECT_DOUBLE_EQ(b.tabPositions()[0].position, 16.0);  // the text starts at the left indent
    EXPECT_EQ(Bloc(2).text(), u"•\tun point de liste"_s);
}

TEST_F(FormatsLus, caracteres)
{
    const QString t = Bloc(3).text();
    // Letters a to p each appear once in block 3, so indexOf finds the character carrying that
    // letter's format.
    auto format = [&](QStringView texte) { return Car(3, t.indexOf(texte)); };
    EXPECT_TRUE(format(u"a").fontWeight() == QFont::Bold && !format(u"a").fontItalic());
    EXPECT_TRUE(format(u"b").fontWeight() == QFont::Bold && format(u"b").fontItalic());
    EXPECT_TRUE(format(u"c").fontWeight() == QFont::Bold && !format(u"c").fontItalic());
    EXPECT_EQ(format(u"d").fontWeight(), QFont::Normal);
    // \fs23 is 23 half points, 11.5 pt.
    EXPECT_DOUBLE_EQ(format(u"e").fontPointSize(), 11.5);
    EXPECT_EQ(QFontInfo(format(u"e").font()).family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(QFontInfo(format(u"f").font()).family(), QStringLiteral("Liberation Sans"));
    // A family the system lacks keeps its own name first, then a fallback family.
    EXPECT_EQ(format(u"g").fontFamilies().toStringList(),
              (QStringList{QStringLiteral("Police Introuvable"), QStringLiteral("Liberation Serif")}));
    EXPECT_TRUE(format(u"h").fontUnderline());
    EXPECT_FALSE(format(u"i").fontUnderline());
    EXPECT_TRUE(format(u"j").fontStrikeOut());
    EXPECT_EQ(format(u"k").verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_EQ(format(u"l").verticalAlignment(), QTextCharFormat::AlignSubScript);
    // \cb2 and \highlight1 take colour table entries 2 and 1.
    EXPECT_EQ(format(u"m").background().color(), QColor(128, 0, 0));
    EXPECT_EQ(format(u"n").background().color(), QColor(0, 0, 128));
    // \cf3 is an explicit black, unlike the automatic \cf0; \plain then drops the colour and
    // resets the size to 12 pt.
    EXPECT_EQ(format(u"o").foreground().color(), QColor(0, 0, 0));
    EXPECT_EQ(format(u"p").foreground().style(), Qt::NoBrush);
    EXPECT_DOUBLE_EQ(format(u"p").fontPointSize(), 12.0);  // \plain
}

TEST_F(FormatsLus, alignementsInterlignesEtTabulations)
{
    EXPECT_EQ(Bloc(4).blockFormat().alignment(), Qt::AlignRight);
    EXPECT_EQ(Bloc(4).blockFormat().lineHeightType(), QTextBlockFormat::FixedHeight);
    // A negative \sl means an exact height: 360 twips / 15 = 24.
    EXPECT_DOUBLE_EQ(Bloc(4).blockFormat().lineHeight(), 24.0);
    const QTextBlockFormat double_ = Bloc(5).blockFormat();
    EXPECT_EQ(double_.lineHeightType(), QTextBlockFormat::ProportionalHeight);
    // \sl360\slmult1 is a multiple of single spacing: 360 / 240 = 1.5, so 150.
    EXPECT_DOUBLE_EQ(double_.lineHeight(), 150.0);
    ASSERT_EQ(double_.tabPositions().size(), 2);
    // \tx2880 gives 2880 / 15 = 192; \tqr before \tx5760 makes the second stop right-aligned.
    EXPECT_DOUBLE_EQ(double_.tabPositions()[0].position, 192.0);
    EXPECT_EQ(double_.tabPositions()[1].type, QTextOption::RightTab);
}

TEST_F(FormatsLus, sautsDePage)
{
    auto saut = [&](int n) {
        return bool(Bloc(n).blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
    };
    EXPECT_EQ(Bloc(6).text(), u"a"_s);
    EXPECT_FALSE(saut(6));
    EXPECT_EQ(Bloc(7).text(), u"b"_s);
    EXPECT_TRUE(saut(7));  // \page
    EXPECT_TRUE(saut(8));  // \pagebb
    EXPECT_FALSE(saut(9));
    // Ten blocks: the last \par ends block 9 and opens no further one.
    EXPECT_EQ(document_->blockCount(), 10);
}

TEST(LectureTableaux, rangeesColonnesEtLargeurs)
{
    // Two rows with cell edges at 1500 and 4500 twips; cell (1, 1) holds two paragraphs.
    const auto document = Lis(Rtf(R"(\trowd\trgaph108\clbrdrt\brdrs\cellx1500\cellx4500
\pard\intbl a\cell b\cell\row
\trowd\cellx1500\cellx4500\pard\intbl c\cell d1\par d2\cell\row\pard fin\par)"));
    // currentTable finds the table holding block 1.
    QTextTable *tableau = QTextCursor(document->findBlockByNumber(1)).currentTable();
    ASSERT_NE(tableau, nullptr);
    EXPECT_EQ(tableau->rows(), 2);
    EXPECT_EQ(tableau->columns(), 2);
    const QList<QTextLength> largeurs = tableau->format().columnWidthConstraints();
    ASSERT_EQ(largeurs.size(), 2);
    // \cellx gives right edges, so the widths are 1500 and 4500 − 1500 = 3000 twips, i.e. 100 and
    // 200.
    EXPECT_DOUBLE_EQ(largeurs[0].rawValue(), 100.0);
    EXPECT_DOUBLE_EQ(largeurs[1].rawValue(), 200.0);
    // The \clbrdrt\brdrs border on the first cell gives the table a border.
    EXPECT_GT(tableau->format().border(), 0);
    QTextCursor d = tableau->cellAt(1, 1).firstCursorPosition();
    d.setPosition(tableau->cellAt(1, 1).lastPosition(), QTextCursor::KeepAnchor);
    // selectedText joins the cell's two paragraphs with U+2029.
    EXPECT_EQ(d.selectedText(), u"d1\u2029d2"_s);
    EXPECT_EQ(TexteDocument(*document), u"a\nb\nc\nd1\nd2\nfin\n"_s);
}

// Tables are made at the size the rows ahead announce: whatever follows a
// row, each table has the rows written into it, none empty left over.
TEST(LectureTableaux, autantDeRangeesQueDeRangeesEcrites)
{
    const QByteArray a = R"(\trowd\cellx1000\pard\intbl a\cell\row)";
    const QByteArray b = R"(\trowd\cellx1000\pard\intbl b\cell\row)";
    struct Cas {
        const char *nom;
        QByteArray corps;
        QList<int> rangees;
        QString texte;
    };
    // Each case lists the row count of every table in document order, then the text. "texte
    // repris" leaves x outside the table because no \cell closes it; in "cellule apres un
    // paragraphe" the \cell after x makes x a second row.
    const Cas cas[] = {
        {"suivi d'un paragraphe", a + b + R"(\pard fin\par)", {2}, u"a\nb\nfin\n"_s},
        {"en fin de document", a + b, {2}, u"a\nb\n\n"_s},
        {"rangees en groupes", "{" + a + "}{" + b + R"(}\pard fin\par)", {2}, u"a\nb\nfin\n"_s},
        {"texte repris hors du tableau", a + R"(\intbl x\pard\par fin\par)", {1}, u"a\nx\nfin\n"_s},
        {"cellule apres un paragraphe", a + R"(\pard x\intbl\cell\row\pard fin\par)", {2}, u"a\nx\nfin\n"_s},
        {"texte cache apres", a + b + R"(\pard{\v cach\'e9}\par fin\par)", {2}, u"a\nb\n\nfin\n"_s},
        {"deux tableaux",
         a + R"(\pard entre\par)" + a + b + a + R"(\pard fin\par)",
         {1, 3},
         u"a\nentre\na\nb\na\nfin\n"_s},
    };
    for (const Cas &c : cas) {
        const auto document = Lis(Rtf(c.corps));
        QList<int> rangees;
        // Counts the rows of each table among the root frame's direct child frames, in order.
        for (QTextFrame *cadre : document->rootFrame()->childFrames())
            if (auto *tableau = qobject_cast<QTextTable *>(cadre))
                rangees.append(tableau->rows());
        EXPECT_EQ(rangees, c.rangees) << c.nom;
        EXPECT_EQ(TexteDocument(*document), c.texte) << c.nom;
    }
}

// Counts the image characters in the document and, if taille is given, stores the size of the last
// one seen; each image's name must have a resource registered.
int NombreImages(const QTextDocument &document, QSizeF *taille = nullptr)
{
    int n = 0;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) {
                const QTextImageFormat f = it.fragment().charFormat().toImageFormat();
                if (taille) {
                    *taille = QSizeF(f.width(), f.height());
                }
                EXPECT_FALSE(document.resource(QTextDocument::ImageResource, QUrl(f.name())).isNull());
                // One fragment can hold several image characters sharing a format, so its length
                // is added rather than one.
                n += it.fragment().length();
            }
    return n;
}

TEST(LectureImages, pngEtJpegLusLesAutresSautes)
{
    // Both images are hex-encoded, the form \pict data takes in RTF.
    const QByteArray png = LitOctets(CheminCorpus(QStringLiteral("sources/soleil.png"))).toHex();
    const QByteArray jpeg = LitOctets(CheminCorpus(QStringLiteral("sources/soleil.jpg"))).toHex();
    struct Cas {
        const char *nom;
        QByteArray rtf;
        int images;
        QSizeF taille;
    };
    // picwgoal1200 and pichgoal1800 twips give 80 × 120 over \picw40\pich60; \picscalex50 halves
    // the 40 × 60 image to 20 × 30; \binN takes N raw bytes, half the hex length; metafiles and
    // cut data give no image, and junk or an odd last digit among the hex is passed over.
    const Cas cas[] = {
        {"png à la taille voulue",
         Rtf("{\\pict\\pngblip\\picw40\\pich60\\picwgoal1200\\pichgoal1800 " + png + "}"),
         1,
         {80, 120}},
        {"jpeg à l'échelle", Rtf("{\\pict\\jpegblip\\picscalex50\\picscaley50 " + jpeg + "}"), 1, {20, 30}},
        {"png en binaire",
         Rtf("{\\pict\\pngblip\\bin" + QByteArray::number(png.size() / 2) + " " + QByteArray::fromHex(png) + "}"),
         1,
         {40, 60}},
        {"shppict puis nonshppict : une seule image",
         Rtf("{\\*\\shppict{\\pict\\pngblip " + png + "}}{\\nonshppict{\\pict\\pngblip " + png + "}}"),
         1,
         {40, 60}},
        {"métafichier sauté", Rtf("a{\\pict\\wmetafile8 0100090000}b"), 0, {}},
        {"png abîmé sauté", Rtf("a{\\pict\\pngblip " + png.left(200) + "}b"), 0, {}},
        {"données hexadécimales impaires et parasites", Rtf("{\\pict\\pngblip zz" + png + "7}"), 1, {40, 60}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        const auto document = Lis(c.rtf);
        QSizeF taille;
        EXPECT_EQ(NombreImages(*document, &taille), c.images);
        if (c.images > 0) {
            EXPECT_EQ(taille, c.taille);
        }
        // No image character is left in the text, not even for a picture that was skipped.
        EXPECT_FALSE(TexteDocument(*document).contains(QChar::ObjectReplacementCharacter));
    }
}

// Input made to hurt: each case must give a result quickly.
TEST(LectureMauvaiseEntree, jamaisDePlantageNiDAttente)
{
    // One MiB of random bytes; the fixed seed makes every run see the same bytes.
    QByteArray aleatoire(1 << 20, '\0');
    QRandomGenerator generateur(1252);
    for (char &c : aleatoire)
        c = static_cast<char>(generateur.bounded(256));
    QByteArray melange = "{\\rtf1 ";
    const QByteArrayList morceaux = {
        "{",   "}", "\\par ", "\\'",     "\\u-", "\\bin", "\\trowd", "\\cell", "\\row", "\\intbl", "{\\pict\\pngblip ",
        "\\*", "x", "\\page", "\\cellx9"};
    // Appends tokens chosen at random until the mixture reaches one MiB, mixing groups, tables,
    // pictures and cut escapes.
    while (melange.size() < (1 << 20))
        melange += morceaux[generateur.bounded(int(morceaux.size()))];

    QByteArray gros = "{\\rtf1\\ansi ";
    const QByteArray ligne = "Une ligne de texte ordinaire \\'e9t\\'e9 {\\b gras} et suite.\\par\r\n";
    // Reserving 50 MiB up front spares the array from growing again and again while lines are
    // appended.
    gros.reserve(50 << 20);
    while (gros.size() < (50 << 20))
        gros += ligne;

    const struct {
        const char *nom;
        QByteArray octets;
    } cas[] = {
        {"octets au hasard après l'en-tête", "{\\rtf1 " + aleatoire},
        {"mots de contrôle mêlés au hasard", melange},
        {"un million d'accolades ouvrantes", "{\\rtf1 " + QByteArray(1000000, '{') + "x"},
        {"un million d'accolades fermantes", "{\\rtf1 x" + QByteArray(1000000, '}') + "y"},
        {"fichier de 50 Mo", gros},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        const std::clock_t debut = std::clock();
        QTextDocument document;
        // Every case starts with the header, so each must be accepted as RTF however broken its
        // body.
        EXPECT_TRUE(LitRtf(c.octets, document));
        // The text may be at most one character longer than the input bytes.
        EXPECT_LE(TexteDocument(document).size(), c.octets.size() + 1);
        // processor time, not wall time: a loaded machine must not fail it
        EXPECT_LT(double(std::clock() - debut) / CLOCKS_PER_SEC, 60.0);
    }
}

}  // namespace
