// Trace messages of the start-up, shown only in trace mode ("STOP" on the
// command line).
#pragma once

#include <QString>

#include <functional>

void Trace(const QString &texte);
// Who shows them: the program installs a message box in trace mode only;
// nobody (the default) shows nothing.
void DefinitAfficheurTrace(std::function<void(const QString &)> afficheur);
