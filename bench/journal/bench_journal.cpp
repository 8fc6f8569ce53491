// The journal with 10,000 entries spread over 400 days, on the real card
// pictures:
//   - the records of a TIRAGE.FIC of 10,000 records taken in (first opening);
//   - a search by a word typed without accents, and a change of filter;
//   - an entry saved;
//   - the statistics counted;
//   - the journal window opened and painted on the whole list.
#include "banc.h"
#include "basejournal.h"
#include "fenetrejournal.h"
#include "fichetirage.h"
#include "session.h"
#include "texte1252.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int kEntrees = 10000;
const QDate kAujourdhui(2026, 12, 13);

// 10,000 crosses and wheels, drawn at random (the same each run).
QByteArray FichierDeTirages()
{
    std::mt19937 hasard(22);
    QByteArray octets;
    for (int i = 0; i < kEntrees; ++i) {
        const int nombre = i % 5 == 0 ? 12 : 4;
        std::array<qint16, 12> cases{};
        for (int k = 0; k < nombre; ++k)
            cases[static_cast<std::size_t>(k)] = static_cast<qint16>(hasard() % 22 + 1);
        octets += VersWindows1252(ConstruitFiche(QStringLiteral("Tirage %1 sur l'été").arg(i), cases, nombre));
    }
    return octets;
}

class Journal {
public:
    Journal()
    {
        chemin_ = dossier_.filePath(QStringLiteral("JOURNAL.SQLITE"));
        if (!base_.Ouvre(chemin_) || base_.Importe(QStringLiteral("/banc/TIRAGE.FIC"), FichierDeTirages()) != kEntrees)
            std::abort();
        // Dated over the last 400 days, with a question and a note each.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("banc"));
        db.setDatabaseName(chemin_);
        if (!db.open() ||
            !QSqlQuery(db).exec(QStringLiteral(
                "UPDATE entrees SET quand = strftime('%Y-%m-%dT%H:%M:%S', '2026-12-13 20:00:00', '-' || "
                "(id % 400) || ' days'), question = 'Question ' || id, notes = 'Une note sur la tempérance ' || id")))
            std::abort();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("banc"));
    }
    BaseJournal &Base() { return base_; }
    QString Chemin() const { return chemin_; }

private:
    QTemporaryDir dossier_;
    QString chemin_;
    BaseJournal base_;
};

Journal &LeJournal()
{
    static Journal journal;
    return journal;
}

void Importe(benchmark::State &etat)
{
    const QByteArray octets = FichierDeTirages();
    for (auto _ : etat) {
        etat.PauseTiming();
        QTemporaryDir dossier;
        BaseJournal base;
        if (!base.Ouvre(dossier.filePath(QStringLiteral("JOURNAL.SQLITE"))))
            etat.SkipWithError("journal");
        etat.ResumeTiming();
        if (base.Importe(QStringLiteral("/banc/TIRAGE.FIC"), octets) != kEntrees)
            etat.SkipWithError("import");
    }
}

// What the list does for a search: the ids of every entry kept, and the
// lines of the first page of rows (the others are read as they are shown).
void Liste(BaseJournal &base, const Filtre &f)
{
    const QList<qint64> ids = base.Trouve(f);
    benchmark::DoNotOptimize(base.Resumes(
        std::span(ids).first(static_cast<std::size_t>(std::min<qsizetype>(ids.size(), ModeleEntrees::kPage)))));
}

void Cherche(benchmark::State &etat)
{
    BaseJournal &base = LeJournal().Base();
    // A word found in a few entries, one found in all, and no filter.
    const Filtre filtres[] = {{.texte = QStringLiteral("temperance 77")}, {.texte = QStringLiteral("ete")}, {}};
    const Filtre &f = filtres[etat.range(0)];
    for (auto _ : etat)
        Liste(base, f);
}

void ChangeFiltre(benchmark::State &etat)
{
    BaseJournal &base = LeJournal().Base();
    qint16 carte = 1;
    for (auto _ : etat) {
        Liste(base, {.carte = carte, .genre = GenreEntree::Croix});
        carte = static_cast<qint16>(carte % 22 + 1);
    }
}

void Enregistre(benchmark::State &etat)
{
    BaseJournal &base = LeJournal().Base();
    Entree e;
    e.quand = QDateTime(kAujourdhui, QTime(12, 0));
    e.cartes = {1, 7, 19, 21};
    e.nom = QStringLiteral("Nouveau");
    e.question = QStringLiteral("Une question assez longue pour ressembler à une vraie ?");
    e.etiquettes = {QStringLiteral("banc")};
    for (auto _ : etat)
        if (!base.Ajoute(e))
            etat.SkipWithError("ajout");
}

void CompteStatistiques(benchmark::State &etat)
{
    BaseJournal &base = LeJournal().Base();
    for (auto _ : etat)
        benchmark::DoNotOptimize(base.Compte({}, kAujourdhui));
}

void OuvreFenetre(benchmark::State &etat)
{
    const QString chemin = LeJournal().Chemin();
    for (auto _ : etat) {
        auto base = std::make_unique<BaseJournal>();
        if (!base->Ouvre(chemin))
            etat.SkipWithError("journal");
        FenetreJournal fenetre(std::move(base), ContexteTirage{SessionDuBanc(), {}, {}}, {});
        MontreFenetre(fenetre);
    }
}

}  // namespace

BENCHMARK(Importe)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Cherche)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(ChangeFiltre)->Unit(benchmark::kMillisecond);
BENCHMARK(Enregistre)->Unit(benchmark::kMillisecond);
BENCHMARK(CompteStatistiques)->Unit(benchmark::kMillisecond);
BENCHMARK(OuvreFenetre)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    PrepareEtatDuBanc();
    return LanceBancs(argc, argv);
}
