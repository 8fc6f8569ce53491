// Velarcane: the main program.
#include "fenetresduprogramme.h"
#include "lignecommande.h"
#include "programme.h"
#include "regles.h"

int main(int argc, char *argv[])
{
    // Answered before any window or display is needed, as in a terminal.
    if (RepondAuTerminal(argc, argv, UsageVelarcane(), QStringLiteral("Velarcane")))
        return 0;
    BrancheFenetresDuProgramme();
    return Velarcane(argc, argv);
}
