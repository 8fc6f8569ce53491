// The RTF writer: escapes, and reading back what it wrote.
#include "ecrivainrtf.h"
#include "lecteurrtf.h"
#include "support.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextTable>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(Ecriture, caracteresEchappesEnWindows1252)
{
    const struct {
        QString texte;
        QByteArray attendu;
    } cas[] = {
        {u"a\\b"_s, R"(a\\b)"},
        {u"{x}"_s, R"(\{x\})"},
        {u"été"_s, R"(\'e9t\'e9)"},
        {u"€ œ … ’"_s, R"(\'80 \'9c \'85 \'92)"},
        {u"Ω"_s, R"(\u937?)"},
        {u"≠"_s, R"(\u8800?)"},
        {u"😀"_s, R"(\u-10179?\u-8704?)"},
        {u"a\tb"_s, R"(a\tab b)"},
        {u"a\u2028b"_s, R"(a\line b)"},
        {u"a\u00A0b\u00ADc\u2011d"_s, R"(a\~b\-c\_d)"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.texte.toStdString());
        QTextDocument document;
        document.setPlainText(c.texte);
        const QByteArray rtf = EcritRtf(document);
        EXPECT_TRUE(rtf.contains(c.attendu)) << rtf.toStdString();
        // Every byte of the output is 7-bit: all non-ASCII characters go through an escape.
        EXPECT_TRUE(std::all_of(rtf.cbegin(), rtf.cend(), [](char o) { return static_cast<unsigned char>(o) < 0x80; }));
        QTextDocument relu;
        ASSERT_TRUE(LitRtf(rtf, relu));
        // toRawText keeps U+2028, the no-break space and the hyphens as they are, so the reread
        // text is compared character for character.
        EXPECT_EQ(relu.toRawText(), c.texte);
    }
}

// What must survive a round trip, written out so that a difference shows.
QString Signature(const QTextDocument &document)
{
    QString s;
    // A brush is written as its #rrggbb name, or "-" when unset, so an automatic colour differs
    // from an explicit black.
    auto couleur = [](const QBrush &b) { return b.style() == Qt::NoBrush ? u"-"_s : b.color().name(); };
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat f = b.blockFormat();
        // One line per block: horizontal alignment only (the mask drops vertical flags), then left
        // margin, right margin, first-line indent, top and bottom margins, line-height type and
        // value, and page-break policy.
        s += u"¶ a%1 g%2 d%3 r%4 h%5 b%6 i%7:%8 s%9"_s.arg(int(f.alignment() & Qt::AlignHorizontal_Mask))
                 .arg(f.leftMargin())
                 .arg(f.rightMargin())
                 .arg(f.textIndent())
                 .arg(f.topMargin())
                 .arg(f.bottomMargin())
                 .arg(f.lineHeightType())
                 .arg(f.lineHeight())
                 .arg(int(f.pageBreakPolicy()));
        for (const QTextOption::Tab &t : f.tabPositions())
            s += u" t%1/%2"_s.arg(t.position).arg(int(t.type));
        // A block inside a table adds the table's size, so a lost or added row or column shows.
        if (QTextTable *t = QTextCursor(b).currentTable())
            s += u" tableau %1x%2"_s.arg(t->rows()).arg(t->columns());
        s += u'\n';
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat c = it.fragment().charFormat();
            // Images are written as their size only; their other formats are not compared.
            if (c.isImageFormat()) {
                const QTextImageFormat image = c.toImageFormat();
                s += u"  [image %1x%2]\n"_s.arg(image.width()).arg(image.height());
                continue;
            }
            const QStringList familles = c.fontFamilies().toStringList();
            // Then one line per fragment: its text, first font family (empty if none), point size,
            // weight, italic, underline, strike-out, vertical alignment, foreground and
            // background.
            s += u"  «%1» %2 %3pt g%4 i%5 s%6 b%7 v%8 c%9 f%10\n"_s.arg(it.fragment().text(), familles.value(0))
                     .arg(c.fontPointSize())
                     .arg(c.fontWeight())
                     .arg(c.fontItalic())
                     .arg(c.fontUnderline())
                     .arg(c.fontStrikeOut())
                     .arg(int(c.verticalAlignment()))
                     .arg(couleur(c.foreground()), couleur(c.background()));
        }
    }
    return s;
}

