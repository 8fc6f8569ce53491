#include "banc.h"
#include "lecteurrtf.h"
#include "rendupage.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <memory>

#include <sys/resource.h>

namespace {

// About `taille` bytes in the layout of the program's text files: titles,
// justified paragraphs with accents and italics, lists.
QByteArray RtfDeTaille(qsizetype taille)
{
    QByteArray r =
        R"({\rtf1\ansi\ansicpg1252\deff0\deflang1036{\fonttbl{\f0\froman\fcharset0 Times New Roman;}{\f1\fswiss\fcharset0 Arial;}}
{\colortbl ;\red0\green0\blue128;\red128\green0\blue0;\red0\green0\blue0;}
\viewkind4\uc1\pard\lang1036\f1\fs20
)";
    for (int section = 0; r.size() < taille; ++section) {
        r += "\\pard\\sb240\\sa120\\qc\\cf1\\b\\fs28 Lame " + QByteArray::number(section) +
             " : l'Imp\\'e9ratrice\\b0\\cf0\\fs20\\par\r\n";
        for (int p = 0; p < 4; ++p)
            r += "\\pard\\sa120\\qj La lame parle d'\\i intelligence active\\i0 , de parole et de projets qui "
                 "prennent forme\\~; elle tient l'\\'e9cu et le sceptre, et son regard va au-del\\'e0 de ce qui "
                 "est d\\'e9j\\'e0 acquis. Une d\\'e9cision m\\'fbrie vaut mieux qu'une h\\'e2te.\\par\r\n";
        r += "\\pard\\fi-240\\li480\\sa60 \\'95\\tab un point de liste\\par\r\n";
    }
    return r + "\\pard\\lang1033\\f1\\par}";
}

const QByteArray &Rtf1Mo()
{
    static const QByteArray rtf = RtfDeTaille(1 << 20);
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
    FeuilleA4 feuille(dossier.filePath(QStringLiteral("pages.pdf")));
    QPdfWriter &pdf = feuille.pdf;
    QPainter &peintre = feuille.peintre;
    const QRectF &corps = feuille.corps;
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

// The most memory the process has held so far, in MB.
double PicMemoireMo()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return static_cast<double>(r.ru_maxrss) / 1024;
}

// The body of an A4 page at 1200 dpi with the margins of the program's prints.
// The first page of a print of a document of 100 kB, 1 MB and 10 MB that
// nothing has laid out yet, as a print of texts read one after the other
// meets it. Run alone for the memory figure: the peak is the process's.
void PremierePage(benchmark::State &etat)
{
    const QByteArray rtf = RtfDeTaille(etat.range(0) << 10);
    QTemporaryDir dossier;
    FeuilleA4 feuille(dossier.filePath(QStringLiteral("premiere.pdf")));
    QPdfWriter &pdf = feuille.pdf;
    QPainter &peintre = feuille.peintre;
    const QRectF &corps = feuille.corps;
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
    peintre.end();
    etat.SetComplexityN(rtf.size());
    etat.counters["pic_Mo"] = PicMemoireMo();
}
BENCHMARK(PremierePage)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Complexity();

// Every page of the 1 MB document, from a document nothing has laid out.
void ImpressionComplete(benchmark::State &etat)
{
    QTemporaryDir dossier;
    int pages = 0;
    for (auto _ : etat) {
        etat.PauseTiming();
        auto document = std::make_unique<QTextDocument>();
        LitRtf(Rtf1Mo(), *document);
        FeuilleA4 feuille(dossier.filePath(QStringLiteral("complete.pdf")));
        QPdfWriter &pdf = feuille.pdf;
        QPainter &peintre = feuille.peintre;
        const QRectF &corps = feuille.corps;
        etat.ResumeTiming();
        const int longueur = LongueurTexte(*document);
        pages = 0;
        for (int premier = 0; premier < longueur; ++pages) {
            if (pages > 0)
                pdf.newPage();
            premier = RendPage(*document, peintre, corps, premier);
        }
        peintre.end();
        etat.PauseTiming();
        document.reset();
        etat.ResumeTiming();
    }
    etat.counters["pages"] = pages;
}
BENCHMARK(ImpressionComplete)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

int main(int argc, char **argv)
{
    return LanceBancs(argc, argv);
}
