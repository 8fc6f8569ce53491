// A lesson page of the cross-spread course (the "Leçon" tab: 29 sections and
// 12 "\par " lines of Tar04Txt.Rtf), on the real texts of the program folder:
//   - the sections assembled, as written into Temp.RTF;
//   - the whole page turn in the window shown: the scroll bar moves to the
//     next card, the card's picture goes to the enlarged window, Temp.RTF is
//     written and read back into the box, and the window is painted.
//   QT_QPA_PLATFORM=offscreen build/bench/course/bench_cours --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
#include "banc.h"
#include "assemblage.h"
#include "catalogue.h"
#include "etat.h"
#include "frmbmp.h"
#include "lecteursection.h"
#include "tarotcours1.h"

#include <QApplication>
#include <QDir>
#include <QScrollBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void AssembleLeconCroix(benchmark::State &state)
{
    const QString dossier = DossierProgrammeDuBanc();
    AssembleTexteOnglet(dossier, 4, 2, 1, 1);  // warm: the file is held in memory
    int carte = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(AssembleTexteOnglet(dossier, 4, 2, carte++ % 22 + 1, 1));
}

void TourneLeconCroix(benchmark::State &state)
{
    TirageCourant().NombreDeCartes = 4;
    Etat().OngletCours = 2;
    auto *fenetre = new TarotCours1;
    fenetre->setWindowState(Qt::WindowNoState);
    fenetre->resize(1280, 900);
    fenetre->show();
    QCoreApplication::processEvents();
    QScrollBar *defilement = fenetre->HScroll1[2];
    int carte = 1;
    for (auto _ : state) {
        carte = carte % 22 + 1;
        defilement->setValue(carte);
        fenetre->repaint();
        QCoreApplication::processEvents();
    }
    delete fenetre;
}

}  // namespace

BENCHMARK(AssembleLeconCroix)->Unit(benchmark::kMillisecond);
BENCHMARK(TourneLeconCroix)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    PrepareEtatDuBanc();
    return LanceBancs(argc, argv);
}
