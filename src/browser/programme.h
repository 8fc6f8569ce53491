// The main program from start to end: what main() runs.
#pragma once

#include <memory>

class TarotCentrale1;
struct FenetresAnnexes;
struct Session;

// The start-up sequence, then the main window built and loaded; nothing when
// the start-up refuses to go on. The splash shows before the main window is
// built, so that it is on screen as soon as the program starts.
std::unique_ptr<TarotCentrale1> DemarreFenetrePrincipale(Session &session, const FenetresAnnexes &annexes);

// Application, French standard dialogs, icon, main window on `session`
// with the other windows `annexes`; returns the exit code. Nothing is shown
// when the start-up refuses to go on.
int Velarcane(int argc, char *argv[], Session &session, const FenetresAnnexes &annexes);
