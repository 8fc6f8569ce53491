/*
 * Runs the program's start-up before the main window is shown. It reads trace mode and a number
 * from the command line, and routes trace and missing-file messages to message boxes. It then
 * checks the account and any running instance, sets up the folders, picks the welcome card, shows
 * the splash and fills the card catalogue. A trace marks each step. Both functions return false
 * only after a refusal message has been shown, when the program must end.
 */
#include "demarrage.h"

#include "catalogue.h"
#include "dialogues.h"
#include "dossiers.h"
#include "lecteursection.h"
#include "lignecommande.h"
#include "plateforme.h"
#include "regles.h"
#include "session.h"
#include "tarotdemarre1.h"
#include "trace.h"

void InstalleMessagesDuProgramme(bool modeTrace)
{
    if (modeTrace)
        DefinitAfficheurTrace([](const QString &texte) { dialogues().Message(texte); });
    else
        DefinitAfficheurTrace(nullptr);
    // Paths come as the file system's bytes (UTF-8); the words around them
    // are plain ASCII.
    DefinitRapporteurFichierAbsent(
        [](const std::string &message) { dialogues().Message(QString::fromStdString(message)); });
}

bool SequenceDeDemarrage(Session &e, const QString &titreFenetre)
{
    const QString ligne = plateforme().LigneCommande();
    e.ModeTrace = DemandeModeTrace(ligne);
    InstalleMessagesDuProgramme(e.ModeTrace);
    Trace(QStringLiteral("00"));
    e.ValeurLigneCommande = NombreDeLaLigneCommande(ligne);
    Trace(QStringLiteral("01"));
    if (!DemarrageProgramme(e, titreFenetre))
        return false;
    Trace(QStringLiteral("99"));
    return true;
}

bool DemarrageProgramme(Session &e, const QString &titreFenetre)
{
    // A command-line value of 14 skips both the account check and the announcement; 15 on a
    // non-administrator account is refused.
    if (e.ValeurLigneCommande != 14) {
        if (!plateforme().EstAdministrateur() && e.ValeurLigneCommande == 15) {
            dialogues().Message(QStringLiteral("Ne fonctionne pas avec un compe invité"));
            return false;
        }
        plateforme().AnnonceProgramme(QStringLiteral("Velarcane.exe"));
    }
    if (plateforme().InstancePrecedente()) {
        dialogues().Message(QStringLiteral("L'Application est déjà en cours de fonctionnement."), Boutons::Ok,
                            Icone::Aucune, titreFenetre);
        return false;
    }
    Trace(QStringLiteral("Main 1"));
    // Cleared once the checks above have used it.
    e.ValeurLigneCommande = 0;

    EtablitDossierProgramme(e);
    Trace(QStringLiteral("Main 2"));
    DecouvreDossiers(e);
    Trace(QStringLiteral("Main 3"));
    e.TirageCourant.NombreDeCartes = SorteTirage::Croix;
    Trace(QStringLiteral("Main 4"));
    e.CarteAccueil = CarteDuCompteur(plateforme().CompteurMillisecondes());
    Trace(QStringLiteral("Main 5"));
    qint16 carte = e.CarteAccueil;
    const QString image = FichierImageLame(e.DossierProgramme, carte);
    Trace(QStringLiteral("Main 6"));
    AfficheEcranAccueil(QStringLiteral("2000"), image, QStringLiteral("Solvane présente"), QStringLiteral("Vez Irirad"),
                        QStringLiteral("Version "));
    Trace(QStringLiteral("Main 7"));
    RemplitCatalogueLames();
    Trace(QStringLiteral("Main 8"));
    return true;
}
