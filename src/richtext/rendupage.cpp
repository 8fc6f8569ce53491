#include "rendupage.h"

#include "lecteurrtf.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr double kResolution = 96.0;  // logical dots per inch of the layout
constexpr double kEpsilon = 0.05;     // far below a line, far above layout rounding

// The layout measures fonts on this device, whatever the painter draws on.
QPaintDevice &PeripheriqueMesure()
{
    static QImage image = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        const int parMetre = qRound(kResolution / 0.0254);
        i.setDotsPerMeterX(parMetre);
        i.setDotsPerMeterY(parMetre);
        return i;
    }();
    return image;
}

// The copy the pages are laid out on. Pictures the source holds by name are
// looked up there, as the copy only holds text and formats.
class CopieDocument : public QTextDocument {
public:
    explicit CopieDocument(const QTextDocument &source) : source_(source) {}

protected:
    QVariant loadResource(int type, const QUrl &nom) override { return source_.resource(type, nom); }

private:
    const QTextDocument &source_;
};

// Where the copy may stop after `voulu`: the start of a paragraph of the
// root frame whose separator before it is a plain one (so no table or frame
// is cut), and that no list runs across (so items keep their numbers).
// LongueurTexte + 1 when the rest of the document goes in one piece.
int FinDeMorceau(const QTextDocument &source, int debut, int voulu)
{
    const QTextFrame *racine = source.rootFrame();
    int fin = voulu;
    for (QTextBlock bloc = source.findBlock(debut); bloc.isValid(); bloc = bloc.next()) {
        const int position = bloc.position();
        if (position > fin && position - 1 > debut && source.characterAt(position - 1) == QChar::ParagraphSeparator &&
            source.frameAt(position) == racine && source.frameAt(position - 1) == racine)
            return position;
        if (const QTextList *liste = bloc.textList())
            fin = std::max(fin, liste->item(liste->count() - 1).position());
    }
    return LongueurTexte(source) + 1;
}

// A copy of the document laid out for printing, kept while the document is
// unchanged: pages of one print run share one layout. The copy is made as
// far as the pages ask, piece after piece: the first page of a long document
// needs only its start, and the source itself is never laid out.
class MiseEnPage : public QObject {
public:
    QTextDocument *Pour(const QTextDocument &document, double largeur)
    {
        if (source_ != &document || !copie_ || police_ != document.defaultFont()) {
            Oublie();
            // contentsChanged, unlike contentsChange, is told without a
            // layout of the source.
            source_ = const_cast<QTextDocument *>(&document);
            connexion_ = connect(source_, &QTextDocument::contentsChanged, this, [this] { copie_.reset(); });
            connexionFin_ = connect(source_, &QObject::destroyed, this, [this] { Oublie(); });
            copie_ = std::make_unique<CopieDocument>(document);
            copie_->setUndoRedoEnabled(false);
            copie_->rootFrame()->setFrameFormat(document.rootFrame()->frameFormat());
            copie_->setDefaultTextOption(document.defaultTextOption());
            copie_->setDefaultFont(document.defaultFont());
            copie_->setIndentWidth(document.indentWidth());
            copie_->setDocumentMargin(0);
            copie_->setUseDesignMetrics(true);
            copie_->documentLayout()->setPaintDevice(&PeripheriqueMesure());
            police_ = document.defaultFont();
            copies_ = 0;
            largeur_ = -1;
        }
        if (largeur != largeur_) {
            copie_->setTextWidth(largeur);
            largeur_ = largeur;
        }
        return copie_.get();
    }

    // Copies the source at least as far as `position` (and a little more:
    // a page's worth in most documents). False when the copy is whole.
    bool CopieJusqua(int position)
    {
        const int longueur = LongueurTexte(*source_);
        if (copies_ >= longueur)
            return false;
        if (position < copies_)
            return true;
        // Pieces grow with the copy: a long print costs a few copies, not
        // one per page.
        const int voulu = position + std::max(kMorceau, copies_ / 2);
        const int fin = std::min(FinDeMorceau(*source_, copies_, voulu) - 1, longueur);
        // From the separator that opens the piece's first paragraph, which
        // brings that paragraph's formats along, to the one that closes
        // its last paragraph, which the next piece brings.
        QTextCursor selection(source_);
        selection.setPosition(copies_);
        selection.setPosition(fin, QTextCursor::KeepAnchor);
        QTextCursor curseur(copie_.get());
        curseur.movePosition(QTextCursor::End);
        curseur.insertFragment(QTextDocumentFragment(selection));
        copies_ = fin;
        return true;
    }

