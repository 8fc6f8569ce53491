// The training's costs against the size of what it has kept, each at sizes
// spanning 100× with Google Benchmark's complexity report:
//   - reading ENTRAINE.FIC of 10,000 to 1,000,000 lines (66 items, the rest
//     lines kept aside);
//   - recording one answer (the item's next date, its line appended to
//     ENTRAINE.LOG) with a log of 1,000 to 100,000 answers;
//   - building a session from the progress file and a log of 1,000 to
//     100,000 answers, on the real texts;
//   - opening the progress window on such a log.
//   QT_QPA_PLATFORM=offscreen build/bench/entrainement/bench_entrainement
#include "banc.h"
#include "frmprogres.h"
#include "questions.h"
#include "registreentraine.h"
#include "seance.h"
#include "session.h"

#include <QCoreApplication>
#include <QFile>

#include <benchmark/benchmark.h>

namespace {

const QDate kDebut(2000, 1, 1);

void Ecrit(const QString &chemin, const QByteArray &octets)
{
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(octets) != octets.size())
        qFatal("cannot write %s", qPrintable(chemin));
}

// `n` answers, about ten a day, nine out of ten right.
QByteArray Registre(int n)
{
    QByteArray r;
    r.reserve(n * 48);
    for (int i = 0; i < n; ++i) {
        LigneRegistre l;
        l.jour = kDebut.addDays(i / 10);
        l.seconde = 36000 + i % 10 * 30;
        l.element = {static_cast<qint16>(i % 22 + 1), kSortes[i / 22 % 3]};
        l.juste = i % 10 != 0;
        l.duree = 3.5;
        r += FormateLigne(l);
    }
    return r;
}

QDate JourApres(int n)
{
    return kDebut.addDays(n / 10 + 1);
}

void LitFichierEntraine(benchmark::State &etat)
{
    const int n = static_cast<int>(etat.range(0));
    Progres p;
    for (qint16 carte = 1; carte <= 22; ++carte)
        for (const Sorte s : kSortes)
            p[{carte, s}] = EtapeDeBoite(carte % 5 + 1, kDebut.addDays(carte));
    QByteArray octets = FormateEntrainement(p);
    const QByteArray aCote = "07;MOTS;3;2026-12-20\r\n";  // an item's second line: kept aside
    octets.reserve(octets.size() + (n - 66) * aCote.size());
    for (int i = 66; i < n; ++i)
        octets += aCote;
    Ecrit(FichierEntrainement(SessionDuBanc().DossierDocuments), octets);
    for (auto _ : etat)
        benchmark::DoNotOptimize(LitEntrainement(FichierEntrainement(SessionDuBanc().DossierDocuments)));
    etat.SetComplexityN(n);
}

void RepondUneFois(benchmark::State &etat)
{
    const int n = static_cast<int>(etat.range(0));
    Ecrit(FichierRegistre(SessionDuBanc().DossierDocuments), Registre(n));
    Ecrit(FichierEntrainement(SessionDuBanc().DossierDocuments), {});
    const ChargementEntrainement c =
        ChargeEntrainement(FichierEntrainement(SessionDuBanc().DossierDocuments),
                           FichierRegistre(SessionDuBanc().DossierDocuments), kRetentionParDefaut);
    Question q;
    q.element = {7, Sorte::MotsCles};
    q.choix = {{7, {}}, {8, {}}, {9, {}}, {10, {}}};
    for (auto _ : etat) {
        Seance s({q}, c.progres, JourApres(n));
        s.Repond(0, 4.2, 40000);
        if (!AjouteAuRegistre(FichierRegistre(SessionDuBanc().DossierDocuments), s.LignesARegistrer()))
            etat.SkipWithError("the log cannot be written");
    }
    etat.SetComplexityN(n);
}

void ConstruitSeance(benchmark::State &etat)
{
    const int n = static_cast<int>(etat.range(0));
    Ecrit(FichierRegistre(SessionDuBanc().DossierDocuments), Registre(n));
    Ecrit(FichierEntrainement(SessionDuBanc().DossierDocuments), {});
    TextesDuProgramme textes(SessionDuBanc().DossierProgramme);
    std::mt19937 hasard(1);
    for (auto _ : etat) {
        const ChargementEntrainement c =
            ChargeEntrainement(FichierEntrainement(SessionDuBanc().DossierDocuments),
                               FichierRegistre(SessionDuBanc().DossierDocuments), kRetentionParDefaut);
        ChoixSeance choix;
        choix.enAvance = true;  // ten questions whatever the log
        benchmark::DoNotOptimize(QuestionsDeSeance(c.progres, JourApres(n), textes, hasard, choix));
    }
    etat.SetComplexityN(n);
}

void OuvreProgres(benchmark::State &etat)
{
    const int n = static_cast<int>(etat.range(0));
    Ecrit(FichierRegistre(SessionDuBanc().DossierDocuments), Registre(n));
    Ecrit(FichierEntrainement(SessionDuBanc().DossierDocuments), {});
    for (auto _ : etat) {
        FrmProgres f(SessionDuBanc());
        QCoreApplication::processEvents();
    }
    etat.SetComplexityN(n);
}

}  // namespace

BENCHMARK(LitFichierEntraine)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(RepondUneFois)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(ConstruitSeance)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(OuvreProgres)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

int main(int argc, char **argv)
{
    PrepareEtatDuBanc();
    return LanceBancs(argc, argv);
}
