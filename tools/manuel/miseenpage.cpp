#include "miseenpage.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QList>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <cmath>

namespace {

constexpr int Resolution = 300;   // points per inch of the PDF device
constexpr double MargeHaut = 22, MargeBas = 26, MargeGauche = 24, MargeDroite = 22;   // mm

double Mm(double mm)
{
    return mm / 25.4 * Resolution;
}

struct Titre {
    int niveau;
    QString texte;
};

bool EstTitre(const QTextBlock &bloc)
{
    const int niveau = bloc.blockFormat().headingLevel();
    return niveau == 1 || niveau == 2;
}

// The headings of the body, in order.
QList<Titre> TitresDe(const QString &html, const QString &feuilleDeStyle)
{
    QTextDocument doc;
    doc.setDefaultStyleSheet(feuilleDeStyle);
    doc.setHtml(html);
    QList<Titre> titres;
    for (QTextBlock bloc = doc.begin(); bloc.isValid(); bloc = bloc.next())
        if (EstTitre(bloc))
            titres.append({bloc.blockFormat().headingLevel(), bloc.text().simplified()});
    return titres;
}

// One row per heading; the page column holds a placeholder until the layout
// tells the real number.
QString Sommaire(const QList<Titre> &titres)
{
    QString html = QStringLiteral(
        "<p class=\"sommaire-titre\" style=\"page-break-before: always\">Table des matières</p>\n"
        "<table class=\"sommaire\" width=\"100%\" cellspacing=\"0\" cellpadding=\"1\">\n");
    for (const Titre &titre : titres) {
        const QString classe = titre.niveau == 1 ? QStringLiteral("s1") : QStringLiteral("s2");
        html += QStringLiteral("<tr><td class=\"%1\"><p class=\"%1\">%2</p></td>"
                               "<td class=\"%1\" width=\"12%\" align=\"right\"><p class=\"%1n\">00</p></td></tr>\n")
                    .arg(classe, titre.texte.toHtmlEscaped());
    }
    return html + QStringLiteral("</table>\n");
}

class Mise {
public:
    Mise(QTextDocument &doc, QSizeF page) : doc_(doc), page_(page) {}

    int PageDe(qreal y) const { return int(std::floor(y / page_.height())); }

    // Lays the whole document out again, to the end. After an edit the layout
    // works lazily, and a block asked about before it has finished, around a
    // table, may have no line yet: it would be missing from the pages.
    void Recompose()
    {
        doc_.markContentsDirty(0, doc_.characterCount());
        doc_.pageCount();
    }

    // Every block that holds text has its lines.
    bool ToutEstCompose() const
    {
        for (QTextBlock bloc = doc_.begin(); bloc.isValid(); bloc = bloc.next())
            if (!bloc.text().trimmed().isEmpty() && (!bloc.layout() || bloc.layout()->lineCount() == 0))
                return false;
        return true;
    }

    // Top and bottom of a block's first and last lines, in document
    // coordinates: the layout pushes a line that would cross the foot of a page
    // down to the next one without moving the block's origin, which is the top
    // of the block's bounding rectangle.
    qreal HautPremiereLigne(const QTextBlock &bloc) const
    {
        const QRectF cadre = doc_.documentLayout()->blockBoundingRect(bloc);
        const QTextLayout *lignes = bloc.layout();
        if (!lignes || lignes->lineCount() == 0)
            return cadre.top();
        return cadre.top() + lignes->lineAt(0).y();
    }
    qreal BasDerniereLigne(const QTextBlock &bloc) const
    {
        const QRectF cadre = doc_.documentLayout()->blockBoundingRect(bloc);
        const QTextLayout *lignes = bloc.layout();
        if (!lignes || lignes->lineCount() == 0)
            return cadre.bottom();
        const QTextLine derniere = lignes->lineAt(lignes->lineCount() - 1);
        return cadre.top() + derniere.y() + derniere.height();
    }

