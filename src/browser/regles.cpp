#include "regles.h"

#include "nombres.h"

qint16 CarteDuCompteur(qint32 compteurMillisecondes)
{
    int reste = compteurMillisecondes % 22;  // -21 to 21: C++ keeps the sign
    if (reste < 0)
        reste += 22;
    return static_cast<qint16>(reste + 1);
}

qint16 CarteApres(const QString &tag)
{
    // A tag holds what SymboliqueCarte wrote; anything else reads as its
    // leading number, as the program always read numbers from text.
    const double n = NombreEnTete(tag.trimmed());
    const double suivante = ArrondiPair(n) + 1;
    if (suivante >= 23 || suivante < 1)
        return 1;
    return static_cast<qint16>(suivante);
}

bool LecteurPdfAbsent(int reponseSysteme, const QString &cheminLecteur)
{
    if (reponseSysteme == 2 || reponseSysteme == 14 || reponseSysteme == 31)
        return true;
    return reponseSysteme < 32 && cheminLecteur.isEmpty();
}

QString MessageLecteurPdfAbsent()
{
    // What a user of this system can act on: a package to install, not a
    // download for another system.
    return QStringLiteral(
        "Aucun lecteur de documents PDF n'a pu ouvrir le manuel : installez-en un, par exemple evince.");
}

QString VersionComplete()
{
    return QStringLiteral("%1.%2.%3")
        .arg(VELARCANE_VERSION_MAJEURE)
        .arg(VELARCANE_VERSION_MINEURE)
        .arg(VELARCANE_VERSION_REVISION);
}

QString VersionCourte()
{
    return QStringLiteral("%1.%2").arg(VELARCANE_VERSION_MAJEURE).arg(VELARCANE_VERSION_MINEURE);
}

QString UsageVelarcane()
{
    return QStringLiteral(
        "Usage : velarcane [NOMBRE] [STOP] [/470] [DOSSIER]\n"
        "        velarcane --help | --version\n"
        "Apprendre et pratiquer le tarot avec les 22 arcanes majeurs.\n"
        "  NOMBRE         en tête : 14 saute le test de l'administrateur et l'annonce du programme ;\n"
        "                 15 refuse un utilisateur qui n'est pas administrateur\n"
        "  STOP           montre un message à chaque étape du démarrage\n"
        "  /470           montre le menu d'édition des textes dans la fenêtre du cours\n"
        "  DOSSIER        un chemin absolu, qui remplace le dossier du programme\n"
        "  -h, --help     affiche cette aide et quitte\n"
        "  -V, --version  affiche la version et quitte\n");
}
