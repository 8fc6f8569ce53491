// How the start-up children tell their parent that their window is on
// screen: the monotonic time in nanoseconds on standard output, then the end
// of the process, with nothing more to pay.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <time.h>

[[noreturn]] inline void DitAfficheEtTermine()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    std::printf("%lld\n", static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
    std::fflush(stdout);
    std::_Exit(0);
}
