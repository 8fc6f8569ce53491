/*
 * Builds the set of window openers the main window calls. Each opener is a callable that captures
 * the one session by reference and passes it on to its subsystem's opening function. A
 * ContexteTirage is built once and copied into the spread, saved-spread and journal openers, so
 * they share the interpretation opener and the journal follower. The journal, card-of-the-day and
 * start-up openers each get an ActionsJournal made for the main window they are called with.
 */
#include "fenetresduprogramme.h"

#include "fenetrestirage.h"
#include "frmentrainement.h"
#include "impressionpetitcours.h"
#include "journalprogramme.h"
#include "tarotcentrale1.h"
#include "tarotcours1.h"
#include "tarotinterpretation.h"

#include <QDate>
#include <QPointer>
#include <QScrollBar>

FenetresAnnexes FenetresDuProgramme(Session &session)
{
    // The spread windows open the interpretation window, and tell the journal
    // of the records they save and delete.
    const ContexteTirage tirage{session, [&session](QWidget *parent) { MontreInterpretation(parent, session); },
                                SuiviDuJournal(session)};
    FenetresAnnexes annexes;
    annexes.Tirage = [tirage](QWidget *parent) { MontreTirage(parent, tirage); };
    annexes.OuvreTirage = [tirage](TarotCentrale1 &f) { OuvreTirageEnregistre(&f, tirage); };
    annexes.Cours = [&session](QWidget *parent) { return NouveauTarotCours1(session, parent); };
    annexes.ImprimeLecon = [&session](TarotCentrale1 &f) { ImprimeLeconAffichee(f, session); };
    annexes.ImprimeTout = [&session](TarotCentrale1 &f) { ImprimePetitCours(f, session); };
    annexes.Entrainement = [&session](TarotCentrale1 &f) {
        // The training window may outlive the main window: through the QPointer, a card chosen
        // after that is ignored.
        OuvreEntrainement(&f, session, [p = QPointer<TarotCentrale1>(&f)](qint16 carte) {
            if (p)
                p->MontreLecon(carte);
        });
    };
    annexes.ProgresEntrainement = [&session](TarotCentrale1 &f) { OuvreProgres(&f, session); };
    // The journal shows a card's lesson in the main window.
    auto actionsJournal = [](TarotCentrale1 &f) {
        return ActionsJournal{[&f](qint16 carte) {
            f.HScroll1->setValue(carte);
            f.raise();
            f.activateWindow();
        }};
    };
    annexes.Journal = [tirage, actionsJournal](TarotCentrale1 &f) {
        OuvreFenetreJournal(&f, tirage, actionsJournal(f));
    };
    annexes.LameDuJour = [&session, actionsJournal](TarotCentrale1 &f) {
        MontreLameDuJour(&f, session, actionsJournal(f));
    };
    annexes.AuDemarrage = [&session, actionsJournal](TarotCentrale1 &f) {
        ProposeLameDuJour(&f, session, actionsJournal(f), QDate::currentDate());
    };
    return annexes;
}