    // Copies more of the source, when the copy ended before a page did.
    bool Prolonge() { return CopieJusqua(copies_); }

    void Vide() { Oublie(); }

private:
    static constexpr int kMorceau = 16384;  // characters: a few pages of text

    void Oublie()
    {
        disconnect(connexion_);
        disconnect(connexionFin_);
        source_ = nullptr;
        copie_.reset();
    }

    QTextDocument *source_ = nullptr;
    QMetaObject::Connection connexion_;
    QMetaObject::Connection connexionFin_;
    std::unique_ptr<CopieDocument> copie_;
    int copies_ = 0;  // characters of the source the copy holds
    QFont police_;    // the default font is no content: no signal tells it changed
    double largeur_ = -1;
};

// What a page is cut into: a line of a paragraph, or a whole table row.
struct Unite {
    double haut = 0;
    double bas = 0;
    int fin = 0;  // first character after the unit
    bool sautAvant = false;
    bool valide = false;
    MorceauPage morceau;
    // A line is drawn by itself; a table row through the layout, which also
    // draws the borders.
    QTextLine ligne;
    QPointF origine;
    QTextBlock bloc;                      // of a line that opens a list item: its marker is drawn too
    const QTextTable *tableau = nullptr;  // of a table row
};

QTextTable *TableauExterieur(const QTextBlock &bloc)
{
    QTextTable *exterieur = nullptr;
    for (QTextFrame *cadre = bloc.document()->frameAt(bloc.position()); cadre; cadre = cadre->parentFrame())
        if (auto *t = qobject_cast<QTextTable *>(cadre))
            exterieur = t;
    return exterieur;
}

class Parcours {
public:
    Parcours(QTextDocument &document, int position) : document_(document), mise_(*document.documentLayout())
    {
        bloc_ = document.findBlock(position);
        if (bloc_.isValid() && !TableauExterieur(bloc_)) {
            mise_.blockBoundingRect(bloc_);
            const QTextLayout *l = bloc_.layout();
            const int ligne = l->lineCount() > 0 ? l->lineForTextPosition(position - bloc_.position()).lineNumber() : 0;
            ligne_ = std::max(ligne, 0);
        }
    }

