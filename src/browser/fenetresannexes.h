// The windows and commands that the other parts of the program give the
// main window's constructor. A menu entry whose window is not given is shown
// disabled.
#pragma once

#include <functional>

class QWidget;
class TarotCentrale1;

struct FenetresAnnexes {
    // The spread window TarotTirage, shown modally over `parent`; it reads
    // TirageCourant.NombreDeCartes, which the main window has set.
    std::function<void(QWidget *parent)> Tirage;
    // A new course window TarotCours1, not yet shown; it reads NombreDeCartes
    // and OngletCours, which the main window has set.
    std::function<QWidget *(QWidget *parent)> Cours;
    // "&Ouvrir...": the saved-spread file window and the spread it opens.
    std::function<void(TarotCentrale1 &)> OuvreTirage;
    // The two print commands of the small course.
    std::function<void(TarotCentrale1 &)> ImprimeLecon;
    std::function<void(TarotCentrale1 &)> ImprimeTout;
    // The training menu: a session window, and the progress window.
    std::function<void(TarotCentrale1 &)> Entrainement;
    std::function<void(TarotCentrale1 &)> ProgresEntrainement;
    // The journal menu: the journal window (not modal), and the card of the day.
    std::function<void(TarotCentrale1 &)> Journal;
    std::function<void(TarotCentrale1 &)> LameDuJour;
    // Once the main window is shown at start-up (the card of the day, when
    // the user asked for it then).
    std::function<void(TarotCentrale1 &)> AuDemarrage;
};
