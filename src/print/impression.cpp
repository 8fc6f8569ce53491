/*
 * Drives a print job on a paged device and prints rich-text documents through it.
 * TravailImpression opens its painter on first need, moves to new pages and records the first
 * failure, telling the user once. ImprimeDocument computes the page geometry with CalculeEntete,
 * renders the body page by page through RendPage and draws the header line over each page.
 * Geometry is worked out in twips and turned into device pixels by the device's logical
 * resolution.
 */
#include "impression.h"

#include "geometrieimpression.h"
#include "rendupage.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QScreen>
#include <QTextDocument>

#include <cmath>

namespace {

// A twip is a twentieth of a point: 1440 per inch.
constexpr double kTwipsParPouce = 1440.0;

// The picture source set by DefinitImagesImpression; while it is null, printed headers carry no
// picture.
ImagesImpression *&images()
{
    static ImagesImpression *i = nullptr;
    return i;
}

// Device pixels per twip: at 1200 dpi, 1200/1440 ≈ 0.833, so 1440 twips give 1200 pixels.
double EchelleTwips(const QPagedPaintDevice &p)
{
    return p.logicalDpiX() / kTwipsParPouce;
}

// Both rectangles are measured at the device's logical resolution and divided by the scale; the
// offsets are rounded to whole twips.
PageImprimante PageEnTwips(const QPagedPaintDevice &p)
{
    const double e = EchelleTwips(p);
    const QPageLayout mise = p.pageLayout();
    const QRectF papier = mise.fullRectPixels(p.logicalDpiX());
    const QRectF page = mise.paintRectPixels(p.logicalDpiX());
    PageImprimante r;
    r.largeur = papier.width() / e;
    r.hauteur = papier.height() / e;
    r.largeurImprimable = page.width() / e;
    r.hauteurImprimable = page.height() / e;
    r.decalageX = std::round((page.left() - papier.left()) / e);
    r.decalageY = std::round((page.top() - papier.top()) / e);
    return r;
}

QRectF EnPixels(const QRectF &twips, double e)
{
    return QRectF(twips.left() * e, twips.top() * e, twips.width() * e, twips.height() * e);
}

// Size of a picture box on screen, in twips: it takes the size of its picture.
QSizeF TailleControle(const QImage &image)
{
    const QScreen *ecran = QGuiApplication::primaryScreen();
    // Without a screen, 96 dpi is assumed.
    const double dpi = ecran ? ecran->logicalDotsPerInch() : 96.0;
    // At 96 dpi each pixel is 15 twips, so a picture 200 pixels wide gives a 3000-twip control, of
    // which the header draws half.
    return image.deviceIndependentSize() * (kTwipsParPouce / dpi);
}

void ImprimeEntete(QPainter &peintre, QPagedPaintDevice &peripherique, const GeometrieEntete &g, const QImage &image,
                   const QString &titre, bool avecNumero, qint16 numeroPage)
{
    QFont police(QStringLiteral("Times New Roman"), 10);
    police.setBold(false);
    police.setUnderline(false);
    peintre.setFont(police);
    peintre.setPen(Qt::black);
    // Measured against the device, so widths and ascent come out in device pixels, not twips.
    const QFontMetricsF mesure(police, &peripherique);
    const double e = EchelleTwips(peripherique);

    double x = g.corps.left();
    if (!g.image.isEmpty()) {
        if (!image.isNull())
            peintre.drawImage(EnPixels(g.image, e), image);
        // The title starts past the picture plus the width of "XX", brought back from pixels to
        // twips.
        x += g.image.width() + mesure.horizontalAdvance(QStringLiteral("XX")) / e;
    }
    // The baseline sits one ascent below the header line's top, so the title's top touches that
    // line.
    const double ligne = g.hautLigne * e + mesure.ascent();
    peintre.drawText(QPointF(x * e, ligne), titre);
    if (avecNumero) {
        const QString numero = QStringLiteral("Page ") + QString::number(numeroPage);
        // The page number ends on the body's right edge.
        peintre.drawText(QPointF(g.corps.right() * e - mesure.horizontalAdvance(numero), ligne), numero);
    }
}

}  // namespace

