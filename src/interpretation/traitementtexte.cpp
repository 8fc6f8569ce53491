/*
 * Launches a word processor on an exported RTF file and keeps track of where that program lives.
 * The path comes first from the session, then from a fixed-size path file in the documents folder,
 * written in Windows-1252 and padded with spaces. When neither gives a usable path, Exporte asks
 * the user to pick the program, stores its path and tries once more. The launch steps report
 * through TraitementTexteTrouve whether a program was found.
 */
#include "traitementtexte.h"

#include "dialogues.h"
#include "dossiers.h"
#include "feuilles.h"
#include "plateforme.h"
#include "plateformelinux.h"
#include "remplacementfichier.h"
#include "session.h"
#include "windows1252.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString kGuillemet = QStringLiteral("\"");

// Trims spaces only, not tabs or newlines: the padding written to the path file is spaces.
QString SansEspacesAutour(QString texte)
{
    qsizetype debut = 0;
    qsizetype fin = texte.size();
    while (debut < fin && texte[debut] == QLatin1Char(' '))
        ++debut;
    while (fin > debut && texte[fin - 1] == QLatin1Char(' '))
        --fin;
    return texte.mid(debut, fin - debut);
}

// An error of the path-file step, as the user is told about it.
struct ErreurFichier {
    int numero;
    QString description;
};

ErreurFichier ErreurDe(const QString &fichier, const QString &dossierDocuments)
{
    // A folder that is not a directory, or an empty documents folder, counts as a path not found;
    // any other failure counts as an access error.
    if (!QFileInfo(QFileInfo(fichier).absolutePath()).isDir() || dossierDocuments.isEmpty())
        return {76, QStringLiteral("Chemin d'accès introuvable")};
    return {75, QStringLiteral("Erreur d'accès au chemin/fichier")};
}

// The program as the user knows it: its path without the quotes.
QString NomProgramme(QString programme)
{
    programme = programme.trimmed();
    // The size test keeps a lone quote character, which both starts and ends with a quote, from
    // being stripped.
    if (programme.size() >= 2 && programme.startsWith(kGuillemet) && programme.endsWith(kGuillemet))
        programme = programme.mid(1, programme.size() - 2);
    return programme;
}

void SignaleEchec(const QString &programme, int statut)
{
    dialogues().Message(MessageEchecTraitementTexte(programme, statut), Boutons::Ok, Icone::Exclamation,
                        kTitreEchecTraitementTexte);
}

}  // namespace

QString MessageEchecTraitementTexte(const QString &programme, int statut)
{
    const QString nom = NomProgramme(programme);
    // The not-started status is matched before the sign test; other negative statuses mean an
    // abnormal stop, and positive ones are exit codes shown as numbers.
    if (statut == kNonDemarre)
        return QStringLiteral("Le traitement de texte %1 n'a pas pu être démarré.").arg(nom);
    if (statut < 0)
        return QStringLiteral("Le traitement de texte %1 s'est arrêté brutalement sans ouvrir le texte.").arg(nom);
    return QStringLiteral("Le traitement de texte %1 s'est arrêté sur une erreur (code %2) sans ouvrir le texte.")
        .arg(nom)
        .arg(statut);
}

QString InfoBulleTraitementTexte(const QString &Logiciel, const QString &chemin)
{
    if (!chemin.isEmpty())
        return QStringLiteral("Ouvre l'interprétation dans le traitement de texte %1.").arg(NomProgramme(chemin));
    // With no path, the tooltip lists the replacement programs for the Windows executable's name
    // and suggests the first one's package.
    const auto remplacants =
        RemplacantsDe(EstWord(Logiciel) ? QStringLiteral("WINWORD.EXE") : QStringLiteral("WORDPAD.EXE"));
    QStringList programmes;
    for (const Remplacant &r : remplacants)
        programmes << QLatin1String(r.programme);
    // The window looks again each time it comes to the front.
    return QStringLiteral("Aucun traitement de texte trouvé : Velarcane cherche %1. Installez-en un, par exemple "
                          "avec « apt-get install %2 » en administrateur ; ce bouton s'active dès que vous revenez "
                          "à cette fenêtre.")
        .arg(programmes.join(QStringLiteral(" ou ")), QLatin1String(remplacants.front().paquet));
}

