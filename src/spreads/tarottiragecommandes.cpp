// The commands of the spread window's buttons.
#include "tarottirage.h"

#include "boutonstirage.h"
#include "controles.h"
#include "dialogues.h"
#include "fenetrestirage.h"
#include "feuilles.h"
#include "impressiontirage.h"
#include "imprimante.h"
#include "tarottirageinterne.h"

#include <QTimer>

#include <memory>

// Runs the command of button `bouton`, and an index outside the buttons does nothing. New and
// Manual rebuild the table, then lay it out, recolour, redraw and put the mark back. Quit accepts
// the dialog. Every other button needs a complete table: Save, Print and the interpretation
// buttons each show a message instead while it is not complete.
void TarotTirage::ExecuteCommande(int bouton)
{
    if (bouton < 0 || bouton >= kNombreBoutons)
        return;
    // The caption fades into its oval while the command runs.
    Etiquette *legende = LabBout[I(bouton)];
    // Text and background are swapped for the length of the command and swapped back after it.
    // repaint() draws the swap at once rather than waiting for the event loop.
    const QColor texte = legende->CouleurTexte();
    const QColor fond = legende->CouleurFond();
    legende->DefinitCouleurs(fond, texte);
    legende->repaint();

    switch (bouton) {
    case BoutonNouveau:
        table_.CommandeNouveauTirage();
        Dispose();
        ColoreLesBoutons();
        Rafraichit();
        RemetLaMarque();
        break;
    case BoutonManuel:
        table_.CommandeTirageManuel();
        Dispose();
        ColoreLesBoutons();
        Rafraichit();
        RemetLaMarque();
        break;
    case BoutonQuitter:
        table_.tirage().DepuisFichier = false;
        accept();
        return;
    default:
        // Save, Print and the interpretation buttons share this test, so the message that names
        // the button comes before any of their work.
        if (!table_.Complet()) {
            dialogues().Message(MessageTirageIncomplet(bouton), Boutons::Ok, Icone::Aucune, TitreFenetrePrincipale());
        } else if (bouton == BoutonEnregistrer) {
            EnregistrerTirage(this, contexte_);
            Rafraichit();
        } else if (bouton == BoutonImprimer) {
            Imprime();
        } else {
            Interprete(bouton);
        }
        break;
    }
    legende->DefinitCouleurs(texte, fond);
    legende->repaint();
}

// Called once the table reports itself complete, so the buttons that were passive until then get
// their active colours.
void TarotTirage::ApresTermine()
{
    ColoreLesBoutons();
    Rafraichit();
}

void TarotTirage::Imprime()
{
    // Nothing is printed when no printer is chosen. The hourglass lasts as long as ImprimeLeTirage
    // runs and goes at the end of the scope.
    if (!ChoisitImprimante(session_.DossierDocuments))
        return;
    Sablier sablier;
    ImprimeLeTirage(Imprimante(), table_.tirage(), session_.DossierProgramme, tailleCaseTwips_);
}

void TarotTirage::Interprete(int bouton)
{
    // The hourglass while the interpretation window loads; it goes once that
    // window waits for the user.
    auto sablier = std::make_shared<std::unique_ptr<Sablier>>(std::make_unique<Sablier>());
    // The shared pointer lets the zero-delay timer drop the hourglass when the event loop next
    // runs, which can be inside the interpretation window's own loop. The reset after the call
    // covers a window that returns without the timer having fired, and resetting an already empty
    // unique_ptr does nothing.
    QTimer::singleShot(0, this, [sablier] { sablier->reset(); });
    // A button with no theme of its own gives ThemeTirage::Tous.
    table_.tirage().Theme = ThemeDuBouton(bouton).value_or(ThemeTirage::Tous);
    if (const auto &ouvre = contexte_.OuvreInterpretation)
        ouvre(this);
    sablier->reset();
}
