// From process start to the splash on screen, against a minimal Qt program
// showing one window and one showing only the splash's content, measured in
// the same run.
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <time.h>

namespace {

long long Maintenant()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// Starts the program and returns the seconds until it said it was on
// screen; a negative value when it did not.
double Lance(const QString &programme, const QStringList &arguments, const QProcessEnvironment &environnement)
{
    QProcess p;
    p.setProcessEnvironment(environnement);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    const long long depart = Maintenant();
    p.start(programme, arguments);
    if (!p.waitForFinished(20000))
        return -1;
    bool ok = false;
    const long long vu = p.readAllStandardOutput().trimmed().toLongLong(&ok);
    return ok ? (vu - depart) / 1e9 : -1;
}

// A new user each time: an empty home, no previous instance.
QProcessEnvironment Environnement(const QTemporaryDir &dossier)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (env.value(QStringLiteral("DISPLAY")).isEmpty() && env.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty())
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), dossier.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dossier.path());
    env.remove(QStringLiteral("XDG_CONFIG_HOME"));
    env.remove(QStringLiteral("XDG_DATA_HOME"));
    return env;
}

void Mesure(benchmark::State &etat, const QString &programme, const QStringList &arguments)
{
    for (auto _ : etat) {
        QTemporaryDir maison;
        const double s = Lance(programme, arguments, Environnement(maison));
        if (s < 0) {
            etat.SkipWithError("the program did not show its window");
            break;
        }
        etat.SetIterationTime(s);
    }
}

void Velarcane(benchmark::State &etat)
{
    // The program folder on the command line: pictures and texts as
    // installed.
    Mesure(etat, QCoreApplication::applicationDirPath() + QStringLiteral("/demarrage_enfant"),
           {QStringLiteral(VELARCANE_DOSSIER_PROGRAMME_DEFAUT)});
}

void QtMinimal(benchmark::State &etat)
{
    Mesure(etat, QCoreApplication::applicationDirPath() + QStringLiteral("/minimal_enfant"), {});
}

// The splash's picture and texts alone: what showing them costs Qt.
void QtAccueilMinimal(benchmark::State &etat)
{
    Mesure(etat, QCoreApplication::applicationDirPath() + QStringLiteral("/accueil_minimal_enfant"),
           {QStringLiteral(VELARCANE_DOSSIER_PROGRAMME_DEFAUT "/BMP/TARO01.Bmp")});
}

BENCHMARK(QtMinimal)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(QtAccueilMinimal)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(Velarcane)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
