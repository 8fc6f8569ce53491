/*
 * Gives every benchmark the same setup: PrepareEtatDuBanc fills the one static Session with the
 * program folder and a scratch documents folder. LanceBancs then makes the QApplication before
 * Google Benchmark reads its flags and runs, so benchmarks can build widgets. FeuilleA4 opens a
 * painter on a 1200-dpi A4 PDF and works out the printed body. MesureLibreOffice times soffice
 * conversions and counts the pages of the result with pdfinfo.
 */
#include "banc.h"

#include "catalogue.h"
#include "dialoguesscript.h"
#include "lecteursection.h"
#include "session.h"

#include <QApplication>
#include <QFile>
#include <QPageSize>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>

QString DossierProgrammeDuBanc()
{
    return qEnvironmentVariable("VELARCANE_DOSSIER_PROGRAMME", QStringLiteral(VELARCANE_DOSSIER_PROGRAMME_DEFAUT)) +
           QLatin1Char('/');
}

Session &SessionDuBanc()
{
    static Session session;
    return session;
}

void PrepareEtatDuBanc()
{
    // Static, so the scratch folder and its files last until the process exits.
    static QTemporaryDir brouillon;
    auto &e = SessionDuBanc();
    e.DossierProgramme = DossierProgrammeDuBanc();
    e.DossierDocuments = brouillon.path() + QLatin1Char('/');
    e.DossierTravail = e.DossierDocuments;
    RemplitCatalogueLames();
    DefinitDialogues(std::make_unique<DialoguesScript>());
    DefinitRapporteurFichierAbsent([](const std::string &m) { std::fprintf(stderr, "%s\n", m.c_str()); });
}

FeuilleA4::FeuilleA4(const QString &chemin) : pdf(chemin)
{
    pdf.setResolution(1200);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    peintre.begin(&pdf);
    // A twip is 1/1440 inch, so at 1200 dpi it is 1200/1440 device units; the 2000-twip left
    // margin is about 1667 units.
    const double twip = 1200 / 1440.0;
    // The body loses 3000 twips of width, 2000 of them on the left, and 3940 of height, 2500 of
    // them at the top.
    corps = QRectF(2000 * twip, 2500 * twip, pdf.width() - 3000 * twip, pdf.height() - 3940 * twip);
}

int LanceBancs(int argc, char **argv)
{
    // An explicit platform or a display is left alone; otherwise offscreen lets widgets paint
    // without a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

int NombrePagesPdf(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished();
    // A line such as "Pages:   12" gives 12; when no line starts with "Pages:", the result is 0.
    for (const QString &ligne : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (ligne.startsWith(QLatin1String("Pages:")))
            return ligne.mid(6).trimmed().toInt();
    return 0;
}

void MesureLibreOffice(benchmark::State &etat, const std::string &rtf, const QString &nom)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        etat.SkipWithError("soffice not installed");
        return;
    }
    QTemporaryDir temp;
    const QString source = temp.filePath(nom + QStringLiteral(".rtf"));
    QFile f(source);
    f.open(QIODevice::WriteOnly);
    f.write(rtf.data(), static_cast<qint64>(rtf.size()));
    f.close();
    // soffice gets a fresh profile inside the temporary folder, removed with it.
    const QString profil = QStringLiteral("-env:UserInstallation=file://") + temp.filePath(QStringLiteral("profil"));
    for (auto _ : etat) {
        QProcess p;
        p.start(soffice, {profil, QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                          QStringLiteral("--outdir"), temp.path(), source});
        // Each conversion is waited on for at most ten minutes.
        p.waitForFinished(600000);
    }
    const QString pdf = temp.filePath(nom + QStringLiteral(".pdf"));
    if (!QFile::exists(pdf))
        etat.SkipWithError("LibreOffice wrote no PDF");
    etat.counters["pages"] = NombrePagesPdf(pdf);
}

void MontreFenetre(QWidget &fenetre)
{
    fenetre.setWindowState(Qt::WindowNoState);
    fenetre.resize(1280, 900);
    fenetre.show();
    fenetre.repaint();
    QCoreApplication::processEvents();
}
