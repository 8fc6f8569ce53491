// The whole small course (introduction and 22 lessons) printed to a PDF file
// through the main window's command, against LibreOffice converting one RTF
// file that holds the same 23 texts.
//   build/bench/print/bench_petitcours
#include "banc.h"
#include "catalogue.h"
#include "clessections.h"
#include "dialogues.h"
#include "impressionpetitcours.h"
#include "lecteursection.h"
#include "plateformelinux.h"
#include "session.h"
#include "tarotcentrale1.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The program folder is the build's, as for the installed program: printing
// re-establishes it from the platform when it ends.
class PlateformeDuBanc : public PlateformeLinux {
public:
    QString DossierExecutable() const override { return DossierProgrammeDuBanc(); }
    QString LigneCommande() const override { return {}; }
};

void PetitCoursEnPdf(benchmark::State &etat)
{
    DefinitPlateforme(std::make_unique<PlateformeDuBanc>());
    PrepareEtatDuBanc();
    QTemporaryDir temp;
    const QString pdf = temp.filePath(QStringLiteral("petit-cours.pdf"));
    qputenv("VELARCANE_IMPRESSION", "pdf:" + pdf.toUtf8());

    TarotCentrale1 fenetre(SessionDuBanc(), {});
    fenetre.setWindowTitle(QStringLiteral("Didizi Orvelia #2.5"));
    fenetre.resize(1280, 900);
    fenetre.show();
    QCoreApplication::processEvents();
    qint16 carte = 5;
    fenetre.SymboliqueCarte(carte);
    BrancheImagesImpression(fenetre);
    for (auto _ : etat)
        ImprimePetitCours(fenetre, SessionDuBanc());
    if (QFileInfo(pdf).size() < 10000)
        etat.SkipWithError("no PDF: VELARCANE_DOSSIER_PROGRAMME must name the program folder");
    etat.counters["pages"] = NombrePagesPdf(pdf);
    if (const QString garde = qEnvironmentVariable("VELARCANE_GARDE_PDF"); !garde.isEmpty())
        QFile::copy(pdf, garde);
}

void LibreOfficeEnPdf(benchmark::State &etat)
{
    // The same 23 texts, one after the other in one RTF document.
    const std::string lecons = QString(DossierProgrammeDuBanc() + QLatin1String(fichiers::kLecons)).toStdString();
    std::string rtf = LitSection(lecons, CleLecon(1, ModeTexte::Introduction), true, false) + "\r\n";
    for (int n = 1; n <= 22; ++n)
        rtf += "\\page\r\n" + LitSection(lecons, CleLecon(n, ModeTexte::Ecran), false, n == 22) + "\r\n";
    MesureLibreOffice(etat, rtf, QStringLiteral("PetitCours"));
}

}  // namespace

BENCHMARK(PetitCoursEnPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(LibreOfficeEnPdf)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    return LanceBancs(argc, argv);
}