bool EstWord(const QString &Logiciel)
{
    return Logiciel.toUpper() == QLatin1String("WINWORD");
}

QString FichierCheminLogiciel(const QString &dossierDocuments, const QString &Logiciel)
{
    // Case-insensitive through EstWord, so "winword" also gives WINWORD.FIC; the folder is put
    // before the name as it is.
    return dossierDocuments + (EstWord(Logiciel) ? QStringLiteral("WINWORD") : QStringLiteral("WORDPAD")) +
           QStringLiteral(".FIC");
}

QString LitFichierChemin(const QString &fichier)
{
    QFile f(fichier);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray octets = f.read(kTailleFichierChemin);
    // No path holds a NUL; a file cut short by hand must not smuggle one in.
    if (const auto nul = octets.indexOf('\0'); nul >= 0)
        octets.truncate(nul);
    // Decoded from Windows-1252, as DepuisUtf8 encodes it on the writing side.
    const std::string texte =
        cp1252::VersUtf8(std::string_view(octets.constData(), static_cast<std::size_t>(octets.size())));
    return SansEspacesAutour(QString::fromStdString(texte));
}

QString EntreGuillemets(const QString &texte)
{
    // A path holding a space is quoted unless it already starts with a quote: /x/a b.rtf becomes
    // "/x/a b.rtf".
    if (texte.contains(QLatin1Char(' ')) && !texte.startsWith(kGuillemet))
        return kGuillemet + texte + kGuillemet;
    return texte;
}

void TraitementTexte::LanceTraitementTexte(const QString &FichierTexte, const QString &Logiciel)
{
    Sablier sablier;
    bool erreur = false;
    QString premierEchec;  // the program named when no way is left
    // Runs the command line and reports a later failure of the watched process through
    // SignaleEchec; demarre treats a false result as a failure to start.
    auto lance = [](const QString &programme, const QString &fichier) {
        return plateforme().LanceProgrammeSurveille(programme + QLatin1Char(' ') + fichier,
                                                    [programme](int statut) { SignaleEchec(programme, statut); });
    };
    // Every failure is flagged, but only the first program that failed is kept for the final
    // message.
    auto demarre = [&](const QString &programme, const QString &fichier) {
        if (!lance(programme, fichier)) {
            erreur = true;
            if (premierEchec.isEmpty())
                premierEchec = programme;
        }
    };
    // The path remembered in the program's path file, when it still names a file.
    auto depuisFichierChemin = [&](const QString &fichier) {
        const QString chemin = FichierCheminLogiciel(session_.DossierDocuments, Logiciel);
        // A count other than 1, first for the path file and then for the path it holds, means the
        // program is not found and nothing is launched.
        if (CompteFichiers(chemin) != 1) {
            TraitementTexteTrouve = false;
            return;
        }
        const QString lu = LitFichierChemin(chemin);
        if (CompteFichiers(lu) != 1) {
            TraitementTexteTrouve = false;
            return;
        }
        demarre(lu, fichier);
    };

    const auto &e = session_;
    const QString F = EntreGuillemets(FichierTexte.trimmed());
    if (EstWord(Logiciel)) {
        // Word has no fixed locations: with no usable path of its own, the
        // text goes to WordPad's registered program.
        if (CompteFichiers(e.CheminWord.trimmed()) == 1)
            demarre(e.CheminWord, F);
        else if (CompteFichiers(e.CheminWordPad.trimmed()) == 1)
            demarre(e.CheminWordPad, F);
        else
            depuisFichierChemin(F);
        // Word has no fallback programs: a failed start is reported at once.
        if (erreur)
            SignaleEchec(premierEchec, kNonDemarre);
        return;
    }

    if (CompteFichiers(e.CheminWordPad.trimmed()) == 1)
        demarre(EntreGuillemets(e.CheminWordPad), F);
    else
        depuisFichierChemin(F);
    if (erreur) {
        // The fallbacks in kSecoursWordPad are tried in turn; the first one that starts ends the
        // call with no message, and a failed fallback is never named.
        for (const char *secours : kSecoursWordPad)
            if (lance(QLatin1String(secours), F))
                return;
        SignaleEchec(premierEchec, kNonDemarre);
    }
}

