// Velarcane: the main program. The windows of the other subsystems are given
// to the main window here.
#include "fenetresannexes.h"
#include "impressionpetitcours.h"
#include "programme.h"
#include "tarotcours1.h"

int main(int argc, char *argv[])
{
    auto &annexes = Annexes();
    annexes.Cours = NouveauTarotCours1;
    annexes.ImprimeLecon = ImprimeLeconAffichee;
    annexes.ImprimeTout = ImprimePetitCours;
    return Velarcane(argc, argv);
}