// Runs once for each file FichiersCorpus lists.
class AllerRetour : public ::testing::TestWithParam<QString> {};

TEST_P(AllerRetour, relireCeQueLEcrivainAEcrit_memeTexteMemesFormats)
{
    // The corpus file is read, written, then read again; both documents must match in text and in
    // signature.
    const auto original = Lis(LitOctets(CheminCorpus(GetParam())));
    const QByteArray rtf = EcritRtf(*original);
    const auto relu = Lis(rtf);
    // toStdString lets the test framework print both sides as text when they differ.
    EXPECT_EQ(TexteDocument(*relu).toStdString(), TexteDocument(*original).toStdString());
    EXPECT_EQ(Signature(*relu).toStdString(), Signature(*original).toStdString());
    // A second pass changes nothing more.
    EXPECT_EQ(EcritRtf(*relu), rtf);
}

// Names each instance after its file without the .rtf extension.
INSTANTIATE_TEST_SUITE_P(Fichiers, AllerRetour, ::testing::ValuesIn(FichiersCorpus()),
                         [](const ::testing::TestParamInfo<QString> &parametre) {
                             QString nom = parametre.param;
                             return nom.remove(QStringLiteral(".rtf")).toStdString();
                         });

// A document typed in the box, not read from RTF: formats Qt sets its own way.
TEST(Ecriture, documentSaisi_alleretour)
{
    QTextDocument document;
    QTextCursor c(&document);
    // A centred title with an explicit colour, then a hanging-indent paragraph on a new page, a
    // plain paragraph and a table.
    QTextBlockFormat centre;
    centre.setAlignment(Qt::AlignHCenter);
    centre.setTopMargin(10);
    c.setBlockFormat(centre);
    QTextCharFormat titre;
    titre.setFontFamilies({u"Arial"_s});
    titre.setFontPointSize(16);
    titre.setFontWeight(QFont::Bold);
    titre.setForeground(QColor(10, 20, 30));
    c.insertText(u"Titre"_s, titre);
    QTextBlockFormat retrait;
    retrait.setLeftMargin(40);
    // The tab at 20 is leftMargin + textIndent, 40 − 20, as the reader's hanging bullet gets 32 −
    // 16 = 16.
    retrait.setTextIndent(-20);
    // RTF implies a tab stop at the left indent of a hanging paragraph: the
    // reader makes it explicit.
    retrait.setTabPositions({QTextOption::Tab(20, QTextOption::LeftTab)});
    retrait.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    c.insertBlock(retrait);
    QTextCharFormat corps;
    corps.setFontFamilies({u"Times New Roman"_s});
    corps.setFontPointSize(11);
    corps.setFontItalic(true);
    corps.setBackground(QColor(255, 255, 0));
    c.insertText(u"Corps en italique surligné"_s, corps);
    c.insertBlock(QTextBlockFormat());
    // A 2 × 2 table with text only in its last cell, so empty cells must survive the round trip
    // too.
    QTextTable *t = c.insertTable(2, 2);
    t->cellAt(1, 1).firstCursorPosition().insertText(u"case"_s, corps);

    // Written then read back: text and signature must equal those of the document built here.
    const auto relu = Lis(EcritRtf(document));
    EXPECT_EQ(TexteDocument(*relu), TexteDocument(document));
    EXPECT_EQ(Signature(*relu).toStdString(), Signature(document).toStdString());
}

TEST(Ecriture, documentVide)
{
    QTextDocument vide;
    const QByteArray rtf = EcritRtf(vide);
    // Even an empty document gets the full header with code page 1252 and a closing brace.
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    EXPECT_TRUE(rtf.trimmed().endsWith('}'));
    // Read back, it holds one empty paragraph, shown as a single newline.
    EXPECT_EQ(TexteDocument(*Lis(rtf)), u"\n"_s);
}

}  // namespace
