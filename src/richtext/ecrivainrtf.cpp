#include "ecrivainrtf.h"

#include "lecteurrtf.h"
#include "policesrtf.h"
#include "windows1252.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include <cmath>
#include <utility>
#include <vector>

namespace {

// 1440 twips per inch over 96 layout pixels per inch. Twips rounds half away from zero, so 10.5 px
// gives 157.5 and then 158 twips.
constexpr int kTwipsParPixel = 15;

int Twips(double pixels)
{
    return static_cast<int>(std::lround(pixels * kTwipsParPixel));
}

// EcritRtf builds one per document and calls Ecris once. Ecris appends the default font to the
// tables and keeps appending to sortie_.
class Ecrivain {
public:
    explicit Ecrivain(const QTextDocument &document) : document_(document) {}
    QByteArray Ecris();

private:
    void Inventorie(const QTextCharFormat &format);
    QString NomPolice(const QTextCharFormat &format) const;
    int IndexPolice(const QTextCharFormat &format) const;
    int IndexCouleur(const QColor &couleur) const;

    void EcrisCadre(QTextFrame *cadre, bool dansTableau);
    void EcrisTableau(QTextTable *tableau);
    void EcrisBloc(const QTextBlock &bloc, bool dansTableau, const char *fin);
    void EcrisProprietesBloc(const QTextBlockFormat &format, bool dansTableau);
    void EcrisProprietesCaractere(const QTextCharFormat &format);
    void EcrisImage(const QTextImageFormat &format);
    void EcrisTexte(QStringView texte);
    void Mot(const char *mot)
    {
        sortie_ += '\\';
        sortie_ += mot;
    }
    void Mot(const char *mot, long long n)
    {
        sortie_ += '\\';
        sortie_ += mot;
        sortie_ += QByteArray::number(n);
    }

