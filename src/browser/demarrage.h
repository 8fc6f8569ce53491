// The start-up sequence that the main window's load runs before the window
// is ever visible.
#pragma once

#include <QString>

struct Session;

// Trace messages (in trace mode only) and the section reader's "file
// missing" message go to message boxes through the program's dialogs.
void InstalleMessagesDuProgramme(bool modeTrace);

// The load's start-up steps: command line, DemarrageProgramme, last trace.
// `titreFenetre` is the main window's caption at that point (the title of
// the refusal of a second instance). False when the program must end now.
bool SequenceDeDemarrage(Session &session, const QString &titreFenetre);

// Administrator test and announcement, single instance, folders, the start
// card and the splash, the card catalogue. False when the program must end.
bool DemarrageProgramme(Session &session, const QString &titreFenetre);
