// SymboliqueCarte on the shipped lessons: section read, Temp.RTF written,
// loaded into the text box and laid out. And the same on a damaged lessons
// file of 50 MB whose fifth lesson runs on for all of it, read anew each
// time, as at the first display after start:
//   build/bench/browser/bench_symbolique --benchmark_counters_tabular=true
#include "banc.h"
#include "boiterichtexte.h"
#include "catalogue.h"
#include "dialogues.h"
#include "lecteursection.h"
#include "session.h"
#include "tarotcentrale1.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <sys/resource.h>

namespace {

void SymboliqueCarte(benchmark::State &etat)
{
    PrepareEtatDuBanc();
    TarotCentrale1 fenetre(SessionDuBanc(), {});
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

// A program folder whose lessons file is the shipped one with 50 MB of
// text lines inserted after the key of lesson 5.
QString DossierLeconGeante(const QTemporaryDir &temp)
{
    const QString source = DossierProgrammeDuBanc();
    const QString dossier = temp.path() + QLatin1Char('/');
    QFile::link(source + QStringLiteral("BMP"), dossier + QStringLiteral("BMP"));
    QFile f(source + QStringLiteral("TarLecon.RTF"));
    f.open(QIODevice::ReadOnly);
    const QByteArray lecons = f.readAll();
    const qsizetype cle = lecons.indexOf("_LECON 05\\par");
    const qsizetype apres = lecons.indexOf('\n', cle) + 1;
    std::ofstream sortie(QFile::encodeName(dossier + QStringLiteral("TarLecon.RTF")).toStdString(), std::ios::binary);
    sortie.write(lecons.constData(), apres);
    const std::string ligne =
        "Une ligne de texte venue d'un fichier \\b \\'e9tranger\\b0  qui n'a pas de cl\\'e9 de section, "
        "r\\'e9p\\'e9t\\'e9e jusqu'\\'e0 faire cinquante m\\'e9gaoctets.\\par\r\n";
    for (std::size_t n = 0; n < (50u << 20) / ligne.size(); ++n)
        sortie << ligne;
    sortie.write(lecons.constData() + apres, lecons.size() - apres);
    return dossier;
}

void LeconGeante(benchmark::State &etat)
{
    PrepareEtatDuBanc();
    QTemporaryDir temp;
    SessionDuBanc().DossierProgramme = DossierLeconGeante(temp);
    TarotCentrale1 fenetre(SessionDuBanc(), {});
    fenetre.resize(1280, 900);
    fenetre.show();
    QCoreApplication::processEvents();
    for (auto _ : etat) {
        OublieFichiersSections();
        qint16 c = 5;
        fenetre.SymboliqueCarte(c);
        benchmark::DoNotOptimize(fenetre.TxtCentrale->document()->documentLayout()->documentSize());
        QCoreApplication::processEvents();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    etat.counters["Mo_max"] = static_cast<double>(usage.ru_maxrss) / 1024;
    etat.counters["caracteres"] = fenetre.TxtCentrale->document()->characterCount();
    SessionDuBanc().DossierProgramme = DossierProgrammeDuBanc();
}
BENCHMARK(LeconGeante)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char **argv)
{
    return LanceBancs(argc, argv);
}
