#include "fenetresduprogramme.h"

#include "fenetresannexes.h"
#include "fenetrestirage.h"
#include "frmentrainement.h"
#include "impressionpetitcours.h"
#include "journalprogramme.h"
#include "tarotcentrale1.h"
#include "tarotcours1.h"
#include "tarotinterpretation.h"

#include <QScrollBar>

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
    // The journal shows a card's lesson in the main window.
    auto actionsJournal = [](TarotCentrale1 &f) {
        return ActionsJournal{[&f](qint16 carte) {
            f.HScroll1->setValue(carte);
            f.raise();
            f.activateWindow();
        }};
    };
    annexes.Journal = [actionsJournal](TarotCentrale1 &f) { OuvreFenetreJournal(&f, actionsJournal(f)); };
    annexes.LameDuJour = [actionsJournal](TarotCentrale1 &f) { MontreLameDuJour(&f, actionsJournal(f)); };
    SuiviTirages().Enregistre = NoteTirageEnregistre;
    SuiviTirages().Supprime = NoteFicheSupprimee;
}
