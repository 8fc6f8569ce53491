// The main program as main() runs it, telling its parent when the splash is
// on screen (monotonic nanoseconds on standard output), then ending there.
#include "affichageenfant.h"
#include "fenetresduprogramme.h"
#include "programme.h"
#include "session.h"
#include "tarotdemarre1.h"

int main(int argc, char *argv[])
{
    TarotDemarre1::QuandAffiche = DitAfficheEtTermine;
    Session session;
    return Velarcane(argc, argv, session, FenetresDuProgramme(session));
}
