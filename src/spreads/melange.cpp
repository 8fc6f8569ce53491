#include "melange.h"

#include "session.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

namespace {

// One value in [0, 1) from a generator seeded afresh from the time of day.
// The seed also takes a counter, so two draws within one tick of the clock
// never repeat each other.
float TirageAuHasard()
{
    static std::uint64_t compteur = 0;
    const auto maintenant = std::chrono::system_clock::now().time_since_epoch();
    const auto nanosecondes =
        static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(maintenant).count());
    std::seed_seq graine{static_cast<std::uint32_t>(nanosecondes), static_cast<std::uint32_t>(nanosecondes >> 32),
                         static_cast<std::uint32_t>(++compteur), static_cast<std::uint32_t>(std::random_device{}())};
    std::mt19937 generateur(graine);
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(generateur);
}

}  // namespace

void MelangeJeu(Session &session, qint16 n)
{
    MelangeJeu(session, n, TirageAuHasard);
}

void MelangeJeu(Session &session, qint16 n, const std::function<float()> &hasard)
{
    session.TirageCourant.ModeManuel = false;
    auto &jeu = session.JeuMelange;
    const int total = std::clamp<int>(n, 0, static_cast<int>(jeu.size()));
    std::array<qint16, 23> paquet{};  // 1-based, as the cards are numbered
    std::array<qint16, 23> tirees{};
    for (int i = 1; i <= total; ++i)
        paquet[static_cast<std::size_t>(i)] = static_cast<qint16>(i);

    int k = 0;
    for (int reste = total; reste > 0; --reste) {
        float r = hasard();
        if (!(r >= 0.0f) || r >= 1.0f)  // NaN, negative or 1 and over
            r = 0.0f;
        // A float close to 1 times reste may round up to reste: keep a in 1..reste.
        const int a = std::min(static_cast<int>(std::floor(static_cast<double>(reste) * r)) + 1, reste);
        tirees[static_cast<std::size_t>(++k)] = paquet[static_cast<std::size_t>(a)];
        if (a != reste)
            paquet[static_cast<std::size_t>(a)] = paquet[static_cast<std::size_t>(reste)];
    }
    for (int j = 1; j <= total; ++j)
        jeu[static_cast<std::size_t>(j - 1)] = tirees[static_cast<std::size_t>(j)];
}
