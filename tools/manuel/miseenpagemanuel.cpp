#include "miseenpagemanuel.h"

#include "lecteurrtf.h"
#include "rendupage.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include <algorithm>

namespace {

constexpr int Resolution = 300;        // points per inch of the PDF device
constexpr double PixelsParPouce = 96;  // the unit of the layout
constexpr double MargeHaut = 22, MargeBas = 26, MargeGauche = 24, MargeDroite = 22;  // mm
// Pictures are drawn at most this many pixels of the picture per layout
// pixel: sharp on paper, and the file stays small.
constexpr double FinesseImages = 2.5;

double Mm(double mm)
{
    return mm / 25.4 * Resolution;
}

double MmEnPixels(double mm)
{
    return mm / 25.4 * PixelsParPouce;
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
    QString html =
        QStringLiteral("<p class=\"sommaire-titre\" style=\"page-break-before: always\">Table des matières</p>\n"
                       "<table class=\"sommaire\" width=\"100%\" cellspacing=\"0\" cellpadding=\"1\">\n");
    for (const Titre &titre : titres) {
        const QString classe = titre.niveau == 1 ? QStringLiteral("s1") : QStringLiteral("s2");
        html += QStringLiteral("<tr><td class=\"%1\"><p class=\"%1\">%2</p></td>"
                               "<td class=\"%1\" width=\"12%\" align=\"right\"><p class=\"%1n\">00</p></td></tr>\n")
                    .arg(classe, titre.texte.toHtmlEscaped());
    }
    return html + QStringLiteral("</table>\n");
}

// The pictures the source names, read from their folder into the document.
// "principale.png#x,y,l,h" is the part of the picture whose top left corner
// is at (x, y), l by h pixels: a window is shown large enough to be read by
// showing only what the text explains. A picture too fine for its place on
// paper is scaled down first.
QString ChargeImages(QTextDocument &doc, const QString &html, const QString &dossierImages)
{
    static const QRegularExpression image(QStringLiteral("<img\\b[^>]*\\bsrc=\"([^\"]+)\"[^>]*\\bwidth=\"(\\d+)\""));
    static const QRegularExpression recadrage(QStringLiteral("^(.+)#(\\d+),(\\d+),(\\d+),(\\d+)$"));
    for (auto it = image.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString nom = m.captured(1);
        const QRegularExpressionMatch r = recadrage.match(nom);
        const QString fichier = r.hasMatch() ? r.captured(1) : nom;
        QImage img(QDir(dossierImages).filePath(fichier));
        if (img.isNull())
            return QStringLiteral("image %1 introuvable dans %2").arg(fichier, dossierImages);
        if (r.hasMatch()) {
            const QRect partie(r.captured(2).toInt(), r.captured(3).toInt(), r.captured(4).toInt(),
                               r.captured(5).toInt());
            if (partie.isEmpty() || !img.rect().contains(partie))
                return QStringLiteral("%1 : la partie %2 sort de l'image de %3 x %4")
                    .arg(fichier, nom.section(u'#', 1))
                    .arg(img.width())
                    .arg(img.height());
            img = img.copy(partie);
        }
        const int largeurMax = int(m.captured(2).toInt() * FinesseImages);
        if (img.width() > largeurMax)
            img = img.scaledToWidth(largeurMax, Qt::SmoothTransformation);
        doc.addResource(QTextDocument::ImageResource, QUrl(nom), img);
    }
    return {};
}

// The pages of the document: the first character of each.
class Pagination {
public:
    Pagination(QTextDocument &doc, QSizeF corps) : doc_(doc), corps_(corps) {}

    void Calcule()
    {
        debuts_.clear();
        const int longueur = LongueurTexte(doc_);
        int debut = 0;
        do {
            debuts_.append(debut);
            const int suivant = FinDePage(doc_, corps_, debut);
            if (suivant <= debut)
                break;
            debut = suivant;
        } while (debut < longueur);
    }

    const QList<int> &Debuts() const { return debuts_; }

