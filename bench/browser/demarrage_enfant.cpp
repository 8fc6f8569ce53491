// The main program as main() runs it, telling its parent when the splash is
// on screen (monotonic nanoseconds on standard output), then ending there.
#include "fenetresduprogramme.h"
#include "programme.h"
#include "tarotdemarre1.h"

#include <cstdio>
#include <cstdlib>
#include <time.h>

namespace {

void AccueilAffiche()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    std::printf("%lld\n", static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
    std::fflush(stdout);
    std::_Exit(0);
}

}  // namespace

int main(int argc, char *argv[])
{
    TarotDemarre1::QuandAffiche = AccueilAffiche;
    BrancheFenetresDuProgramme();
    return Velarcane(argc, argv);
}