    // A heading whose text would stand alone at the foot of a page starts the
    // next page instead. Returns whether a heading was moved.
    bool DeplaceUnTitreOrphelin()
    {
        for (QTextBlock bloc = doc_.begin(); bloc.isValid(); bloc = bloc.next()) {
            if (bloc.blockFormat().headingLevel() == 0 || !bloc.next().isValid())
                continue;
            if (bloc.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                continue;
            if (PageDe(BasDerniereLigne(bloc) - 1) != PageDe(HautPremiereLigne(bloc.next()) + 1)) {
                QTextBlockFormat format;
                format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                QTextCursor(bloc).mergeBlockFormat(format);
                Recompose();
                return true;
            }
        }
        return false;
    }

    QList<int> PagesDesTitres() const
    {
        QList<int> pages;
        for (QTextBlock bloc = doc_.begin(); bloc.isValid(); bloc = bloc.next())
            if (EstTitre(bloc))
                pages.append(PageDe(HautPremiereLigne(bloc) + 1) + 1);
        return pages;
    }

private:
    QTextDocument &doc_;
    QSizeF page_;
};

// The layout takes frame margins in screen units and scales them to its paint
// device; measuring one margin gives that scale whatever the screen's
// resolution (the offscreen platform has its own).
double EchelleDesMarges(QPaintDevice *appareil)
{
    QTextDocument essai;
    essai.documentLayout()->setPaintDevice(appareil);
    essai.setPlainText(QStringLiteral("x"));
    QTextFrameFormat cadre = essai.rootFrame()->frameFormat();
    cadre.setMargin(0);
    cadre.setTopMargin(1000);
    essai.rootFrame()->setFrameFormat(cadre);
    const double echelle = essai.documentLayout()->blockBoundingRect(essai.begin()).top() / 1000;
    return echelle > 0 ? echelle : 1;
}

QTextTable *TableDuSommaire(QTextDocument &doc)
{
    for (QTextFrame *cadre : doc.rootFrame()->childFrames())
        if (auto *table = qobject_cast<QTextTable *>(cadre))
            return table;
    return nullptr;
}

void EcritNumero(QTextTable *table, int rang, int page)
{
    const QTextTableCell cellule = table->cellAt(rang, 1);
    QTextCursor lecture = cellule.firstCursorPosition();
    lecture.movePosition(QTextCursor::NextCharacter);
    const QTextCharFormat format = lecture.charFormat();
    QTextCursor curseur = cellule.firstCursorPosition();
    curseur.setPosition(cellule.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    curseur.insertText(QString::number(page), format);
}

void DessinePiedDePage(QPainter &peintre, QSizeF page, const QString &texte, int numero)
{
    const double gauche = Mm(MargeGauche), droite = page.width() - Mm(MargeDroite);
    const double filet = page.height() - Mm(MargeBas) + Mm(9);
    peintre.save();
    peintre.setPen(QPen(QColor(0x8a, 0x6d, 0x3b), Mm(0.25)));
    peintre.drawLine(QPointF(gauche, filet), QPointF(droite, filet));
    QFont police(QStringLiteral("Liberation Sans"));
    police.setPointSizeF(8.5);
    peintre.setFont(police);
    peintre.setPen(QColor(0x40, 0x40, 0x40));
    const QRectF zone(gauche, filet + Mm(1.5), droite - gauche, Mm(6));
    peintre.drawText(zone, Qt::AlignLeft | Qt::AlignTop, texte);
    peintre.drawText(zone, Qt::AlignRight | Qt::AlignTop, QStringLiteral("Page %1").arg(numero));
    peintre.restore();
}

}   // namespace

ManuelProduit EcritManuel(const QString &source, const QString &feuilleDeStyle,
                          const QString &titreDocument, const QString &piedDePage,
                          const QString &cheminPdf)
{
    ManuelProduit produit;
    const qsizetype marque = source.indexOf(QLatin1String(MarqueSommaire));
    if (marque < 0) {
        produit.erreur = QStringLiteral("la source n'a pas de marque %1").arg(QLatin1String(MarqueSommaire));
        return produit;
    }
    const QList<Titre> titres = TitresDe(source, feuilleDeStyle);
    if (titres.isEmpty()) {
        produit.erreur = QStringLiteral("la source n'a aucun titre <h1> ou <h2>");
        return produit;
    }

    QPdfWriter pdf(cheminPdf);
    pdf.setResolution(Resolution);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setTitle(titreDocument);
    pdf.setCreator(QStringLiteral("velarcane-manuel"));
    const QSizeF page(pdf.width(), pdf.height());

    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(&pdf);
    doc.setDefaultStyleSheet(feuilleDeStyle);
    doc.setHtml(QString(source).insert(marque, Sommaire(titres)));
    doc.setPageSize(page);
    const double echelle = EchelleDesMarges(&pdf);
    QTextFrameFormat cadre = doc.rootFrame()->frameFormat();
    cadre.setTopMargin(Mm(MargeHaut) / echelle);
    cadre.setBottomMargin(Mm(MargeBas) / echelle);
    cadre.setLeftMargin(Mm(MargeGauche) / echelle);
    cadre.setRightMargin(Mm(MargeDroite) / echelle);
    doc.rootFrame()->setFrameFormat(cadre);

    QTextTable *table = TableDuSommaire(doc);
    if (!table || table->rows() != titres.size()) {
        produit.erreur = QStringLiteral("la table des matières n'est pas la première table du document");
        return produit;
    }

    // The numbers change no line of the contents, so two rounds settle them;
    // the loop stops at the first round that changes nothing.
    Mise mise(doc, page);
    mise.Recompose();
    QList<int> ecrits;
    for (int tour = 0;; ++tour) {
        for (int deplaces = 0; deplaces < 200 && mise.DeplaceUnTitreOrphelin(); ++deplaces) {
        }
        const QList<int> pages = mise.PagesDesTitres();
        if (pages.size() != titres.size()) {
            produit.erreur = QStringLiteral("%1 titres trouvés dans la mise en page au lieu de %2")
                                 .arg(pages.size())
                                 .arg(titres.size());
            return produit;
        }
        if (pages == ecrits)
            break;
        if (tour == 5) {
            produit.erreur = QStringLiteral("les numéros de page de la table des matières ne se stabilisent pas");
            return produit;
        }
        for (int rang = 0; rang < pages.size(); ++rang)
            EcritNumero(table, rang, pages[rang]);
        mise.Recompose();
        ecrits = pages;
    }

    if (!mise.ToutEstCompose()) {
        produit.erreur = QStringLiteral("des paragraphes sont restés hors de la mise en page");
        return produit;
    }

    QPainter peintre;
    if (!peintre.begin(&pdf)) {
        produit.erreur = QStringLiteral("impossible d'écrire %1").arg(cheminPdf);
        return produit;
    }
    const int pages = doc.pageCount();
    for (int numero = 0; numero < pages; ++numero) {
        if (numero > 0)
            pdf.newPage();
        const QRectF vue(0, numero * page.height(), page.width(), page.height());
        peintre.save();
        peintre.translate(0, -vue.top());
        peintre.setClipRect(vue);
        QAbstractTextDocumentLayout::PaintContext contexte;
        contexte.clip = vue;
        contexte.palette.setColor(QPalette::Text, Qt::black);
        doc.documentLayout()->draw(&peintre, contexte);
        peintre.restore();
        if (numero > 0)
            DessinePiedDePage(peintre, page, piedDePage, numero + 1);
    }
    if (!peintre.end()) {
        produit.erreur = QStringLiteral("impossible d'écrire %1").arg(cheminPdf);
        return produit;
    }
    produit.pages = pages;
    produit.titres = int(titres.size());
    return produit;
}
