// Velarcane: the main program. The windows of the other subsystems are given
// to the main window here.
#include "fenetresannexes.h"
#include "fenetrestirage.h"
#include "frmentrainement.h"
#include "impressionpetitcours.h"
#include "programme.h"
#include "tarotcentrale1.h"
#include "tarotcours1.h"
#include "tarotinterpretation.h"

int main(int argc, char *argv[])
{
    auto &annexes = Annexes();
    annexes.Tirage = MontreTirage;
    annexes.OuvreTirage = [](TarotCentrale1 &f) { OuvreTirageEnregistre(&f); };
    annexes.Cours = NouveauTarotCours1;
    annexes.ImprimeLecon = ImprimeLeconAffichee;
    annexes.ImprimeTout = ImprimePetitCours;
    annexes.Entrainement = OuvreEntrainement;
    annexes.ProgresEntrainement = OuvreProgres;
    OuvreInterpretation() = MontreInterpretation;
    return Velarcane(argc, argv);
}
