// The smallest Qt program that shows a window, telling its parent when the
// window is on screen, the same way as demarrage_enfant.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <time.h>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget fenetre;
    fenetre.resize(435, 280);
    fenetre.show();
    QTimer::singleShot(0, [] {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        std::printf("%lld\n", static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
        std::fflush(stdout);
        std::_Exit(0);
    });
    return QApplication::exec();
}