void TraitementTexte::RechecheAccesTraitementTexte(const QString &Logiciel)
{
    const bool word = EstWord(Logiciel);
    // The Linux programs have no ".exe": the dialog proposes the usual one in
    // the programs folder and shows every file.
    const QString propose =
        QStringLiteral("/usr/bin/") + (word ? QStringLiteral("lowriter") : QStringLiteral("abiword"));
    // A cancel leaves TraitementTexteTrouve as it is, so the second launch in Exporte still runs.
    const QString choisi = dialogues().FichierAOuvrir(QString(), propose, QStringLiteral("Fichier Exécutable (*)"));
    if (choisi.isEmpty())
        return;  // cancelled: no message
    const QString E = choisi.trimmed();
    if (CompteFichiers(E) != 1) {
        TraitementTexteTrouve = false;
        return;
    }

    const QString fichier = FichierCheminLogiciel(session_.DossierDocuments, Logiciel);
    // Encoded to Windows-1252, then padded with spaces or cut to exactly kTailleFichierChemin
    // bytes, the size LitFichierChemin reads.
    std::string octets = cp1252::DepuisUtf8(E.toStdString());
    octets.resize(kTailleFichierChemin, ' ');
    // Without a documents folder no write is attempted, and the error message follows.
    const bool ecrit = !session_.DossierDocuments.isEmpty() &&
                       RemplaceFichier(fichier, QByteArrayView(octets.data(), kTailleFichierChemin));
    if (!ecrit) {
        const ErreurFichier erreur = ErreurDe(fichier, session_.DossierDocuments);
        dialogues().Message(erreur.description + QStringLiteral("\nCode Erreur = ") + QString::number(erreur.numero),
                            Boutons::Ok, Icone::Aucune, QStringLiteral("Opération Chemin d'Accés Annulée"));
        return;
    }

    // Read back and checked, so the path kept is the one a later run will read.
    const QString lu = LitFichierChemin(fichier);
    if (CompteFichiers(lu) != 1) {
        TraitementTexteTrouve = false;
        // A path that does not resolve is not left on disk.
        QFile::remove(fichier);
        return;
    }
    if (word)
        session_.CheminWord = lu;
    else
        session_.CheminWordPad = lu;
}

void TraitementTexte::Exporte(const QString &fichier, const QString &Logiciel)
{
    // Starts true; a launch step sets it to false when no program path resolves.
    TraitementTexteTrouve = true;
    LanceTraitementTexte(fichier, Logiciel);
    if (!TraitementTexteTrouve) {
        TraitementTexteTrouve = true;
        RechecheAccesTraitementTexte(Logiciel);
        // The second launch uses whatever path the user picked, or the earlier ones after a
        // cancel.
        LanceTraitementTexte(fichier, Logiciel);
        if (!TraitementTexteTrouve)
            dialogues().Message(EstWord(Logiciel) ? QStringLiteral("Le Chemin d'Accès à Word est introuvable")
                                                  : QStringLiteral("Le Chemin d'Accès à WordPad est introuvable"),
                                Boutons::Ok, Icone::Aucune, QStringLiteral("Opération annulée"));
    }
    // Cleared on the way out, so the flag is true only while Exporte runs.
    TraitementTexteTrouve = false;
}
