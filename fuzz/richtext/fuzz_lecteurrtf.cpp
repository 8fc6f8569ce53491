// Any bytes: the reader returns, the writer's output reads back to the same
// text, and the first pages render without looping.
#include "ecrivainrtf.h"
#include "lecteurrtf.h"
#include "rendupage.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Set before the application is built, so Qt uses its offscreen platform and no display is
    // needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static, so one application is built for the whole run before any input is tried.
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *donnees, std::size_t taille)
{
    const QByteArray octets(reinterpret_cast<const char *>(donnees), static_cast<qsizetype>(taille));
    QTextDocument document;
    // A refused input must leave the document empty; any text left behind aborts.
    if (!LitRtf(octets, document)) {
        if (!document.isEmpty())
            std::abort();
        return 0;
    }
    const QString texte = TexteDocument(document);

    QTextDocument relu;
    if (!LitRtf(EcritRtf(document), relu) || TexteDocument(relu) != texte)
        std::abort();

    if (taille < 4096) {
        QImage page(200, 280, QImage::Format_RGB32);
        page.setDotsPerMeterX(3780);
        page.setDotsPerMeterY(3780);
        QPainter peintre(&page);
        const int longueur = LongueurTexte(document);
        int debut = 0;
        // At most three pages, each starting where the last one ended.
        for (int n = 0; n < 3 && debut < longueur; ++n) {
            const int suivant = RendPage(document, peintre, QRectF(10, 10, 180, 260), debut);
            // A page that does not move the start past debut would loop forever, so it aborts.
            if (suivant <= debut)
                std::abort();
            debut = suivant;
        }
    }
    return 0;
}