    Unite Suivante()
    {
        // Hidden paragraphs, and the empty one the layout keeps before a
        // table opening the document, take no room on the page.
        while (bloc_.isValid() && (!bloc_.isVisible() || (bloc_.length() == 1 && bloc_.blockFormat().boolProperty(
                                                                                     kProprieteBlocDeStructure)))) {
            bloc_ = bloc_.next();
            ligne_ = 0;
        }
        if (!bloc_.isValid())
            return {};
        if (QTextTable *tableau = TableauExterieur(bloc_))
            return Rangee(tableau);

        const QRectF cadre = mise_.blockBoundingRect(bloc_);
        const QTextLayout *l = bloc_.layout();
        Unite u;
        u.valide = true;
        u.morceau.paragraphe = bloc_.blockNumber();
        u.morceau.ligne = ligne_;
        u.morceau.lignes = std::max(l->lineCount(), 1);
        u.morceau.garde = GardeAvecSuivant(bloc_.blockFormat());
        u.morceau.vide = bloc_.length() == 1;
        if (ligne_ == 0) {
            const QTextBlock precedent = bloc_.previous();
            u.sautAvant = (bloc_.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) ||
                          (precedent.isValid() &&
                           (precedent.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter));
        }
        if (l->lineCount() == 0) {
            u.haut = cadre.top();
            u.bas = cadre.bottom();
            u.fin = bloc_.position() + bloc_.length();
            bloc_ = bloc_.next();
            ligne_ = 0;
            return u;
        }
        const QTextLine ligne = l->lineAt(ligne_);
        u.haut = cadre.top() + ligne.y();
        u.bas = u.haut + ligne.height();
        u.ligne = ligne;
        u.origine = cadre.topLeft();
        if (ligne_ == 0 && bloc_.textList())
            u.bloc = bloc_;
        if (ligne_ + 1 < l->lineCount()) {
            ++ligne_;
            u.fin = bloc_.position() + l->lineAt(ligne_).textStart();
        } else {
            u.fin = bloc_.position() + bloc_.length();
            bloc_ = bloc_.next();
            ligne_ = 0;
        }
        return u;
    }

private:
    Unite Rangee(QTextTable *tableau)
    {
        const QTextTableCell cellule = tableau->cellAt(bloc_.position());
        const int r = cellule.isValid() ? cellule.row() : 0;
        const QTextTableFormat format = tableau->format();
        const double marge = format.cellPadding() + format.border();
        Unite u;
        u.valide = true;
        u.tableau = tableau;
        u.haut = 1e300;
        u.bas = -1e300;
        for (int c = 0; c < tableau->columns(); ++c) {
            const QTextTableCell cel = tableau->cellAt(r, c);
            if (!cel.isValid())
                continue;
            const QTextBlock premier = document_.findBlock(cel.firstPosition());
            const QTextBlock dernier = document_.findBlock(cel.lastPosition());
            u.haut = std::min(u.haut, mise_.blockBoundingRect(premier).top() - marge);
            u.bas = std::max(u.bas, mise_.blockBoundingRect(dernier).bottom() + marge);
        }
        if (r == 0)
            u.sautAvant = document_.findBlock(tableau->firstPosition()).blockFormat().pageBreakPolicy() &
                          QTextFormat::PageBreak_AlwaysBefore;
        // A table kept whole: each row stays with the next one.
        u.morceau.garde = r + 1 < tableau->rows() && format.boolProperty(kProprieteGardeAvecSuivant);
        if (u.haut > u.bas)
            u.haut = u.bas = mise_.frameBoundingRect(tableau).top();

        if (r + 1 < tableau->rows()) {
            bloc_ = document_.findBlock(tableau->cellAt(r + 1, 0).firstPosition());
        } else {
            bloc_ = tableau->lastCursorPosition().block().next();
        }
        ligne_ = 0;
        u.fin = bloc_.isValid() ? bloc_.position() : document_.characterCount() - 1;
        return u;
    }

    QTextDocument &document_;
    QAbstractTextDocumentLayout &mise_;
    QTextBlock bloc_;
    int ligne_ = 0;
};

// The marker of a list item, left of its first line, as the layout draws it
// on screen: a bullet, or the item's number.
void DessineMarque(QPainter &peintre, const Unite &u)
{
    const QTextList *liste = u.bloc.textList();
    if (!liste)
        return;
    const QTextCharFormat format =
        u.bloc.begin().atEnd() ? u.bloc.charFormat() : u.bloc.begin().fragment().charFormat();
    // In pixels of the layout: the painter's own device would measure a
    // size in points at its resolution, before its scale.
    QFont police = format.font();
    if (police.pointSizeF() > 0)
        police.setPixelSize(std::max(qRound(police.pointSizeF() * kResolution / 72), 1));
    const QFontMetricsF mesure(police, &PeripheriqueMesure());
    const QPointF debut = u.origine + u.ligne.position();
    const QTextListFormat::Style style = liste->format().style();
    const bool puce = style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
                      style == QTextListFormat::ListSquare;
    const QString numero = puce ? QString() : liste->itemText(u.bloc);
    const QSizeF taille = puce ? QSizeF(mesure.lineSpacing() / 3, mesure.lineSpacing() / 3)
                               : QSizeF(mesure.horizontalAdvance(numero), mesure.height());
    QRectF r(debut, taille);
    r.translate(-mesure.horizontalAdvance(u' ') - taille.width(), (mesure.height() - taille.height()) / 2);
    const QBrush couleur = format.foreground().style() == Qt::NoBrush ? QBrush(Qt::black) : format.foreground();
    peintre.save();
    switch (style) {
    case QTextListFormat::ListDisc:
        peintre.setPen(Qt::NoPen);
        peintre.setBrush(couleur);
        peintre.drawEllipse(r);
        break;
    case QTextListFormat::ListCircle:
        peintre.setPen(QPen(couleur, 0));
        peintre.setBrush(Qt::NoBrush);
        peintre.drawEllipse(r);
        break;
    case QTextListFormat::ListSquare: peintre.fillRect(r, couleur); break;
    default:
        peintre.setFont(police);
        peintre.setPen(QPen(couleur, 0));
        peintre.drawText(QPointF(r.left(), debut.y() + mesure.ascent()), numero);
        break;
    }
    peintre.restore();
}