    const QTextDocument &document_;
    QByteArray sortie_;
    QStringList polices_;
    // Parallel to polices_: the same index gives a font's name and its family.
    std::vector<Famille> familles_;
    // Opaque RGB values in table order; the entry at position i is written as RTF colour i + 1
    // because the table opens with the empty auto entry.
    QList<QRgb> couleurs_;
};

// Both the inventory and the index lookup use this function, so a name looked up while writing
// matches the name stored. A semicolon would end a \fonttbl entry, so it becomes a space. A name
// that is empty after trimming falls back to Times New Roman.
QString Ecrivain::NomPolice(const QTextCharFormat &format) const
{
    const QStringList familles = format.fontFamilies().toStringList();
    QString nom = !familles.isEmpty() ? familles.first() : QString();
    if (nom.isEmpty())
        nom = document_.defaultFont().family();
    nom.replace(u';', u' ');
    return nom.trimmed().isEmpty() ? QStringLiteral("Times New Roman") : nom.trimmed();
}

// Fonts are deduplicated by name, so the family of the first format that uses a name is the one
// kept. A brush with no style adds no colour, because EcrisProprietesCaractere writes no \cf or
// \highlight for it either.
void Ecrivain::Inventorie(const QTextCharFormat &format)
{
    const QString nom = NomPolice(format);
    if (!polices_.contains(nom)) {
        polices_.append(nom);
        familles_.push_back(FamilleDe(nom, format.fontStyleHint()));
    }
    for (const QBrush &b : {format.foreground(), format.background()})
        if (b.style() != Qt::NoBrush && !couleurs_.contains(b.color().rgb()))
            couleurs_.append(b.color().rgb());
}

int Ecrivain::IndexPolice(const QTextCharFormat &format) const
{
    // indexOf gives -1 for a name not in the table; this maps it to 0, the default font.
    return std::max<int>(0, static_cast<int>(polices_.indexOf(NomPolice(format))));
}

int Ecrivain::IndexCouleur(const QColor &couleur) const
{
    // A colour missing from the table gives -1 + 1 = 0, the auto colour.
    return static_cast<int>(couleurs_.indexOf(couleur.rgb())) + 1;
}

QByteArray Ecrivain::Ecris()
{
    // Added first so that \deff0 names it. If a format later uses the same name, Inventorie finds
    // it and does not add it twice.
    polices_.append(QStringLiteral("Times New Roman"));
    familles_.push_back(Famille::Serif);
    // Table cells are blocks of the same document, so this walk reaches them too, and every index
    // exists before any table is written.
    for (QTextBlock b = document_.begin(); b.isValid(); b = b.next()) {
        Inventorie(b.charFormat());
        for (auto it = b.begin(); !it.atEnd(); ++it)
            Inventorie(it.fragment().charFormat());
    }

    sortie_.reserve(document_.characterCount() * 2 + 512);
    sortie_ += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036{\\fonttbl";
    for (qsizetype i = 0; i < polices_.size(); ++i) {
        sortie_ += "{";
        Mot("f", i);
        Mot(MotFamille(familles_[static_cast<std::size_t>(i)]));
        Mot("fcharset0");
        sortie_ += ' ';
        EcrisTexte(polices_[i]);
        sortie_ += ";}";
    }
    // The leading ";" is colour 0, the reader's default colour.
    sortie_ += "}\r\n{\\colortbl ;";
    for (const QRgb c : couleurs_) {
        Mot("red", qRed(c));
        Mot("green", qGreen(c));
        Mot("blue", qBlue(c));
        sortie_ += ';';
    }
    sortie_ += "}\r\n\\viewkind4\\uc1\r\n";
    EcrisCadre(document_.rootFrame(), false);
    sortie_ += "}\r\n";
    return sortie_;
}

// A table frame goes to EcrisTableau. Any other frame is recursed into, so its blocks come out as
// ordinary paragraphs at this level.
void Ecrivain::EcrisCadre(QTextFrame *cadre, bool dansTableau)
{
    for (auto it = cadre->begin(); !it.atEnd(); ++it) {
        if (QTextFrame *enfant = it.currentFrame()) {
            if (auto *tableau = qobject_cast<QTextTable *>(enfant); tableau && !dansTableau)
                EcrisTableau(tableau);
            else
                EcrisCadre(enfant, dansTableau);
            continue;
        }
        const QTextBlock bloc = it.currentBlock();
        // A length of 1 means the block holds nothing but its terminator. Such blocks that carry
        // the structure property produce no \par.
        if (bloc.length() == 1 && bloc.blockFormat().boolProperty(kProprieteBlocDeStructure))
            continue;
        EcrisBloc(bloc, dansTableau, "par");
    }
}

// Each row repeats the whole row definition, \trowd with the cells' right edges. The edges are
// cumulative twips. A fixed width in pixels is converted and raised to at least 15 twips; any
// other width is 9000 divided by the column count. For example, three columns with no fixed width
// end at 3000, 6000 and 9000.
void Ecrivain::EcrisTableau(QTextTable *tableau)
{
    const QTextTableFormat format = tableau->format();
    const QList<QTextLength> largeurs = format.columnWidthConstraints();
    const int colonnes = tableau->columns();
    for (int r = 0; r < tableau->rows(); ++r) {
        Mot("trowd");
        Mot("trgaph", Twips(format.cellPadding()));
        if (format.alignment() & Qt::AlignHCenter)
            Mot("trqc");
        else if (format.alignment() & Qt::AlignRight)
            Mot("trqr");
        int droite = 0;
        for (int c = 0; c < colonnes; ++c) {
            if (format.border() > 0)
                sortie_ +=
                    "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10";
            const bool fixe = c < largeurs.size() && largeurs[c].type() == QTextLength::FixedLength;
            droite += fixe ? std::max(Twips(largeurs[c].rawValue()), 15) : 9000 / colonnes;
            Mot("cellx", droite);
        }
        sortie_ += "\r\n";
        for (int c = 0; c < colonnes; ++c) {
            const QTextTableCell cellule = tableau->cellAt(r, c);
            // A position covered by a spanning cell returns that cell, whose origin differs. It is
            // written as an empty cell so that every row keeps one \cell per \cellx.
            if (cellule.row() != r || cellule.column() != c) {
                sortie_ += "\\pard\\intbl\\cell\r\n";
                continue;
            }
            std::vector<QTextBlock> blocs;
            // A frame nested in a cell, such as an inner table, is flattened. Every block from its
            // first to its last position becomes a paragraph of this cell.
            for (auto it = cellule.begin(); !it.atEnd(); ++it) {
                if (it.currentFrame()) {
                    const QTextFrame *cadre = it.currentFrame();
                    for (QTextBlock b = document_.findBlock(cadre->firstPosition());
                         b.isValid() && b.position() <= cadre->lastPosition(); b = b.next())
                        blocs.push_back(b);
                } else {
                    blocs.push_back(it.currentBlock());
                }
            }
            if (blocs.empty()) {
                sortie_ += "\\pard\\intbl\\cell\r\n";
                continue;
            }
            // Only a cell's last paragraph ends with \cell; the ones before it end with \par.
            for (std::size_t i = 0; i < blocs.size(); ++i)
                EcrisBloc(blocs[i], true, i + 1 == blocs.size() ? "cell" : "par");
        }
        sortie_ += "\\row\r\n";
    }
}

// \pard resets every paragraph property, so only the values that differ from RTF's defaults are
// written after it.
void Ecrivain::EcrisProprietesBloc(const QTextBlockFormat &f, bool dansTableau)
{
    Mot("pard");
    if (dansTableau)
        Mot("intbl");
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignJustify)
        Mot("qj");
    else if (a & Qt::AlignHCenter)
        Mot("qc");
    else if (a & Qt::AlignRight)
        Mot("qr");
    else
        Mot("ql");
    const int gauche = Twips(f.leftMargin());
    const int retrait = Twips(f.textIndent());
    if (gauche != 0)
        Mot("li", gauche);
    if (const int droite = Twips(f.rightMargin()); droite != 0)
        Mot("ri", droite);
    if (retrait != 0)
        Mot("fi", retrait);
    if (const int avant = Twips(f.topMargin()); avant != 0)
        Mot("sb", avant);
    if (const int apres = Twips(f.bottomMargin()); apres != 0)
        Mot("sa", apres);
    // The reverse of the reader's mapping. A proportional height is given in 240ths with \slmult1,
    // so 150% becomes 360. A minimum height is positive twips and an exact height is negative
    // twips, both with \slmult0.
    switch (f.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        if (f.lineHeight() != 100) {
            Mot("sl", std::lround(f.lineHeight() * 240.0 / 100.0));
            Mot("slmult1");
        }
        break;
    case QTextBlockFormat::MinimumHeight:
        Mot("sl", Twips(f.lineHeight()));
        Mot("slmult0");
        break;
    case QTextBlockFormat::FixedHeight:
        Mot("sl", -Twips(f.lineHeight()));
        Mot("slmult0");
        break;
    default: break;
    }
    if (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        Mot("pagebb");
    if (f.boolProperty(kProprieteGardeAvecSuivant))
        Mot("keepn");
    // Qt counts tab stops from where the first line starts, while RTF counts them from the margin,
    // so the left margin and the first-line indent are added back. For example, a tab at 20 px
    // with a 10 px margin becomes 300 + 150 = 450.
    for (const QTextOption::Tab &t : f.tabPositions()) {
        if (t.type == QTextOption::RightTab)
            Mot("tqr");
        else if (t.type == QTextOption::CenterTab)
            Mot("tqc");
        else if (t.type == QTextOption::DelimiterTab)
            Mot("tqdec");
        Mot("tx", Twips(t.position) + gauche + retrait);
    }
}

// \fs is in half-points: 12 pt gives 24, and it is at least 2. A format with no size uses the
// document's default font size. The trailing space ends the last control word before the text
// begins.
void Ecrivain::EcrisProprietesCaractere(const QTextCharFormat &f)
{
    Mot("f", IndexPolice(f));
    const double points = f.fontPointSize() > 0 ? f.fontPointSize() : document_.defaultFont().pointSizeF();
    Mot("fs", std::max<long>(2, std::lround(points * 2)));
    if (f.fontWeight() >= QFont::DemiBold)
        Mot("b");
    if (f.fontItalic())
        Mot("i");
    if (f.fontUnderline())
        Mot("ul");
    if (f.fontStrikeOut())
        Mot("strike");
    if (f.fontCapitalization() == QFont::AllUppercase)
        Mot("caps");
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        Mot("super");
    else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        Mot("sub");
    if (f.foreground().style() != Qt::NoBrush)
        Mot("cf", IndexCouleur(f.foreground().color()));
    if (f.background().style() != Qt::NoBrush)
        Mot("highlight", IndexCouleur(f.background().color()));
    sortie_ += ' ';
}

// The block's own character format follows \plain as the paragraph's default. Each fragment then
// gets a group that opens with \plain, so its properties end at the closing brace and never reach
// the next fragment.
void Ecrivain::EcrisBloc(const QTextBlock &bloc, bool dansTableau, const char *fin)
{
    EcrisProprietesBloc(bloc.blockFormat(), dansTableau);
    Mot("plain");
    EcrisProprietesCaractere(bloc.charFormat());
    for (auto it = bloc.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        if (format.isImageFormat()) {
            // One image fragment can cover several object characters; each is written as its own
            // copy of the picture.
            for (int i = 0; i < fragment.length(); ++i)
                EcrisImage(format.toImageFormat());
            continue;
        }
        sortie_ += "{\\plain";
        EcrisProprietesCaractere(format);
        EcrisTexte(fragment.text());
        sortie_ += '}';
    }
    // The caller passes "par" or "cell".
    Mot(fin);
    sortie_ += "\r\n";
    if (bloc.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter)
        sortie_ += "\\page\r\n";
}

// The image is taken from the document's resource, which may be a QImage, a QPixmap or encoded
// bytes, and is re-encoded as PNG. An image that cannot be loaded or saved is dropped and writes
// nothing. \picw and \pich are the image's own pixels; the goal sizes use the format's size, or
// else the image's, in twips.
void Ecrivain::EcrisImage(const QTextImageFormat &format)
{
    const QVariant ressource = document_.resource(QTextDocument::ImageResource, QUrl(format.name()));
    QImage image;
    if (ressource.canConvert<QImage>())
        image = ressource.value<QImage>();
    else if (ressource.canConvert<QPixmap>())
        image = ressource.value<QPixmap>().toImage();
    else if (ressource.canConvert<QByteArray>())
        image.loadFromData(ressource.toByteArray());
    if (image.isNull())
        return;
    QByteArray png;
    QBuffer tampon(&png);
    tampon.open(QIODevice::WriteOnly);
    if (!image.save(&tampon, "PNG"))
        return;
    const double largeur = format.width() > 0 ? format.width() : image.width();
    const double hauteur = format.height() > 0 ? format.height() : image.height();
    sortie_ += "{\\pict\\pngblip";
    Mot("picw", image.width());
    Mot("pich", image.height());
    Mot("picwgoal", Twips(largeur));
    Mot("pichgoal", Twips(hauteur));
    sortie_ += "\r\n";
    const QByteArray hexa = png.toHex();
    // Lines of 128 hex characters, which is 64 bytes of PNG each.
    for (qsizetype i = 0; i < hexa.size(); i += 128) {
        sortie_ += hexa.mid(i, 128);
        sortie_ += "\r\n";
    }
    sortie_ += '}';
}

void Ecrivain::EcrisTexte(QStringView texte)
{
    static const char *const kHexa = "0123456789abcdef";
    bool espace = false;
    for (const QChar c : texte) {
        const char16_t u = c.unicode();
        // Some readers turn a run of spaces into other characters: every
        // space after the first is written as a character code.
        const bool espacePrecedent = std::exchange(espace, u == u' ');
        if (u == u' ' && espacePrecedent) {
            sortie_ += "\\'20";
            continue;
        }
        switch (u) {
        case u'\\': sortie_ += "\\\\"; continue;
        case u'{': sortie_ += "\\{"; continue;
        case u'}': sortie_ += "\\}"; continue;
        case u'\t': sortie_ += "\\tab "; continue;
        case 0x2028: sortie_ += "\\line "; continue;
        case 0x00A0: sortie_ += "\\~"; continue;
        case 0x00AD: sortie_ += "\\-"; continue;
        case 0x2011: sortie_ += "\\_"; continue;
        // The placeholder character of an image; pictures are written by EcrisBloc instead.
        case QChar::ObjectReplacementCharacter: continue;
        default: break;
        }
        if (u < 0x20)
            continue;
        if (u < 0x80) {
            sortie_ += static_cast<char>(u);
            continue;
        }
        if (const auto o = cp1252::DepuisUnicode(u); o && *o >= 0x80) {
            sortie_ += "\\'";
            sortie_ += kHexa[*o >> 4];
            sortie_ += kHexa[*o & 0xF];
            continue;
        }
        Mot("u", u >= 0x8000 ? static_cast<int>(u) - 65536 : static_cast<int>(u));
        sortie_ += '?';
    }
}

}  // namespace

// A new Ecrivain for each call, so no tables carry over from one document to another.
QByteArray EcritRtf(const QTextDocument &document)
{
    return Ecrivain(document).Ecris();
}
