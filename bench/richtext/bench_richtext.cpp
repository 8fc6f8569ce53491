#include "lecteurrtf.h"
#include "rendupage.h"

#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// About 1 MB in the layout of the program's text files: titles, justified
// paragraphs with accents and italics, lists.
const QByteArray &Rtf1Mo()
{
    static const QByteArray rtf = []() -> QByteArray {
        QByteArray r =
            R"({\rtf1\ansi\ansicpg1252\deff0\deflang1036{\fonttbl{\f0\froman\fcharset0 Times New Roman;}{\f1\fswiss\fcharset0 Arial;}}
{\colortbl ;\red0\green0\blue128;\red128\green0\blue0;\red0\green0\blue0;}
\viewkind4\uc1\pard\lang1036\f1\fs20
)";
        for (int section = 0; r.size() < (1 << 20); ++section) {
            r += "\\pard\\sb240\\sa120\\qc\\cf1\\b\\fs28 Lame " + QByteArray::number(section) +
                 " : l'Imp\\'e9ratrice\\b0\\cf0\\fs20\\par\r\n";
            for (int p = 0; p < 4; ++p)
                r += "\\pard\\sa120\\qj La lame parle d'\\i intelligence active\\i0 , de parole et de projets qui "
                     "prennent forme\\~; elle tient l'\\'e9cu et le sceptre, et son regard va au-del\\'e0 de ce qui "
                     "est d\\'e9j\\'e0 acquis. Une d\\'e9cision m\\'fbrie vaut mieux qu'une h\\'e2te.\\par\r\n";
            r += "\\pard\\fi-240\\li480\\sa60 \\'95\\tab un point de liste\\par\r\n";
        }
        return r + "\\pard\\lang1033\\f1\\par}";
    }();
    return rtf;
}

void LitUnMo(benchmark::State &etat)
{
    const QByteArray &rtf = Rtf1Mo();
    for (auto _ : etat) {
        QTextDocument document;
        LitRtf(rtf, document);
        benchmark::DoNotOptimize(document.characterCount());
    }
    etat.SetBytesProcessed(etat.iterations() * rtf.size());
}
BENCHMARK(LitUnMo)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reference: unrtf --text on the same bytes, as a process.
void UnrtfUnMo(benchmark::State &etat)
{
    const QString unrtf = QStandardPaths::findExecutable(QStringLiteral("unrtf"));
    if (unrtf.isEmpty()) {
        etat.SkipWithError("unrtf absent");
        return;
    }
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("un-mo.rtf"));
    QFile f(chemin);
    f.open(QIODevice::WriteOnly);
    f.write(Rtf1Mo());
    f.close();
    for (auto _ : etat) {
        QProcess p;
        p.start(unrtf, {QStringLiteral("--text"), chemin});
        p.waitForFinished(-1);
        benchmark::DoNotOptimize(p.readAllStandardOutput().size());
    }
    etat.SetBytesProcessed(etat.iterations() * Rtf1Mo().size());
}
BENCHMARK(UnrtfUnMo)->Unit(benchmark::kMillisecond)->UseRealTime();

// One A4 page to a 1200-dpi PDF printer, with the margins of the program's
// prints; the layout is made once for the document, as in a print run.
void RendUnePageA4(benchmark::State &etat)
{
    QTextDocument document;
    LitRtf(Rtf1Mo().left(120000) + "}", document);
    QTemporaryDir dossier;
    QPdfWriter pdf(dossier.filePath(QStringLiteral("pages.pdf")));
    pdf.setResolution(1200);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter peintre(&pdf);
    const double twip = 1200 / 1440.0;
    const QRectF corps(2000 * twip, 2500 * twip, pdf.width() - 3000 * twip, pdf.height() - 3940 * twip);
    const int longueur = LongueurTexte(document);
    int premier = 0;
    int pages = 0;
    for (auto _ : etat) {
        premier = RendPage(document, peintre, corps, premier);
        if (premier >= longueur)
            premier = 0;
        pdf.newPage();
        ++pages;
    }
    peintre.end();
    etat.counters["pages"] = pages;
}
BENCHMARK(RendUnePageA4)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first page of a document, layout of its first pages included.
void PremierePageAvecMiseEnPage(benchmark::State &etat)
{
    QTemporaryDir dossier;
    QPdfWriter pdf(dossier.filePath(QStringLiteral("premiere.pdf")));
    pdf.setResolution(1200);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    QPainter peintre(&pdf);
    const QByteArray rtf = Rtf1Mo().left(60000) + "}";
    const QRectF corps(1667, 2083, 7000, 10500);
    for (auto _ : etat) {
        etat.PauseTiming();
        auto document = std::make_unique<QTextDocument>();
        LitRtf(rtf, *document);
        etat.ResumeTiming();
        benchmark::DoNotOptimize(RendPage(*document, peintre, corps, 0));
        etat.PauseTiming();
        document.reset();
        pdf.newPage();
        etat.ResumeTiming();
    }
}
BENCHMARK(PremierePageAvecMiseEnPage)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
