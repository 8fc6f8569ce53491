// RTF tables of 80, 800 and 8,000 rows, three columns, as the writer makes
// them: reading them, printing the last page of each (the layout made once,
// as in a print run), whose cost should not depend on the rows before, and
// printing every page of each, whose cost per page should not either.
//   build/bench/richtext/bench_tableaux
#include "banc.h"
#include "lecteurrtf.h"
#include "rendupage.h"

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

QByteArray Tableau(int rangees)
{
    QByteArray r = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\r\n"
                   "\\pard\\f0\\fs20 Avant le tableau.\\par\r\n";
    for (int i = 0; i < rangees; ++i) {
        r += "\\trowd\\trgaph108";
        for (int c = 1; c <= 3; ++c)
            r += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10"
                 "\\cellx" +
                 QByteArray::number(c * 3000);
        r += "\r\n\\pard\\intbl\\ql Tirage " + QByteArray::number(i) +
             "\\cell\\pard\\intbl\\ql L'Imp\\'e9ratrice\\cell\\pard\\intbl\\qj Une d\\'e9cision m\\'fbrie vaut "
             "mieux qu'une h\\'e2te.\\cell\\row\r\n";
    }
    return r + "\\pard Apr\\'e8s le tableau.\\par}\r\n";
}

void LitTableau(benchmark::State &etat)
{
    const QByteArray rtf = Tableau(static_cast<int>(etat.range(0)));
    for (auto _ : etat) {
        QTextDocument document;
        LitRtf(rtf, document);
        benchmark::DoNotOptimize(document.characterCount());
    }
    etat.SetComplexityN(etat.range(0));
}
BENCHMARK(LitTableau)->RangeMultiplier(10)->Range(80, 8000)->Unit(benchmark::kMillisecond)->Complexity();

void DernierePageDuTableau(benchmark::State &etat)
{
    QTextDocument document;
    LitRtf(Tableau(static_cast<int>(etat.range(0))), document);
    QTemporaryDir dossier;
    FeuilleA4 feuille(dossier.filePath(QStringLiteral("tableau.pdf")));
    QPdfWriter &pdf = feuille.pdf;
    QPainter &peintre = feuille.peintre;
    const QRectF &corps = feuille.corps;
    const int longueur = LongueurTexte(document);
    int derniere = 0;
    int pages = 0;
    for (int premier = 0; premier < longueur; ++pages) {
        derniere = premier;
        premier = RendPage(document, peintre, corps, premier);
        pdf.newPage();
    }
    for (auto _ : etat) {
        benchmark::DoNotOptimize(RendPage(document, peintre, corps, derniere));
        pdf.newPage();
    }
    peintre.end();
    etat.counters["pages"] = pages;
    etat.SetComplexityN(etat.range(0));
}
BENCHMARK(DernierePageDuTableau)->RangeMultiplier(10)->Range(80, 8000)->Unit(benchmark::kMillisecond)->Complexity();

// A whole print from a document nothing has laid out: the cost of a page
// ("par_page") stays the same whatever the table's length.
void ImprimeTableau(benchmark::State &etat)
{
    const QByteArray rtf = Tableau(static_cast<int>(etat.range(0)));
    QTemporaryDir dossier;
    int pages = 0;
    for (auto _ : etat) {
        etat.PauseTiming();
        auto document = std::make_unique<QTextDocument>();
        LitRtf(rtf, *document);
        FeuilleA4 feuille(dossier.filePath(QStringLiteral("tableau.pdf")));
        etat.ResumeTiming();
        const int longueur = LongueurTexte(*document);
        pages = 0;
        for (int premier = 0; premier < longueur; ++pages) {
            if (pages > 0)
                feuille.pdf.newPage();
            premier = RendPage(*document, feuille.peintre, feuille.corps, premier);
        }
        feuille.peintre.end();
        etat.PauseTiming();
        document.reset();
        etat.ResumeTiming();
    }
    etat.counters["pages"] = pages;
    etat.counters["par_page"] =
        benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    etat.SetComplexityN(etat.range(0));
}
BENCHMARK(ImprimeTableau)->RangeMultiplier(10)->Range(80, 8000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

int main(int argc, char **argv)
{
    return LanceBancs(argc, argv);
}