MiseEnPage &Cache()
{
    // Created once, and emptied when the application goes: a document must
    // not outlive the font database.
    static MiseEnPage *const cache = [] {
        auto *c = new MiseEnPage;
        qAddPostRoutine([] { cache->Vide(); });
        return c;
    }();
    return *cache;
}

// The pieces of one page, in the layout's coordinates (96 dpi).
struct Page {
    std::vector<Unite> unites;
    double haut = 0;
    double bas = 0;
    int suivant = 0;
    bool finDeCopie = false;  // the walk ran out of the copy before the page ended
};

Page PlanDePage(QTextDocument &copie, double hauteur, int debut, int longueur)
{
    // The first unit always goes on the page, even when it is taller than
    // the whole rectangle: it is drawn clipped, and the next page goes on.
    Page page;
    Parcours parcours(copie, debut);
    page.unites.push_back(parcours.Suivante());
    if (!page.unites.front().valide) {
        page.unites.clear();
        page.suivant = longueur;
        page.finDeCopie = true;
        return page;
    }
    page.haut = page.unites.front().haut;
    bool deborde = false;
    for (;;) {
        Unite u = parcours.Suivante();
        page.finDeCopie = !u.valide;
        if (!u.valide || u.sautAvant)
            break;
        if (u.bas - page.haut > hauteur) {
            deborde = true;
            break;
        }
        page.unites.push_back(u);
    }
    if (deborde) {
        std::vector<MorceauPage> morceaux;
        morceaux.reserve(page.unites.size());
        for (const Unite &u : page.unites)
            morceaux.push_back(u.morceau);
        page.unites.resize(CoupeDePage(morceaux, int(morceaux.size())));
    }
    page.bas = page.unites.front().bas;
    for (const Unite &u : page.unites)
        page.bas = std::max(page.bas, u.bas);
    page.suivant = std::clamp(page.unites.back().fin, debut + 1, longueur);
    return page;
}

// The page from `debut` on, on the copy of `document` laid out at `largeur`:
// the copy is made longer as long as the page runs to its end.
Page PlanSurCopie(const QTextDocument &document, double largeur, double hauteur, int debut, int longueur,
                  QTextDocument *&copie)
{
    MiseEnPage &mise = Cache();
    copie = mise.Pour(document, largeur);
    mise.CopieJusqua(debut);
    Page page = PlanDePage(*copie, hauteur, debut, longueur);
    while (page.finDeCopie && mise.Prolonge())
        page = PlanDePage(*copie, hauteur, debut, longueur);
    return page;
}

// Rounded so that one page size gives one layout whatever the device.
double Arrondi(double pixels)
{
    return std::round(pixels * 100) / 100;
}

}  // namespace

bool GardeAvecSuivant(const QTextBlockFormat &format)
{
    return format.boolProperty(kProprieteGardeAvecSuivant) || format.headingLevel() > 0;
}

int CoupeDePage(std::span<const MorceauPage> morceaux, int tiennent)
{
    const int n = std::clamp(tiennent, 0, int(morceaux.size()));
    // First piece on the page of the paragraph that piece i belongs to.
    auto debutDuParagraphe = [&](int i) {
        int j = i;
        while (j > 0 && morceaux[i].paragraphe >= 0 && morceaux[j - 1].paragraphe == morceaux[i].paragraphe)
            --j;
        return j;
    };
    int k = n;
    while (k > 0) {
        int d = k - 1;
        while (d > 0 && morceaux[d].vide)
            --d;
        const MorceauPage &m = morceaux[d];
        if (m.garde && !m.vide) {
            k = debutDuParagraphe(d);
            continue;
        }
        // A paragraph cut by the page: at least two lines on each side.
        if (d != k - 1 || m.paragraphe < 0 || m.ligne + 1 >= m.lignes)
            break;
        const int debut = debutDuParagraphe(d);
        const bool commenceIci = morceaux[debut].ligne == 0;
        const int ici = k - debut;
        const int apres = m.lignes - m.ligne - 1;
        if (apres >= 2 && ici >= 2)
            break;
        if (apres < 2 && ici - (2 - apres) >= 2) {
            k -= 2 - apres;  // a line or two more go over, the rest stays
            break;
        }
        if (!commenceIci)
            break;  // the page holds too few lines to mend it
        k = debut;  // the whole paragraph goes over
    }
    return k > 0 ? k : n;
}

