// The smallest Qt program that shows a window, telling its parent when the
// window is on screen, the same way as demarrage_enfant.
#include "affichageenfant.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget fenetre;
    fenetre.resize(435, 280);
    fenetre.show();
    QTimer::singleShot(0, [] { DitAfficheEtTermine(); });
    return QApplication::exec();
}
