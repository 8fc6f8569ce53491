// A lesson page of the cross-spread course (the "Leçon" tab: 29 sections and
// 12 "\par " lines of Tar04Txt.Rtf), on the real texts of the program folder:
//   - the sections assembled, as written into Temp.RTF;
//   - the whole page turn in the window shown: the scroll bar moves to the
//     next card, the card's picture goes to the enlarged window, Temp.RTF is
//     written and read back into the box, and the window is painted.
//   - the window opened on each of its five tabs, and a change of tab;
//   - "Imprimer tout" of the lessons tab to a PDF file, against LibreOffice
//     converting one RTF file that holds the same texts, in the same run.
//   QT_QPA_PLATFORM=offscreen build/bench/course/bench_cours --benchmark_repetitions=9
//   --benchmark_report_aggregates_only=true
// VELARCANE_BANC_COPIE_PDF=file keeps a copy of the print-all PDF.
#include "assemblage.h"
#include "banc.h"
#include "catalogue.h"
#include "frmbmp.h"
#include "lecteursection.h"
#include "reglescours.h"
#include "session.h"
#include "tarotcours1.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void AssembleLeconCroix(benchmark::State &state)
{
    const QString dossier = DossierProgrammeDuBanc();
    AssembleTexteOnglet(dossier, SorteTirage::Croix, 2, 1, ModeTexte::Ecran);  // warm: the file is held in memory
    int carte = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            AssembleTexteOnglet(dossier, SorteTirage::Croix, 2, carte++ % 22 + 1, ModeTexte::Ecran));
}

void TourneLeconCroix(benchmark::State &state)
{
    SessionDuBanc().TirageCourant.NombreDeCartes = SorteTirage::Croix;
    SessionDuBanc().OngletCours = 2;
    auto *fenetre = new TarotCours1(SessionDuBanc());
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

void OuvreCours(benchmark::State &state)
{
    SessionDuBanc().TirageCourant.NombreDeCartes = SorteTirage::Croix;
    SessionDuBanc().OngletCours = static_cast<qint16>(state.range(0));
    for (auto _ : state) {
        TarotCours1 fenetre(SessionDuBanc());
        MontreFenetre(fenetre);
    }
}

void ChangeOnglet(benchmark::State &state)
{
    SessionDuBanc().TirageCourant.NombreDeCartes = SorteTirage::Croix;
    SessionDuBanc().OngletCours = 0;
    TarotCours1 fenetre(SessionDuBanc());
    MontreFenetre(fenetre);
    int onglet = 0;
    for (auto _ : state) {
        onglet = (onglet + 1) % 5;
        fenetre.SSTab1->setCurrentIndex(onglet);
        fenetre.repaint();
        QCoreApplication::processEvents();
    }
}

void ImprimeToutLecons(benchmark::State &state)
{
    QTemporaryDir temp;
    const QString pdf = temp.filePath(QStringLiteral("lecons.pdf"));
    qputenv("VELARCANE_IMPRESSION", "pdf:" + pdf.toUtf8());
    SessionDuBanc().TirageCourant.NombreDeCartes = SorteTirage::Croix;
    SessionDuBanc().OngletCours = 2;
    TarotCours1 fenetre(SessionDuBanc());
    MontreFenetre(fenetre);
    for (auto _ : state)
        fenetre.ImprimeTout();
    qunsetenv("VELARCANE_IMPRESSION");
    if (QFileInfo(pdf).size() < 10000)
        state.SkipWithError("no PDF: VELARCANE_DOSSIER_PROGRAMME must name the program folder");
    state.counters["pages"] = NombrePagesPdf(pdf);
    // Kept for comparing the printed pages of two builds.
    if (const QString copie = qEnvironmentVariable("VELARCANE_BANC_COPIE_PDF"); !copie.isEmpty()) {
        QFile::remove(copie);
        QFile::copy(pdf, copie);
    }
}

// The same documents, one after the other in one RTF file, each on a new
// page, converted by LibreOffice.
void LibreOfficeLecons(benchmark::State &state)
{
    const QString dossier = DossierProgrammeDuBanc();
    std::string rtf;
    int position = 1;
    const auto plan = PlanImprimeTout(SorteTirage::Croix, 2);
    for (std::size_t i = 0; i < plan.size(); ++i) {
        if (plan[i].position > 0)
            position = plan[i].position;
        std::string texte = AssembleTexteOnglet(dossier, SorteTirage::Croix, 2, position, plan[i].modeTexte).octets;
        // One document: the first keeps its header, the last its closing.
        if (i > 0) {
            const auto debut = texte.find("\\pard");
            texte = "\\page\r\n" + (debut == std::string::npos ? texte : texte.substr(debut));
        }
        if (i + 1 < plan.size() && texte.size() > 1 && texte.ends_with("}\r\n"))
            texte.resize(texte.size() - 3);
        rtf += texte;
    }
    rtf += "}\r\n";
    MesureLibreOffice(state, rtf, QStringLiteral("Lecons"));
}

}  // namespace

BENCHMARK(OuvreCours)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(ChangeOnglet)->Unit(benchmark::kMillisecond);
BENCHMARK(ImprimeToutLecons)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(LibreOfficeLecons)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(AssembleLeconCroix)->Unit(benchmark::kMillisecond);
BENCHMARK(TourneLeconCroix)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    PrepareEtatDuBanc();
    return LanceBancs(argc, argv);
}
