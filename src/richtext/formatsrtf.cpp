// The Qt formats of RTF character, paragraph and table properties, kept
// while they are asked again.
#include "constructeurdocument.h"
#include "lecteurrtf.h"

#include <QTextTable>

#include <algorithm>
#include <array>

namespace rtf::lecture {

// Looks up a cache keyed on the whole character state, with a linear search, and builds the format
// only on a miss. The returned reference points into formats_, which is cleared once it holds 256
// entries, so a caller should use it at once, as EcritTexte does.
const QTextCharFormat &ConstructeurDocument::FormatCaractere(const Caractere &c)
{
    for (const auto &[etat, format] : formats_)
        if (etat == c)
            return format;

    QTextCharFormat f;
    // A font index of -1 means the default font. A font that is unknown or has no name gives Times
    // New Roman as a serif font.
    const auto it = polices_.find(c.police < 0 ? policeDefaut_ : c.police);
    if (it != polices_.end() && !it->second.nom.isEmpty()) {
        f.setFontFamilies(FamillesPolice(it->second.nom, it->second.famille));
        f.setFontStyleHint(IndiceStyle(it->second.famille));
    } else {
        f.setFontFamilies(FamillesPolice(QStringLiteral("Times New Roman"), Famille::Serif));
        f.setFontStyleHint(QFont::Serif);
    }
    // Half-points: 24 gives 12 pt.
    f.setFontPointSize(c.demiPoints / 2.0);
    f.setFontWeight(c.gras ? QFont::Bold : QFont::Normal);
    f.setFontItalic(c.italique);
    f.setFontUnderline(c.souligne);
    f.setFontStrikeOut(c.barre);
    if (c.majuscules)
        f.setFontCapitalization(QFont::AllUppercase);
    if (c.position == 1)
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (c.position == 2)
        f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    // Colour 0 may set the foreground when its entry is a valid colour. A background needs an
    // index above 0. An invalid entry leaves the default colour in place.
    if (c.couleur < couleurs_.size() && couleurs_[c.couleur].isValid())
        f.setForeground(couleurs_[c.couleur]);
    if (c.fond > 0 && c.fond < couleurs_.size() && couleurs_[c.fond].isValid())
        f.setBackground(couleurs_[c.fond]);
    if (formats_.size() >= 256)
        formats_.clear();
    formats_.emplace_back(c, f);
    return formats_.back().second;
}

// Keeps a cache of up to 16 paragraph states. The sautAvant argument is applied only to the copy
// returned and never to the cached format, so one cached format serves blocks both with and
// without a page break.
QTextBlockFormat ConstructeurDocument::FormatBloc(const Paragraphe &p, bool sautAvant)
{
    // A table's columns often alternate a few paragraph styles.
    for (const auto &[etat, format] : blocs_) {
        if (etat == p) {
            QTextBlockFormat f = format;
            if (sautAvant)
                f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            return f;
        }
    }
    QTextBlockFormat f;
    static constexpr std::array<Qt::Alignment, 4> alignements = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight,
                                                                 Qt::AlignJustify};
    f.setAlignment(alignements[p.alignement]);
    // Twips to layout pixels: 720 twips give 48 px.
    f.setLeftMargin(p.gauche / double(kTwipsParPixel));
    f.setRightMargin(p.droite / double(kTwipsParPixel));
    f.setTextIndent(p.retrait / double(kTwipsParPixel));
    f.setTopMargin(p.avant / double(kTwipsParPixel));
    f.setBottomMargin(p.apres / double(kTwipsParPixel));
    // A positive multiple is in 240ths of a single line, so 360 gives 150%. Any other positive
    // value is a minimum height, and a negative value is an exact height.
    if (p.interligne > 0 && p.multiple)
        f.setLineHeight(p.interligne * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
    else if (p.interligne > 0)
        f.setLineHeight(p.interligne / double(kTwipsParPixel), QTextBlockFormat::MinimumHeight);
    else if (p.interligne < 0)
        f.setLineHeight(-p.interligne / double(kTwipsParPixel), QTextBlockFormat::FixedHeight);
    if (p.sautAvant)
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    if (p.gardeAvecSuivant)
        f.setProperty(kProprieteGardeAvecSuivant, true);

    // Tab stops count from the page margin; the layout counts them from
    // where the first line starts. A hanging indent stops at the indent.
    QList<QTextOption::Tab> tabs;
    // Stops at or before the start of the first line are dropped. For example, with gauche 720 and
    // retrait -360 the first line starts at 360, so a stop at 720 lands at 24 px.
    const int debut = p.gauche + p.retrait;
    for (const Tabulation &t : p.tabulations)
        if (t.position > debut)
            tabs.append(QTextOption::Tab((t.position - debut) / double(kTwipsParPixel), t.type,
                                         t.type == QTextOption::DelimiterTab ? QChar(u',') : QChar()));
    // With a hanging indent, a stop at the indent lines up the text after the first tab with the
    // following lines. It is added only when no stop already lies at or before it; retrait -360
    // gives a stop at 24 px.
    if (p.retrait < 0) {
        const double suspendu = -p.retrait / double(kTwipsParPixel);
        if (std::none_of(tabs.cbegin(), tabs.cend(), [&](const QTextOption::Tab &t) { return t.position <= suspendu; }))
            tabs.append(QTextOption::Tab(suspendu, QTextOption::LeftTab));
    }
    if (!tabs.isEmpty()) {
        // The added hanging-indent stop may lie before the others, so the list is sorted by
        // position.
        std::sort(tabs.begin(), tabs.end(), [](const auto &a, const auto &b) { return a.position < b.position; });
        f.setTabPositions(tabs);
    }
    if (blocs_.size() >= 16)
        blocs_.clear();
    blocs_.emplace_back(p, f);
    if (sautAvant)
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    return f;
}

// Builds the table format from the row properties read so far. The column widths are the
// differences between successive \cellx values, starting from \trleft, each at least 15 twips. For
// example, trleft 0 with cellx 3000 and 6000 gives two columns of 200 px.
QTextTableFormat ConstructeurDocument::FormatTableau() const
{
    QTextTableFormat f;
    f.setCellSpacing(0);
    f.setCellPadding(trgaph_ / double(kTwipsParPixel));
    f.setBorder(bordures_ ? 1 : 0);
    f.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    f.setBorderCollapse(true);
    f.setAlignment(alignementTableau_);
    f.setMargin(0);
    if (!cellx_.empty()) {
        QList<QTextLength> largeurs;
        int gauche = trleft_;
        for (const int x : cellx_) {
            largeurs.append(QTextLength(QTextLength::FixedLength, std::max(x - gauche, 15) / double(kTwipsParPixel)));
            gauche = x;
        }
        f.setColumnWidthConstraints(largeurs);
    }
    return f;
}

}  // namespace rtf::lecture