    // Page of a character, from 0.
    int PageDe(int position) const
    {
        const auto it = std::upper_bound(debuts_.cbegin(), debuts_.cend(), position);
        return int(std::max<qsizetype>(it - debuts_.cbegin() - 1, 0));
    }

private:
    QTextDocument &doc_;
    QSizeF corps_;
    QList<int> debuts_;
};

void DefinitSautAvant(QTextDocument &doc, const QTextBlock &bloc, bool saut)
{
    QTextBlockFormat format = bloc.blockFormat();
    format.setPageBreakPolicy(saut ? QTextFormat::PageBreak_AlwaysBefore : QTextFormat::PageBreak_Auto);
    QTextCursor(bloc).setBlockFormat(format);
    Q_UNUSED(doc);
}

// A chapter starts a new page, unless it fits whole in the room left on the
// page where the previous chapter ends, or that page would stay less than a
// quarter full: then it follows there.
void RapprocheLesChapitres(QTextDocument &doc, Pagination &pages, QSizeF corps)
{
    QList<QTextBlock> chapitres;
    for (QTextBlock bloc = doc.begin(); bloc.isValid(); bloc = bloc.next())
        if (bloc.blockFormat().headingLevel() == 1)
            chapitres.append(bloc);
    // The first chapter opens the body, after the table of contents.
    for (qsizetype c = 1; c < chapitres.size(); ++c) {
        const QTextBlock titre = chapitres[c];
        const int fin = c + 1 < chapitres.size() ? chapitres[c + 1].position() - 1 : LongueurTexte(doc) - 1;
        qreal hauteur = 0;
        FinDePage(doc, corps, pages.Debuts().value(pages.PageDe(titre.position() - 1)), &hauteur);
        const bool presqueVide = hauteur < corps.height() / 4;
        DefinitSautAvant(doc, titre, false);
        pages.Calcule();
        const int page = pages.PageDe(titre.position());
        const bool tient = page == pages.PageDe(fin) && page == pages.PageDe(titre.position() - 1);
        if (!tient && !presqueVide) {
            DefinitSautAvant(doc, titre, true);
            pages.Calcule();
        }
    }
}

// A picture and its caption stay on one page, and so does every table but
// the table of contents.
void GardeImagesEtTableaux(QTextDocument &doc, QTextTable *sommaire)
{
    for (QTextFrame *cadre : doc.rootFrame()->childFrames())
        if (auto *table = qobject_cast<QTextTable *>(cadre); table && table != sommaire) {
            QTextTableFormat format = table->format();
            format.setProperty(kProprieteGardeAvecSuivant, true);
            table->setFormat(format);
        }
    for (QTextBlock bloc = doc.begin(); bloc.isValid(); bloc = bloc.next()) {
        const QString texte = bloc.text().trimmed();
        if (texte.size() == 1 && texte[0] == QChar::ObjectReplacementCharacter && bloc.next().isValid()) {
            QTextBlockFormat format = bloc.blockFormat();
            format.setProperty(kProprieteGardeAvecSuivant, true);
            QTextCursor(bloc).setBlockFormat(format);
        }
    }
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

QList<int> PagesDesTitres(QTextDocument &doc, const Pagination &pages)
{
    QList<int> r;
    for (QTextBlock bloc = doc.begin(); bloc.isValid(); bloc = bloc.next())
        if (EstTitre(bloc))
            r.append(pages.PageDe(bloc.position()) + 1);
    return r;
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

}  // namespace

ManuelProduit EcritManuel(const QString &source, const QString &feuilleDeStyle, const QString &titreDocument,
                          const QString &piedDePage, const QString &cheminPdf, const QString &dossierImages)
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

    QTextDocument doc;
    doc.setDefaultStyleSheet(feuilleDeStyle);
    const QString html = QString(source).insert(marque, Sommaire(titres));
    doc.setHtml(html);
    if (const QString erreur = ChargeImages(doc, html, dossierImages); !erreur.isEmpty()) {
        produit.erreur = erreur;
        return produit;
    }
    doc.markContentsDirty(0, doc.characterCount());

    QTextTable *table = TableDuSommaire(doc);
    if (!table || table->rows() != titres.size()) {
        produit.erreur = QStringLiteral("la table des matières n'est pas la première table du document");
        return produit;
    }
    GardeImagesEtTableaux(doc, table);

    // The page, and the body within its margins, in pixels of the layout.
    const QSizeF corps(MmEnPixels(210 - MargeGauche - MargeDroite), MmEnPixels(297 - MargeHaut - MargeBas));
    Pagination pages(doc, corps);
    pages.Calcule();
    RapprocheLesChapitres(doc, pages, corps);

    // The numbers change no line of the contents, so two rounds settle them;
    // the loop stops at the first round that changes nothing.
    QList<int> ecrits;
    for (int tour = 0;; ++tour) {
        const QList<int> numeros = PagesDesTitres(doc, pages);
        if (numeros.size() != titres.size()) {
            produit.erreur = QStringLiteral("%1 titres trouvés dans la mise en page au lieu de %2")
                                 .arg(numeros.size())
                                 .arg(titres.size());
            return produit;
        }
        if (numeros == ecrits)
            break;
        if (tour == 5) {
            produit.erreur = QStringLiteral("les numéros de page de la table des matières ne se stabilisent pas");
            return produit;
        }
        for (int rang = 0; rang < numeros.size(); ++rang)
            EcritNumero(table, rang, numeros[rang]);
        pages.Calcule();
        ecrits = numeros;
    }

    QPdfWriter pdf(cheminPdf);
    pdf.setResolution(Resolution);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setTitle(titreDocument);
    pdf.setCreator(QStringLiteral("velarcane-manuel"));
    const QSizeF page(pdf.width(), pdf.height());
    const QRectF rectangle(Mm(MargeGauche), Mm(MargeHaut), page.width() - Mm(MargeGauche) - Mm(MargeDroite),
                           page.height() - Mm(MargeHaut) - Mm(MargeBas));

    QPainter peintre;
    if (!peintre.begin(&pdf)) {
        produit.erreur = QStringLiteral("impossible d'écrire %1").arg(cheminPdf);
        return produit;
    }
    const QList<int> &debuts = pages.Debuts();
    for (qsizetype numero = 0; numero < debuts.size(); ++numero) {
        if (numero > 0)
            pdf.newPage();
        RendPage(doc, peintre, rectangle, debuts[numero]);
        if (numero > 0)
            DessinePiedDePage(peintre, page, piedDePage, int(numero + 1));
    }
    if (!peintre.end()) {
        produit.erreur = QStringLiteral("impossible d'écrire %1").arg(cheminPdf);
        return produit;
    }
    produit.pages = int(debuts.size());
    produit.titres = int(titres.size());
    return produit;
}
