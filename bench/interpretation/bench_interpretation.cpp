// The interpretation of a full cross (all three themes, 49 sections) on the
// real texts of the program folder, from the list of sections to the box
// laid out at the width of a maximised window; and its two halves. And the
// interpretation window opened on one theme, as the spread window opens it.
//   build/bench/interpretation/bench_interpretation --benchmark_repetitions=15 --benchmark_report_aggregates_only=true
#include "banc.h"
#include "boiterichtexte.h"
#include "constructeur.h"
#include "interpretationtirage.h"
#include "lecteursection.h"
#include "session.h"
#include "tarotinterpretation.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

void PrepareTirage()
{
    auto &t = SessionDuBanc().TirageCourant;
    t.NombreDeCartes = SorteTirage::Croix;
    t.Cases = {3, 8, 15, 21, 11};
    t.Theme = ThemeTirage::Tous;
}

// Lays the whole document out, as showing or printing the box would.
double MetEnPage(BoiteRichTexte &boite)
{
    return boite.document()->documentLayout()->documentSize().height();
}

BoiteRichTexte &Boite()
{
    static BoiteRichTexte *boite = [] {
        auto *b = new BoiteRichTexte;
        b->resize(1600, 950);
        b->show();
        QCoreApplication::processEvents();
        return b;
    }();
    return *boite;
}

void InterpretationComplete(benchmark::State &state)
{
    PrepareTirage();
    BoiteRichTexte &boite = Boite();
    for (auto _ : state) {
        ConstruitInterpretation(boite, SessionDuBanc());
        benchmark::DoNotOptimize(MetEnPage(boite));
    }
    state.counters["caracteres"] = boite.LongueurTexte();
}

// The interpretation built from the texts, as the window builds it.
Interpretation Construit()
{
    const Tirage &t = SessionDuBanc().TirageCourant;
    const QString programme = SessionDuBanc().DossierProgramme;
    return InterpreteTirage(t.NombreDeCartes, t.Cases, t.Theme,
                            [&](const std::string &fichier, const std::string &cle, bool entete, bool fermeture) {
                                return LitSection(
                                    QFile::encodeName(programme + QString::fromStdString(fichier)).toStdString(), cle,
                                    entete, fermeture);
                            });
}

void ListeEtEcriture(benchmark::State &state)
{
    PrepareTirage();
    for (auto _ : state)
        benchmark::DoNotOptimize(EcritInterpretation(SessionDuBanc(), Construit().rtf));
    const Tirage &t = SessionDuBanc().TirageCourant;
    state.counters["sections"] =
        static_cast<double>(ListeSectionsDuTirage(t.NombreDeCartes, t.Cases, t.Theme).entrees.size());
}

void ChargementEtMiseEnPage(benchmark::State &state)
{
    PrepareTirage();
    const QByteArray rtf = Construit().rtf;
    BoiteRichTexte &boite = Boite();
    for (auto _ : state) {
        boite.ChargeOctets(rtf);
        benchmark::DoNotOptimize(MetEnPage(boite));
    }
}

void OuvreFenetreInterpretation(benchmark::State &state)
{
    PrepareTirage();
    SessionDuBanc().TirageCourant.Theme = ThemeTirage::Sentiments;
    for (auto _ : state) {
        TarotInterpretation fenetre(SessionDuBanc());
        MontreFenetre(fenetre);
    }
}

}  // namespace

BENCHMARK(OuvreFenetreInterpretation)->Unit(benchmark::kMillisecond);
BENCHMARK(InterpretationComplete)->Unit(benchmark::kMillisecond);
BENCHMARK(ListeEtEcriture)->Unit(benchmark::kMillisecond);
BENCHMARK(ChargementEtMiseEnPage)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    PrepareEtatDuBanc();
    if (!QFile::exists(SessionDuBanc().DossierProgramme + QStringLiteral("Tar04Txt.Rtf"))) {
        std::fprintf(stderr, "No Tar04Txt.Rtf in %s: build the texts first.\n",
                     qPrintable(SessionDuBanc().DossierProgramme));
        return 1;
    }
    return LanceBancs(argc, argv);
}
