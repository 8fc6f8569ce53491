// Velarcane: the main program.
#include "fenetresannexes.h"
#include "impressionpetitcours.h"
#include "programme.h"
#include "tarotcentrale1.h"

int main(int argc, char *argv[])
{
    auto &annexes = Annexes();
    annexes.ImprimeLecon = [](TarotCentrale1 &f) {
        BrancheImagesImpression(f);
        ImprimeLeconAffichee(f);
    };
    annexes.ImprimeTout = [](TarotCentrale1 &f) {
        BrancheImagesImpression(f);
        ImprimePetitCours(f);
    };
    return Velarcane(argc, argv);
}
