#include "fenetresduprogramme.h"

#include "fenetresannexes.h"
#include "fenetrestirage.h"
#include "frmentrainement.h"
#include "impressionpetitcours.h"
#include "tarotcentrale1.h"
#include "tarotcours1.h"
#include "tarotinterpretation.h"

void BrancheFenetresDuProgramme()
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
}
