// Velarcane: the main program.
#include "fenetresduprogramme.h"
#include "lignecommande.h"
#include "programme.h"
#include "regles.h"
#include "session.h"

int main(int argc, char *argv[])
{
    // Answered before any window or display is needed, as in a terminal.
    if (RepondAuTerminal(argc, argv, UsageVelarcane(), QStringLiteral("Velarcane")))
        return 0;
    // What the windows of this run share; it outlives them all.
    Session session;
    return Velarcane(argc, argv, session, FenetresDuProgramme(session));
}
