// What the benchmarks share: the program's state pointed at the build's
// program folder, and a run of Google Benchmark inside a QApplication.
#pragma once

#include <QPainter>
#include <QPdfWriter>
#include <QRectF>
#include <QString>

class QWidget;
struct Session;

#include <string>

namespace benchmark {
class State;
}

// The build's program folder ($VELARCANE_DOSSIER_PROGRAMME, else this
// build's), ending with "/".
QString DossierProgrammeDuBanc();

// The session of the run, which PrepareEtatDuBanc prepares.
Session &SessionDuBanc();

// The shared state of a run: the build's program folder, the documents and
// work folders in a scratch folder that lives as long as the run, the card
// catalogue, scripted dialogs, missing files reported on standard error.
void PrepareEtatDuBanc();

// Runs the registered benchmarks inside a QApplication, offscreen when there
// is no screen.
int LanceBancs(int argc, char **argv);

// The number of pages of a PDF file (pdfinfo); 0 when it cannot be read.
int NombrePagesPdf(const QString &pdf);

// LibreOffice converting `rtf`, written as `nom`.rtf, to PDF in each
// iteration, with a profile of its own; the pages as a counter.
void MesureLibreOffice(benchmark::State &etat, const std::string &rtf, const QString &nom);

// Shows a window as the benchmarks measure it: not maximised, 1280 × 900,
// painted, its events handled.
void MontreFenetre(QWidget &fenetre);

// An A4 page of a PDF file at 1200 dpi without margins, its painter, and the
// body of a printed page (the program's print margins).
struct FeuilleA4 {
    explicit FeuilleA4(const QString &chemin);
    QPdfWriter pdf;
    QPainter peintre;
    QRectF corps;
};
