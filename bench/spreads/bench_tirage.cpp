// The spread window and the file window on the real card pictures:
//   - the spread window opened on a new cross and painted;
//   - the fourth card of a cross laid (synthesis card computed and shown,
//     buttons made active, window painted);
//   - the file window opened on a TIRAGE.FIC of 10,000 records, and on
//     2, 20 and 200 MB of random bytes given as TIRAGE.FIC (time, and the
//     memory the window holds beyond the file's size);
//   - a record saved into that file (Ok in save mode) and one deleted.
#include "banc.h"
#include "dialoguesscript.h"
#include "fichetirage.h"
#include "fichiertirage.h"
#include "session.h"
#include "tarotouvrefichier.h"
#include "tarottirage.h"
#include "texte1252.h"

#include <QApplication>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <unistd.h>

namespace {

constexpr int kFiches = 10000;

void Peint(QWidget &fenetre)
{
    fenetre.repaint();
    QCoreApplication::processEvents();
}

void OuvreFenetreTirage(benchmark::State &etat)
{
    SessionDuBanc().TirageCourant = Tirage{};
    SessionDuBanc().TirageCourant.NombreDeCartes = SorteTirage::Croix;
    for (auto _ : etat) {
        TarotTirage fenetre(ContexteTirage{SessionDuBanc(), {}, {}});
        MontreFenetre(fenetre);
    }
}

void QuatriemeCarte(benchmark::State &etat)
{
    SessionDuBanc().TirageCourant = Tirage{};
    SessionDuBanc().TirageCourant.NombreDeCartes = SorteTirage::Croix;
    TarotTirage fenetre(ContexteTirage{SessionDuBanc(), {}, {}});
    MontreFenetre(fenetre);
    for (auto _ : etat) {
        etat.PauseTiming();
        fenetre.Table().NouveauTirage();
        for (int place = 1; place <= 3; ++place)
            fenetre.ChoisitLaCarte(place);
        Peint(fenetre);
        etat.ResumeTiming();
        fenetre.ChoisitLaCarte(4);
        Peint(fenetre);
    }
    if (!fenetre.Table().Complet())
        etat.SkipWithError("the cross is not complete after four cards");
}

// TIRAGE.FIC of the documents folder with `n` records.
void PrepareFichier(int n)
{
    QByteArray octets;
    octets.reserve(n * kLongueurFiche);
    for (int i = 0; i < n; ++i)
        octets += VersWindows1252(ConstruitFiche(QStringLiteral("Tirage n° %1 – été").arg(i),
                                                 {1, 7, static_cast<qint16>(i % 22 + 1), 21}, 4));
    QFile f(FichierTirage(SessionDuBanc().DossierDocuments));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(octets);
}

void OuvreFenetreFichier(benchmark::State &etat)
{
    PrepareFichier(kFiches);
    SessionDuBanc().Echange = EchangeFichier{};
    for (auto _ : etat) {
        TarotOuvreFichier fenetre(SessionDuBanc(), {});
        fenetre.show();
        Peint(fenetre);
        if (fenetre.List1->count() != kFiches)
            etat.SkipWithError("the list does not hold every record");
    }
}

// The memory the process holds now, in bytes (resident set).
double MemoireResidente()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> champs = statm.readAll().split(' ');
    return champs.size() > 1 ? champs[1].toDouble() * static_cast<double>(::sysconf(_SC_PAGESIZE)) : 0;
}

void OuvreFenetreFichierAleatoire(benchmark::State &etat)
{
    const qsizetype taille = etat.range(0) * 1024 * 1024;
    {
        QByteArray octets(taille, Qt::Uninitialized);
        std::mt19937_64 hasard(taille);
        auto *mots = reinterpret_cast<std::uint64_t *>(octets.data());
        for (qsizetype i = 0; i < taille / 8; ++i)
            mots[i] = hasard();
        QFile f(FichierTirage(SessionDuBanc().DossierDocuments));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(octets);
    }
    SessionDuBanc().Echange = EchangeFichier{};
    double surplus = 0;
    for (auto _ : etat) {
        const double avant = MemoireResidente();
        TarotOuvreFichier fenetre(SessionDuBanc(), {});
        fenetre.show();
        Peint(fenetre);
        surplus = MemoireResidente() - avant;
        if (fenetre.List1->count() != taille / kLongueurFiche)
            etat.SkipWithError("the list does not hold every record");
    }
    QFile::remove(FichierTirage(SessionDuBanc().DossierDocuments));
    etat.SetComplexityN(taille);
    // What the open window holds, as a multiple of the file's size.
    etat.counters["memoire/fichier"] = surplus / static_cast<double>(taille);
}

void EnregistreFiche(benchmark::State &etat)
{
    PrepareFichier(kFiches);
    SessionDuBanc().Echange = EchangeFichier{};
    SessionDuBanc().Echange.ModeEnregistrement = true;
    SessionDuBanc().Echange.FicheAEnregistrer = ConstruitFiche(QStringLiteral("Nouveau"), {3, 8, 15, 21}, 4);
    for (auto _ : etat) {
        etat.PauseTiming();
        auto *fenetre = new TarotOuvreFichier(SessionDuBanc(), {});
        fenetre->show();
        Peint(*fenetre);
        etat.ResumeTiming();
        fenetre->Ok();
        QCoreApplication::processEvents();
        etat.PauseTiming();
        delete fenetre;
        etat.ResumeTiming();
    }
    SessionDuBanc().Echange = EchangeFichier{};
    etat.counters["fiches"] =
        static_cast<double>(LitFichesTirage(FichierTirage(SessionDuBanc().DossierDocuments)).size());
}

void SupprimeFiche(benchmark::State &etat)
{
    PrepareFichier(kFiches);
    SessionDuBanc().Echange = EchangeFichier{};
    auto *script = static_cast<DialoguesScript *>(&dialogues());
    TarotOuvreFichier fenetre(SessionDuBanc(), {});
    fenetre.show();
    Peint(fenetre);
    for (auto _ : etat) {
        etat.PauseTiming();
        // The file keeps its size: one record in, one out.
        if (!AjouteFicheTirage(FichierTirage(SessionDuBanc().DossierDocuments), FicheExemple())) {
            etat.SkipWithError("the record could not be added back");
            break;
        }
        fenetre.RemplitLaListe();
        fenetre.List1->setCurrentRow(0);
        script->reponses.push_back(Reponse::Oui);
        etat.ResumeTiming();
        fenetre.Supprimer();
        Peint(fenetre);
    }
    if (fenetre.List1->count() != kFiches)
        etat.SkipWithError("the deletion did not keep the other records");
}

}  // namespace

BENCHMARK(OuvreFenetreTirage)->Unit(benchmark::kMillisecond);
BENCHMARK(QuatriemeCarte)->Unit(benchmark::kMillisecond);
BENCHMARK(OuvreFenetreFichier)->Unit(benchmark::kMillisecond);
BENCHMARK(OuvreFenetreFichierAleatoire)
    ->RangeMultiplier(10)
    ->Range(2, 200)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Complexity(benchmark::oN);
BENCHMARK(EnregistreFiche)->Unit(benchmark::kMillisecond);
BENCHMARK(SupprimeFiche)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    PrepareEtatDuBanc();
    return LanceBancs(argc, argv);
}
