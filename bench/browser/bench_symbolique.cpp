// SymboliqueCarte on the shipped lessons: section read, Temp.RTF written,
// loaded into the text box and laid out.
#include "banc.h"
#include "catalogue.h"
#include "dialogues.h"
#include "etat.h"
#include "tarotcentrale1.h"
#include "boiterichtexte.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

void SymboliqueCarte(benchmark::State &etat)
{
    PrepareEtatDuBanc();
    TarotCentrale1 fenetre;
    fenetre.resize(1280, 900);
    // On screen, so that the text box wraps its text at its real width.
    fenetre.show();
    QCoreApplication::processEvents();
    qint16 carte = 1;
    for (auto _ : etat) {
        qint16 c = carte;
        fenetre.SymboliqueCarte(c);
        // The box lays its text out lazily: ask for the whole layout.
        benchmark::DoNotOptimize(fenetre.TxtCentrale->document()->documentLayout()->documentSize());
        carte = static_cast<qint16>(carte % 22 + 1);
    }
    if (fenetre.TxtCentrale->toPlainText().size() < 200)
        etat.SkipWithError("lessons not found: VELARCANE_DOSSIER_PROGRAMME must name the program folder");
}
BENCHMARK(SymboliqueCarte)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char **argv)
{
    return LanceBancs(argc, argv);
}
