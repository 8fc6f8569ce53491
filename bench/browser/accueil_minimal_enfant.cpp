// The splash's content alone in the smallest Qt program: a frameless window
// with the card picture and the three lines of bold Arial text, telling its
// parent when it is on screen, the same way as demarrage_enfant. The floor
// for what the splash has to show, beside the empty window of minimal_enfant.
#include "affichageenfant.h"

#include <QApplication>
#include <QDialog>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QTimer>

namespace {

QLabel *Texte(QWidget *parent, const QString &texte, double points, int haut)
{
    auto *l = new QLabel(texte, parent);
    QFont police(QStringLiteral("Arial"));
    police.setPointSizeF(points);
    police.setBold(true);
    l->setFont(police);
    l->adjustSize();
    l->move(150 + (280 - l->width()) / 2, haut);
    return l;
}

}  // namespace

// argv[1]: the card picture.
int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QDialog fenetre(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint);
    fenetre.setFixedSize(435, 280);
    auto *image = new QLabel(&fenetre);
    image->setScaledContents(true);
    image->setGeometry(19, 24, 110, 220);
    if (argc > 1) {
        // Qt's own reader, named: no picture plug-in is loaded to ask it.
        QImageReader lecteur(QString::fromLocal8Bit(argv[1]), "bmp");
        lecteur.setAutoDetectImageFormat(false);
        image->setPixmap(QPixmap::fromImage(lecteur.read()));
    }
    Texte(&fenetre, QStringLiteral("Solvane présente"), 15.75, 28);
    Texte(&fenetre, QStringLiteral("Vez Irirad"), 26.25, 92);
    Texte(&fenetre, QStringLiteral("Version 2.5.1"), 9.75, 188);
    fenetre.show();
    QTimer::singleShot(0, [] { DitAfficheEtTermine(); });
    return QApplication::exec();
}
