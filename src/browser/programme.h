// The main program from start to end: what main() runs.
#pragma once

// Application, French standard dialogs, icon, main window; returns the exit
// code. Nothing is shown when the start-up refuses to go on.
int Velarcane(int argc, char *argv[]);
