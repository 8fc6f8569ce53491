// A piece of a test run in a process of its own, as an ordinary user when
// asked (the administrator ignores read-only bits), under a time limit: a
// fault that would hang or crash the program shows as a result.
#pragma once

#include <chrono>
#include <csignal>
#include <functional>
#include <grp.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// The ordinary user the administrator becomes for these tests.
inline constexpr uid_t kUtilisateurOrdinaire = 65534;

// Runs `travail` in a child process, as an ordinary user when `ordinaire`,
// and returns what it wrote; "<bloqué>" when it did not end within the
// limit, "<mort>" when it ended without a word.
inline std::string DansUnProcessus(const std::function<std::string()> &travail, bool ordinaire,
                                   std::chrono::milliseconds limite = std::chrono::seconds(10))
{
    int tube[2];
    if (::pipe(tube) != 0)
        return "<pas de tube>";
    const pid_t enfant = ::fork();
    if (enfant == 0) {
        ::close(tube[0]);
        if (ordinaire && ::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(kUtilisateurOrdinaire) != 0 ||
             ::setuid(kUtilisateurOrdinaire) != 0))
            ::_exit(2);
        const std::string r = travail();
        [[maybe_unused]] const ssize_t n = ::write(tube[1], r.data(), r.size());
        ::_exit(0);
    }
    ::close(tube[1]);
    std::string r;
    const auto fin = std::chrono::steady_clock::now() + limite;
    bool bloque = false;
    for (;;) {
        const auto reste =
            std::chrono::duration_cast<std::chrono::milliseconds>(fin - std::chrono::steady_clock::now());
        pollfd p{tube[0], POLLIN, 0};
        if (reste.count() <= 0 || ::poll(&p, 1, static_cast<int>(reste.count())) == 0) {
            bloque = true;
            break;
        }
        char tampon[4096];
        const ssize_t n = ::read(tube[0], tampon, sizeof tampon);
        if (n <= 0)
            break;
        r.append(tampon, static_cast<size_t>(n));
    }
    ::close(tube[0]);
    if (bloque)
        ::kill(enfant, SIGKILL);
    int etat = 0;
    ::waitpid(enfant, &etat, 0);
    if (bloque)
        return "<bloqué>";
    return r.empty() ? "<mort>" : r;
}
