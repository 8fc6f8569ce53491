#include "banc.h"

#include "catalogue.h"
#include "dialogues.h"
#include "etat.h"
#include "lecteursection.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

QString DossierProgrammeDuBanc()
{
    return qEnvironmentVariable("VELARCANE_DOSSIER_PROGRAMME", QStringLiteral(VELARCANE_DOSSIER_PROGRAMME_DEFAUT)) +
           QLatin1Char('/');
}

void PrepareEtatDuBanc()
{
    static QTemporaryDir brouillon;
    auto &e = Etat();
    e.DossierProgramme = DossierProgrammeDuBanc();
    e.DossierDocuments = brouillon.path() + QLatin1Char('/');
    e.DossierTravail = e.DossierDocuments;
    RemplitCatalogueLames();
    DefinitDialogues(std::make_unique<DialoguesScript>());
    DefinitRapporteurFichierAbsent([](const std::string &m) { std::fprintf(stderr, "%s\n", m.c_str()); });
}

int LanceBancs(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