void DefinitImagesImpression(ImagesImpression *i)
{
    images() = i;
}

TravailImpression::TravailImpression(QPagedPaintDevice &peripherique, Signale signale)
    : peripherique_(peripherique), signale_(std::move(signale))
{
}

TravailImpression::~TravailImpression()
{
    // A job dropped without Termine is still ended; its result is discarded.
    if (!termine_)
        static_cast<void>(Termine());
}

bool TravailImpression::Pret()
{
    if (echec_)
        return false;
    if (peintre_.isActive())
        return true;
    // The painter starts on first use, so creating a job opens nothing on the device.
    if (!peintre_.begin(&peripherique_)) {
        echec_ = true;
        signale_(QStringLiteral("L'impression n'a pas pu commencer : aucune imprimante n'est "
                                "disponible ou le fichier de sortie ne peut pas être écrit."));
        return false;
    }
    return true;
}

void TravailImpression::NouvellePage()
{
    if (!Pret())
        return;
    // A refused new page or a device error after it ends the job.
    if (!peripherique_.newPage() || EnErreur())
        Echoue();
}

void TravailImpression::Echoue()
{
    if (echec_)
        return;
    echec_ = true;
    // echec_ is set first, so Pret refuses any later use of the ended painter.
    peintre_.end();
    signale_(QStringLiteral("L'imprimante a signalé une erreur : l'impression est interrompue."));
}

bool TravailImpression::Termine()
{
    termine_ = true;
    // Judged before ending: a job whose painter never started counts as failed even though nothing
    // reported an error.
    const bool reussi = !echec_ && peintre_.isActive();
    if (peintre_.isActive() && !peintre_.end())
        Echoue();
    // A refusal further on has been told already: no second message.
    if (reussi && !echec_ && !Remis())
        echec_ = true;
    return reussi && !echec_;
}

void ImprimeDocument(TravailImpression &Travail, qint16 &NumeroPage, const QTextDocument &Document,
                     const OptionsImpression &options)
{
    if (!Travail.Pret())
        return;

    ImagesImpression *sources = images();
    QImage image;
    // The enlarged window's picture, when there is one, is loaded into the central picture for
    // this document; the central picture's own path is reloaded at the end.
    if (options.avecImage && sources) {
        if (const QString agrandie = sources->CheminImageAgrandie(); !agrandie.isEmpty())
            sources->ChargeImageCentrale(agrandie);
        image = sources->ImageCentrale();
    }
    QPagedPaintDevice &peripherique = Travail.peripherique_;
    const double e = EchelleTwips(peripherique);
    const GeometrieEntete g =
        CalculeEntete(PageEnTwips(peripherique), options.margeGauche, options.margeHaut, options.margeDroite,
                      options.margeBas, !options.titre.isEmpty(), options.avecImage, TailleControle(image));
    const int longueur = LongueurTexte(Document);
    int premier = 0;
    for (;;) {
        const int suivant = RendPage(Document, Travail.peintre_, EnPixels(g.corps, e), premier);
        if (!options.titre.isEmpty()) {
            // The counter rises only on pages with a header, so untitled documents leave it
            // unchanged.
            ++NumeroPage;
            ImprimeEntete(Travail.peintre_, peripherique, g, image, options.titre, options.avecNumero, NumeroPage);
        }
        // The loop ends at the document's end or when RendPage makes no progress, which would
        // otherwise print the same page forever.
        if (suivant >= longueur || suivant <= premier)
            break;
        premier = suivant;
        // A new page is opened only between pages, never after the last, leaving the job on its
        // last page for the caller.
        Travail.NouvellePage();
        if (Travail.echec_)
            break;
    }
    if (options.avecImage && sources)
        sources->ChargeImageCentrale(sources->CheminImageCentrale());
}
