/*
 * Prints the spread on one page. The geometry from CartesPapier and RectangleCartePapier is in
 * twips and becomes printer pixels only when drawn, scaled by e. The order is: document name,
 * EnvoiFile, painter begin, heading, each card with its caption, painter end, then the queue's
 * answer from Remis.
 */
#include "impressiontirage.h"

#include "catalogue.h"
#include "controles.h"
#include "dessintirage.h"
#include "dialogues.h"
#include "systemeimpression.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPrinter>

namespace {

constexpr double kTwipsParPouce = 1440.0;

QFont Police(double points)
{
    QFont police(QStringLiteral("Arial"));
    police.setPointSizeF(points);
    police.setBold(false);
    police.setItalic(false);
    return police;
}

}  // namespace

bool ImprimeLeTirage(QPrinter &imprimante, const Tirage &tirage, const QString &dossierProgramme, QSizeF caseEcran,
                     const QDateTime &moment)
{
    // Set before painting: the queue shows it, and Remis is given it at the end.
    imprimante.setDocName(TitreImpressionTirage(tirage));
    EnvoiFile envoi(imprimante,
                    [](const QString &message) { dialogues().Message(message, Boutons::Ok, Icone::Exclamation); });
    QPainter peintre;
    // Nothing has been drawn when begin fails; the user is told and false is returned.
    if (!peintre.begin(&imprimante)) {
        dialogues().Message(QStringLiteral("L'impression du tirage n'a pas pu commencer : aucune imprimante n'est "
                                           "disponible ou le fichier de sortie ne peut pas être écrit."),
                            Boutons::Ok, Icone::Exclamation);
        return false;
    }
    // Twips to the printer's pixels; the painter's origin is the printable area's.
    const double e = imprimante.resolution() / kTwipsParPouce;
    const QRectF zone = imprimante.pageRect(QPrinter::DevicePixel);
    const PagePapier page{zone.width() / e, zone.height() / e, 0, 0};
    peintre.setPen(Qt::black);

    // The heading line.
    const QFont entete = Police(10);
    peintre.setFont(entete);
    const QLocale langue;
    const QString texte = TexteEntete(tirage.Intitule, langue.toString(moment.date(), QLocale::LongFormat),
                                      langue.toString(moment.time(), QLocale::LongFormat));
    // A long name wraps inside the page rather than push the date and time
    // off its edge.
    const QPointF position = PositionEntete(page);
    // The frame runs from the heading's left edge to the page's right edge and is the full page
    // high.
    const QRectF cadreEntete(position.x() * e, position.y() * e, (page.largeur - position.x()) * e, zone.height());
    peintre.drawText(cadreEntete, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, texte);

    // The cards and their captions.
    const QFont legende = Police(11.5);
    peintre.setFont(legende);
    // Measured on the printer, so widths are in printer pixels and are divided by e to give twips.
    const QFontMetricsF mesure(legende, &imprimante);
    for (const CartePapier &c : CartesPapier(tirage, page)) {
        const QRectF carte = RectangleCartePapier(c.centre, c.centimetres, true, caseEcran);
        if (!c.legende.isEmpty()) {
            const double largeur = mesure.horizontalAdvance(c.legende) / e;
            const double hauteur = mesure.height() / e;
            const double gauche = GaucheLegende(carte, largeur, c.maison);
            // The text line's top is one line height above the card and its baseline an ascent
            // lower, so the caption sits just over the card.
            peintre.drawText(QPointF(gauche * e, (carte.top() - hauteur) * e + mesure.ascent()), c.legende);
        }
        qint16 n = c.carte;
        const QRectF cible(carte.left() * e, carte.top() * e, carte.width() * e, carte.height() * e);
        PeintLaCarte(peintre, cible, c.carte,
                     QPixmap::fromImage(ImageLamePourPapier(FichierImageLame(dossierProgramme, n))));
    }
    // A failure at end, or the printer in its error state, means nothing was printed.
    if (!peintre.end() || imprimante.printerState() == QPrinter::Error) {
        dialogues().Message(QStringLiteral("L'imprimante a signalé une erreur : le tirage n'a pas été imprimé."),
                            Boutons::Ok, Icone::Exclamation);
        return false;
    }
    return envoi.Remis(imprimante.docName());
}
