#include "lamedujour.h"

#include "catalogue.h"

qint16 LameDuJour(const QDate &jour)
{
    // The day's number mixed (splitmix64's finaliser), so that following
    // days do not give following cards.
    auto x = static_cast<quint64>(jour.toJulianDay()) + 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    x ^= x >> 31;
    return static_cast<qint16>(x % kNombreLames + 1);
}
