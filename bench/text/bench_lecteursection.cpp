// One LitSection call on a 1 MB file of 1,000 sections, warm: the indexed
// reader against the plain line-by-line reading of the same call. Then, at
// 100, 1,000 and 10,000 sections (97 kB to 9.7 MB): a file read and indexed
// the first time, and a warm call on a file changed on disk half a second
// before.
//   build/bench/text/bench_lecteursection --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
#include "generateur.h"
#include "lecteurreference.h"
#include "lecteursection.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>

namespace {

namespace fs = std::filesystem;

// A text file of `sections` sections of four lines of 230 letters.
const std::string &Fichier(int sections = 1000)
{
    static std::map<int, std::string> chemins;
    std::string &chemin = chemins[sections];
    if (!chemin.empty())
        return chemin;
    const auto c = fs::temp_directory_path() / ("velarcane-bench-" + std::to_string(sections) + "-sections.RTF");
    std::ofstream out(c, std::ios::binary | std::ios::trunc);
    out << EnteteTextes();
    std::mt19937 alea(1);
    for (int i = 0; i < sections; ++i) {
        out << "_S" << i << "\\par\r\n";
        for (int l = 0; l < 4; ++l) {
            out << "\\pard\\sa120\\qj ";
            for (int m = 0; m < 230; ++m)
                out << static_cast<char>('a' + alea() % 26);
            out << "\\par\r\n";
        }
    }
    out << "_FIN\r\n}\r\n";
    out.close();
    // A shipped file, not one being edited: its last change is long past.
    fs::last_write_time(c, fs::file_time_type::clock::now() - std::chrono::hours(1));
    chemin = c.string();
    return chemin;
}

// Keys spread over the file so that the line-by-line reader walks on average
// half of it, as the windows' calls do.
std::string Cle(std::size_t i, int sections = 1000)
{
    return "S" + std::to_string((i * 617) % static_cast<std::size_t>(sections));
}

void LitSectionIndexee(benchmark::State &state)
{
    const std::string &f = Fichier();
    LitSection(f, "S0", true, false);  // warm: held in memory
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(LitSection(f, Cle(i++), false, false));
}

void LitSectionLigneParLigne(benchmark::State &state)
{
    const std::string &f = Fichier();
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(LitSectionLigneALigne(f, Cle(i++), false, false));
}

// The first call on a file: read from disk and indexed.
void IndexeFichier(benchmark::State &state)
{
    const int sections = static_cast<int>(state.range(0));
    const std::string &f = Fichier(sections);
    std::size_t i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        OublieFichiersSections();
        state.ResumeTiming();
        benchmark::DoNotOptimize(LitSection(f, Cle(i++, sections), false, false));
    }
    state.SetComplexityN(static_cast<benchmark::IterationCount>(fs::file_size(f)));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(f)));
}

// Warm calls while the file's last change is recent (half a second ago, as
// when a text was saved and the window opened at once): the file was read
// and indexed by a first call, untimed; the others are timed.
void LitSectionFichierChange(benchmark::State &state)
{
    const int sections = static_cast<int>(state.range(0));
    const std::string &f = Fichier(sections);
    constexpr int kAppelsParChangement = 8;
    std::size_t i = 0;
    for (auto _ : state) {
        if (i % kAppelsParChangement == 0) {
            state.PauseTiming();
            fs::last_write_time(f, fs::file_time_type::clock::now() - std::chrono::milliseconds(500));
            LitSection(f, "S0", false, false);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(LitSection(f, Cle(i++, sections), false, false));
    }
    state.SetComplexityN(static_cast<benchmark::IterationCount>(fs::file_size(f)));
    fs::last_write_time(f, fs::file_time_type::clock::now() - std::chrono::hours(1));
}

}  // namespace

BENCHMARK(LitSectionIndexee)->Unit(benchmark::kMicrosecond);
BENCHMARK(LitSectionLigneParLigne)->Unit(benchmark::kMicrosecond);
BENCHMARK(IndexeFichier)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(LitSectionFichierChange)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMicrosecond)->Complexity();
