/*
 * Gives access to the one program-wide Session, a function-local static created on the first call.
 * It also wraps the session-taking functions of the folder, colour and image code, so callers that
 * hold no session reach the same one. Each wrapper only forwards Etat() or one of its fields.
 */
#include "etat.h"

#include "catalogue.h"
#include "couleurs.h"
#include "dossiers.h"

Session &Etat()
{
    static Session session;
    return session;
}

Tirage &TirageCourant()
{
    return Etat().TirageCourant;
}

void EtablitDossierProgramme()
{
    EtablitDossierProgramme(Etat());
}

void RechercheTraitementsTexteManquants()
{
    RechercheTraitementsTexteManquants(Etat());
}

QString FichierTexteTemporaire()
{
    return FichierTexteTemporaire(Etat().DossierTravail);
}

QString FichierCouleurCentrale()
{
    return FichierCouleurCentrale(Etat().DossierDocuments);
}

QString FichierCouleurTirage()
{
    return FichierCouleurTirage(Etat().DossierDocuments);
}

QColor CouleurCentraleDuFichier()
{
    return CouleurCentraleDuFichier(Etat());
}

ResultatEcriture ChangeLaCouleurDeFond(qint16 Enregistrement)
{
    return ChangeLaCouleurDeFond(Etat(), Enregistrement);
}

QString FichierImageLame(qint16 &n)
{
    return FichierImageLame(Etat().DossierProgramme, n);
}