int LongueurTexte(const QTextDocument &document)
{
    return document.characterCount() - 1;
}

int FinDePage(const QTextDocument &document, const QSizeF &taille, int premierCaractere, qreal *hauteurUtilisee)
{
    const int longueur = LongueurTexte(document);
    const int debut = std::max(premierCaractere, 0);
    if (hauteurUtilisee)
        *hauteurUtilisee = 0;
    if (debut >= longueur)
        return std::max(debut, longueur);
    QTextDocument *copie = nullptr;
    const Page page = PlanSurCopie(document, std::max(Arrondi(taille.width()), 1.0),
                                   std::max(Arrondi(taille.height()), 0.0), debut, longueur, copie);
    if (hauteurUtilisee && !page.unites.empty())
        *hauteurUtilisee = std::min(page.bas - page.haut, taille.height());
    return page.suivant;
}

int RendPage(const QTextDocument &document, QPainter &painter, const QRectF &rectangle, int premierCaractere,
             qreal *basUtilise)
{
    const int longueur = LongueurTexte(document);
    const int debut = std::max(premierCaractere, 0);
    if (basUtilise)
        *basUtilise = rectangle.top();
    if (debut >= longueur || !painter.device())
        return std::max(debut, longueur);

    const double echelleX = painter.device()->logicalDpiX() / kResolution;
    const double echelleY = painter.device()->logicalDpiY() / kResolution;
    const double largeur = std::max(Arrondi(rectangle.width() / echelleX), 1.0);
    const double hauteur = std::max(Arrondi(rectangle.height() / echelleY), 0.0);
    QTextDocument *copie = nullptr;
    const Page page = PlanSurCopie(document, largeur, hauteur, debut, longueur, copie);
    if (page.unites.empty())
        return longueur;
    const double haut = page.haut;
    const double bas = page.bas;
    const std::vector<Unite> &unites = page.unites;
    const int suivant = page.suivant;

    painter.save();
    painter.setClipRect(rectangle, Qt::IntersectClip);
    painter.translate(rectangle.topLeft());
    painter.scale(echelleX, echelleY);
    painter.translate(0, -haut);
    painter.setPen(Qt::black);
    for (std::size_t i = 0; i < unites.size();) {
        const Unite &u = unites[i++];
        if (u.ligne.isValid()) {
            if (u.bloc.isValid())
                DessineMarque(painter, u);
            u.ligne.draw(&painter, u.origine);
            continue;
        }
        // Only the rows' own band: the layout then draws their cells and
        // borders and nothing of the neighbouring rows. The rows of a table
        // that follow each other on the page go in one band: for each band
        // the layout also weighs, and draws again, the borders of the rows
        // just outside it, each time at a cost that grows with the table.
        double basBande = u.bas;
        while (u.tableau && u.haut < u.bas && i < unites.size() && unites[i].tableau == u.tableau &&
               !unites[i].ligne.isValid() && unites[i].haut < unites[i].bas && unites[i].bas > basBande)
            basBande = unites[i++].bas;
        QAbstractTextDocumentLayout::PaintContext contexte;
        contexte.palette.setColor(QPalette::Text, Qt::black);
        contexte.clip = QRectF(-1e6, u.haut + kEpsilon, 2e6, std::max(basBande - u.haut - 2 * kEpsilon, kEpsilon));
        copie->documentLayout()->draw(&painter, contexte);
        painter.setPen(Qt::black);
    }
    painter.restore();

    if (basUtilise)
        *basUtilise = rectangle.top() + std::min((bas - haut) * echelleY, rectangle.height());
    return suivant;
}
