// One LitSection call on a 1 MB file of 1,000 sections, warm: the indexed
// reader against the plain line-by-line reading of the same call.
//   build/bench/text/bench_lecteursection --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
#include "generateur.h"
#include "lecteursection.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>

namespace {

const std::string &Fichier()
{
    static const std::string chemin = [] {
        const auto c = std::filesystem::temp_directory_path() / "velarcane-bench-1mo.RTF";
        std::ofstream out(c, std::ios::binary | std::ios::trunc);
        out << EnteteTextes();
        std::mt19937 alea(1);
        for (int i = 0; i < 1000; ++i) {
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
        std::filesystem::last_write_time(c, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
        return c.string();
    }();
    return chemin;
}

// Keys spread over the file so that the line-by-line reader walks on average
// half of it, as the windows' calls do.
std::string Cle(std::size_t i)
{
    return "S" + std::to_string((i * 617) % 1000);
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

}  // namespace

BENCHMARK(LitSectionIndexee)->Unit(benchmark::kMicrosecond);
BENCHMARK(LitSectionLigneParLigne)->Unit(benchmark::kMicrosecond);
