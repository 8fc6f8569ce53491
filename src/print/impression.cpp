#include "impression.h"

#include "boiterichtexte.h"
#include "dialogues.h"
#include "geometrieimpression.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QScreen>

namespace {

constexpr double kTwipsParPouce = 1440.0;

ImagesImpression *&images()
{
    static ImagesImpression *i = nullptr;
    return i;
}

// The open print job: a painter on the program's printer, from the first
// page printed to TermineImpression.
struct Travail {
    QPainter peintre;
    bool echec = false;  // the job could not start or the printer failed: print nothing more

    bool Pret()
    {
        if (echec)
            return false;
        if (peintre.isActive())
            return true;
        if (!peintre.begin(&Imprimante())) {
            echec = true;
            dialogues().Message(QStringLiteral("L'impression n'a pas pu commencer : aucune imprimante n'est "
                                               "disponible ou le fichier de sortie ne peut pas être écrit."),
                                Boutons::Ok, Icone::Exclamation);
            return false;
        }
        return true;
    }

    bool NouvellePage()
    {
        if (!Pret())
            return false;
        if (!Imprimante().newPage() || Imprimante().printerState() == QPrinter::Error) {
            Echoue();
            return false;
        }
        return true;
    }

    void Echoue()
    {
        if (echec)
            return;
        echec = true;
        peintre.end();
        dialogues().Message(QStringLiteral("L'imprimante a signalé une erreur : l'impression est interrompue."),
                            Boutons::Ok, Icone::Exclamation);
    }
};

Travail &travail()
{
    static Travail t;
    return t;
}

double EchelleTwips()
{
    return Imprimante().resolution() / kTwipsParPouce;
}

PageImprimante PageEnTwips()
{
    QPrinter &p = Imprimante();
    const double e = EchelleTwips();
    const QRectF papier = p.paperRect(QPrinter::DevicePixel);
    const QRectF page = p.pageRect(QPrinter::DevicePixel);
    PageImprimante r;
    r.largeur = papier.width() / e;
    r.hauteur = papier.height() / e;
    r.largeurImprimable = page.width() / e;
    r.hauteurImprimable = page.height() / e;
    r.decalageX = std::round((page.left() - papier.left()) / e);
    r.decalageY = std::round((page.top() - papier.top()) / e);
    return r;
}

QRectF EnPixels(const QRectF &twips)
{
    const double e = EchelleTwips();
    return QRectF(twips.left() * e, twips.top() * e, twips.width() * e, twips.height() * e);
}

// Size of a picture box on screen, in twips: it takes the size of its picture.
QSizeF TailleControle(const QImage &image)
{
    const QScreen *ecran = QGuiApplication::primaryScreen();
    const double dpi = ecran ? ecran->logicalDotsPerInch() : 96.0;
    return image.deviceIndependentSize() * (kTwipsParPouce / dpi);
}

void ImprimeEntete(QPainter &peintre, const GeometrieEntete &g, const QImage &image, const QString &titre,
                   bool avecNumero, qint16 numeroPage)
{
    QFont police(QStringLiteral("Times New Roman"), 10);
    police.setBold(false);
    police.setUnderline(false);
    peintre.setFont(police);
    peintre.setPen(Qt::black);
    const QFontMetricsF mesure(police, &Imprimante());
    const double e = EchelleTwips();

    double x = g.corps.left();
    if (!g.image.isEmpty()) {
        if (!image.isNull())
            peintre.drawImage(EnPixels(g.image), image);
        x += g.image.width() + mesure.horizontalAdvance(QStringLiteral("XX")) / e;
    }
    const double ligne = g.hautLigne * e + mesure.ascent();
    peintre.drawText(QPointF(x * e, ligne), titre);
    if (avecNumero) {
        const QString numero = QStringLiteral("Page ") + QString::number(numeroPage);
        peintre.drawText(QPointF(g.corps.right() * e - mesure.horizontalAdvance(numero), ligne), numero);
    }
}

}  // namespace

QPrinter &Imprimante()
{
    static QPrinter imprimante(QPrinter::HighResolution);
    return imprimante;
}

void DefinitImagesImpression(ImagesImpression *i)
{
    images() = i;
}

bool ChoisitImprimante()
{
    const QString consigne = qEnvironmentVariable("VELARCANE_IMPRESSION");
    if (consigne.startsWith(QLatin1String("pdf:"))) {
        Imprimante().setOutputFormat(QPrinter::PdfFormat);
        Imprimante().setOutputFileName(consigne.mid(4));
        return true;
    }
    return dialogues().ChoisitImprimante(Imprimante());
}

void ImprimeRTF(qint16 &NumeroPage, const BoiteRichTexte &Boite, int MargeGauche, int MargeHaut, int MargeDroite,
                int MargeBas, const QString &Titre, bool AvecNumero, bool AvecImage)
{
    Travail &t = travail();
    if (!t.Pret())
        return;

    ImagesImpression *sources = images();
    QImage image;
    if (AvecImage && sources) {
        if (const QString agrandie = sources->CheminImageAgrandie(); !agrandie.isEmpty())
            sources->ChargeImageCentrale(agrandie);
        image = sources->ImageCentrale();
    }
    const GeometrieEntete g = CalculeEntete(PageEnTwips(), MargeGauche, MargeHaut, MargeDroite, MargeBas,
                                            !Titre.isEmpty(), AvecImage, TailleControle(image));
    const int longueur = Boite.LongueurTexte();
    int premier = 0;
    for (;;) {
        const int suivant = Boite.RendPage(t.peintre, EnPixels(g.corps), premier);
        if (!Titre.isEmpty()) {
            ++NumeroPage;
            ImprimeEntete(t.peintre, g, image, Titre, AvecNumero, NumeroPage);
        }
        if (suivant >= longueur || suivant <= premier)
            break;
        premier = suivant;
        if (!t.NouvellePage())
            break;
    }
    if (AvecImage && sources)
        sources->ChargeImageCentrale(sources->CheminImageCentrale());
}

void NouvellePageImpression()
{
    travail().NouvellePage();
}

bool TermineImpression()
{
    Travail &t = travail();
    const bool reussi = !t.echec && t.peintre.isActive();
    if (t.peintre.isActive() && !t.peintre.end())
        t.Echoue();
    const bool ok = reussi && !t.echec;
    t.echec = false;
    return ok;
}
