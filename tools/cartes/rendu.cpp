/*
 * Turns SVG bytes into images and writes images to disk in a single step. RendSvg keeps a
 * CapteurAvertissements alive while the document is parsed and painted. Any qt.svg message, and
 * any warning or critical message, collected in that time turns the result into an error. Ecrit
 * writes through QSaveFile, so the target is replaced only when commit succeeds; EcritBmp24 and
 * EcritPng pick the format. Planche lays already-drawn pictures out in a numbered grid.
 */
#include "rendu.h"

#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

namespace {

// Collects the SVG reader's warnings while one document is read and drawn
// (the tool draws one document at a time).
class CapteurAvertissements {
public:
    CapteurAvertissements()
    {
        // The static pointer lets the plain-function handler reach this object, so only one
        // capture can be current at a time.
        actif = this;
        precedent = qInstallMessageHandler(&Recoit);
    }
    ~CapteurAvertissements()
    {
        // Restoring the saved handler ends the capture exactly at the end of the object's scope.
        qInstallMessageHandler(precedent);
        actif = nullptr;
    }
    QStringList messages;

private:
    static void Recoit(QtMsgType type, const QMessageLogContext &contexte, const QString &texte)
    {
        const bool svg = contexte.category && QByteArray(contexte.category).startsWith("qt.svg");
        const bool grave = type == QtWarningMsg || type == QtCriticalMsg;
        // Messages not captured, such as info or debug output from other categories, are passed on
        // to the handler that was installed before.
        if (actif && (svg || grave))
            actif->messages << texte;
        else if (precedent)
            precedent(type, contexte, texte);
    }
    static inline CapteurAvertissements *actif = nullptr;
    static inline QtMessageHandler precedent = nullptr;
};

bool Ecrit(const QImage &image, const QString &chemin, const char *format, QString *erreur)
{
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly)) {
        *erreur = chemin + QStringLiteral(" : ") + fichier.errorString();
        return false;
    }
    QImageWriter ecrivain(&fichier, format);
    if (!ecrivain.write(image)) {
        *erreur = chemin + QStringLiteral(" : ") + ecrivain.errorString();
        // Cancelling makes sure the temporary file is discarded and the old target is left
        // untouched.
        fichier.cancelWriting();
        return false;
    }
    // Commit replaces the target and can still fail, for example on rename.
    if (!fichier.commit()) {
        *erreur = chemin + QStringLiteral(" : ") + fichier.errorString();
        return false;
    }
    return true;
}

}  // namespace

QImage RendSvg(const QByteArray &svg, QSize taille, QImage::Format format, QString *erreur)
{
    CapteurAvertissements capteur;
    QSvgRenderer lecteur(svg);
    if (!lecteur.isValid()) {
        *erreur = QStringLiteral("SVG illisible");
        if (!capteur.messages.isEmpty())
            *erreur += QStringLiteral(" : ") + capteur.messages.join(QStringLiteral(" ; "));
        return {};
    }
    QImage image(taille, format);
    // Cards drawn as RGB32 get a white ground; icons drawn with alpha stay transparent.
    image.fill(image.hasAlphaChannel() ? Qt::transparent : Qt::white);
    {
        QPainter peintre(&image);
        peintre.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        lecteur.render(&peintre, QRectF(QPointF(0, 0), QSizeF(taille)));
    }
    // A document can parse cleanly and still warn while painting; that also fails.
    if (!capteur.messages.isEmpty()) {
        *erreur = capteur.messages.join(QStringLiteral(" ; "));
        return {};
    }
    return image;
}

bool EcritBmp24(const QImage &image, const QString &chemin, QString *erreur)
{
    // Qt writes 24 bits per pixel for any image without a palette or alpha.
    return Ecrit(image.convertToFormat(QImage::Format_RGB888), chemin, "bmp", erreur);
}

bool EcritPng(const QImage &image, const QString &chemin, QString *erreur)
{
    return Ecrit(image, chemin, "png", erreur);
}

QImage Planche(const QList<QImage> &cartes, QSize taille, int parRangee)
{
    const int marge = qMax(6, taille.width() / 12);
    const int legende = qMax(14, taille.height() / 20);
    // Columns shrink to the number of pictures: with 22 cards of 250 x 502 and parRangee 11, marge
    // is 20 and legende 25, giving 11 columns and 2 rows.
    const int colonnes = qMax(1, qMin(parRangee, int(cartes.size())));
    const int rangees = (int(cartes.size()) + colonnes - 1) / colonnes;
    // With those numbers each cell is 270 x 547 and the sheet is 2990 x 1114 pixels; with no
    // pictures it is a single empty grey cell.
    const QSize case_(taille.width() + marge, taille.height() + legende + marge);
    QImage planche(QSize(colonnes * case_.width() + marge, qMax(1, rangees) * case_.height() + marge),
                   QImage::Format_RGB32);
    planche.fill(QColor(0x5a, 0x5a, 0x5a));
    QPainter peintre(&planche);
    peintre.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QFont police(QStringLiteral("DejaVu Sans"));
    police.setPixelSize(legende - 4);
    peintre.setFont(police);
    peintre.setPen(Qt::white);
    for (int i = 0; i < cartes.size(); ++i) {
        // For i = 12 in that example the picture sits in column 1, row 1, at (290, 567).
        const QPoint coin(marge + (i % colonnes) * case_.width(), marge + (i / colonnes) * case_.height());
        // Each picture is stretched to the exact cell size, whatever its own proportions.
        const QImage image = cartes[i].scaled(taille, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        peintre.drawImage(coin, image);
        // Captions are numbered from 1 and padded to two digits ("01", "10"); a hundredth picture
        // shows "100".
        peintre.drawText(QRect(coin + QPoint(0, taille.height()), QSize(taille.width(), legende)), Qt::AlignCenter,
                         QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')));
    }
    return planche;
}
