/*
 * Works out the program's folders into the Session and provides the file helpers the windows
 * share. EtablitDossierProgramme sets DossierProgramme from the executable's folder or from the
 * command line. DecouvreDossiers then asks the platform for the system folders, builds the three
 * per-user folders under kNomDossier and creates them. It also looks up the registered programs
 * through CheminProgrammeInscrit, which needs DossierProgrammes and DossierWindows to be filled
 * first. Folder strings are kept ending in "/" by AjouteBarre, so callers append file names
 * directly.
 */
#include "dossiers.h"

#include "lignecommande.h"
#include "plateforme.h"
#include "remplacementfichier.h"
#include "session.h"
#include "trace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace {

const QString kNomDossier = QStringLiteral("Didizi Orvelia v2");

// Asks the platform for a system folder and drops everything from the first NUL character on. It
// then trims the result and adds the final "/"; an empty answer stays empty.
QString Demande(DossierSysteme quel)
{
    QString d = plateforme().DossierDuSysteme(quel);
    if (const auto nul = d.indexOf(QChar(0)); nul >= 0)
        d.truncate(nul);
    return AjouteBarre(d);
}

}  // namespace

// Changes `chemin` itself as well as returning it; for example "  /tmp/x " becomes "/tmp/x/" and
// "a/" stays "a/". The const overload below works on a copy.
QString AjouteBarre(QString &chemin)
{
    chemin = chemin.trimmed();
    if (!chemin.isEmpty() && !chemin.endsWith(QLatin1Char('/')))
        chemin += QLatin1Char('/');
    return chemin;
}

QString AjouteBarre(const QString &chemin)
{
    QString c = chemin;
    return AjouteBarre(c);
}

// Looks at each "/" that starts a word, meaning one at the start of the line or after a space or
// tab. A word equal to kOptionEditionTextes is skipped whole and the scan resumes after it. The
// first other such word starts the folder, which runs to the end of the line, spaces included:
// "/470 /home/x y" gives "/home/x y".
QString DossierDeLaLigneCommande(const QString &ligneCommande)
{
    qsizetype i = 0;
    while ((i = ligneCommande.indexOf(QLatin1Char('/'), i)) >= 0) {
        const bool debutMot =
            i == 0 || ligneCommande[i - 1] == QLatin1Char(' ') || ligneCommande[i - 1] == QLatin1Char('\t');
        if (debutMot) {
            qsizetype finMot = i;
            while (finMot < ligneCommande.size() && ligneCommande[finMot] != QLatin1Char(' '))
                ++finMot;
            if (ligneCommande.mid(i, finMot - i) != kOptionEditionTextes)
                return ligneCommande.mid(i).trimmed();
            i = finMot;
            continue;
        }
        ++i;
    }
    return {};
}

void EtablitDossierProgramme(Session &e)
{
    // The executable's folder is the default. A folder named on the command line replaces it and
    // also becomes the current folder, so relative paths resolve inside it.
    e.DossierProgramme = AjouteBarre(plateforme().DossierExecutable());
    const QString dossier = DossierDeLaLigneCommande(plateforme().LigneCommande());
    if (!dossier.isEmpty()) {
        e.DossierProgramme = AjouteBarre(dossier);
        // The program runs in the folder its command line names.
        plateforme().ChangeDossierCourant(e.DossierProgramme);
    }
}

void DecouvreDossiers(Session &e)
{
    e.DossierWindows = Demande(DossierSysteme::Windows);
    e.DossierProgrammes = Demande(DossierSysteme::Programmes);
    const QString itinerant = Demande(DossierSysteme::DonneesItinerantes);
    const QString local = Demande(DossierSysteme::DonneesLocales);
    QString documents = Demande(DossierSysteme::Documents);

    // A Documents folder that is empty, or that contains the programs folder path (compared
    // without regard to case), is replaced by the roaming data folder.
    if (documents.isEmpty() || documents.toUpper().contains(e.DossierProgrammes.toUpper())) {
        documents = itinerant;
        Trace(QStringLiteral("Test Dossier 'Documents' invalide\n%1\n-> %2").arg(documents, itinerant));
    }

    // Each per-user folder is its base plus kNomDossier and a final "/". An empty base gives an
    // empty folder, for which CreeDossier finds no "/" and makes nothing.
    auto sousDossier = [](const QString &base) { return base.isEmpty() ? QString{} : AjouteBarre(base + kNomDossier); };
    e.DossierDonneesUtilisateur = sousDossier(itinerant);
    e.DossierTravail = sousDossier(local);
    e.DossierDocuments = sousDossier(documents);
    CreeDossier(e.DossierDonneesUtilisateur);
    CreeDossier(e.DossierTravail);
    CreeDossier(e.DossierDocuments);

    // These lookups substitute DossierProgrammes and DossierWindows, so they must run after those
    // are set above.
    e.CheminWordPad = CheminProgrammeInscrit(e, "WORDPAD.EXE");
    e.CheminWord = CheminProgrammeInscrit(e, "WinWord.exe");
    e.CheminAcrobat = CheminProgrammeInscrit(e, "AcroRd32.exe");
}

QString CheminProgrammeInscrit(const Session &e, const char *programme)
{
    QString v = LitValeurRegistre(
        {}, QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\") + QLatin1String(programme), {});
    RemplaceTout(v, QStringLiteral("%ProgramFiles%\\"), e.DossierProgrammes);
    RemplaceTout(v, QStringLiteral("%PROGRAMFILES%\\"), e.DossierProgrammes);
    RemplaceTout(v, QStringLiteral("%SystemRoot%\\"), e.DossierWindows);
    RemplaceTout(v, QStringLiteral("%SYSTEMROOT%\\"), e.DossierWindows);
    return v;
}

void RechercheTraitementsTexteManquants(Session &e)
{
    // A path found before, or chosen by the user, is kept as it is.
    if (e.CheminWordPad.isEmpty())
        e.CheminWordPad = CheminProgrammeInscrit(e, "WORDPAD.EXE");
    if (e.CheminWord.isEmpty())
        e.CheminWord = CheminProgrammeInscrit(e, "WinWord.exe");
}

QString FichierTexteTemporaire(const QString &dossierTravail)
{
    return dossierTravail + QStringLiteral("Temp.RTF");
}

bool EcritTexteTemporaire(const QString &chemin, std::string_view octets)
{
    // An existing file is first made readable and writable by its owner, then removed.
    if (QFileInfo::exists(chemin)) {
        QFile::setPermissions(chemin, QFile::permissions(chemin) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
        // A new file rather than the old one cut short: file systems such as
        // ext4 write a truncated file through to the disk when it is closed,
        // which costs milliseconds on every card shown.
        QFile::remove(chemin);
    }
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const auto taille = static_cast<qint64>(octets.size());
    // Success needs every byte written, the flush to succeed and no error reported after closing;
    // otherwise the result is false.
    const bool ecrit = f.write(octets.data(), taille) == taille && f.flush();
    f.close();
    return ecrit && f.error() == QFileDevice::NoError;
}

bool CreeDossier(const QString &chemin)
{
    const QString c = AjouteBarre(chemin);
    // Absolute paths start after the root "/", relative ones at their first
    // component; each folder along the way is made when missing.
    qsizetype i = c.startsWith(QLatin1Char('/')) ? 1 : 0;
    // For example "/a/b" becomes "/a/b/", and the loop checks "/a" and then "/a/b".
    while ((i = c.indexOf(QLatin1Char('/'), i)) >= 0) {
        const QString partie = c.left(i);
        if (!partie.isEmpty() && !QFileInfo(partie).isDir())
            QDir().mkdir(partie);
        ++i;
    }
    return true;
}

qint16 CompteFichiers(QString motif)
{
    // Double quotes are removed so that a quoted pattern still works. The last path component is
    // the wildcard pattern and the rest is the folder searched. The count is capped at 32767 to
    // fit in qint16.
    motif.remove(QLatin1Char('"'));
    const QFileInfo info(motif);
    const QString nom = info.fileName();
    if (nom.isEmpty())
        return -52;  // bad file name
    QDir dossier = info.dir();
    if (!dossier.exists())
        return -76;  // path not found
    dossier.setNameFilters({nom});
    dossier.setFilter(QDir::Files);  // ordinary files: no folders, no hidden ones
    const auto n = dossier.entryList().size();
    return static_cast<qint16>(std::min<qsizetype>(n, 32767));
}

qint32 PositionEnregistrement(qint16 numero, qint16 longueur, qint16 decalage)
{
    // The product is computed in 32 bits, so values near the qint16 limits cannot overflow.
    // Example: record 3 of 16-byte records, field at offset 2, gives 16 × 2 + 2 + 1 = 35.
    return static_cast<qint32>(longueur) * (static_cast<qint32>(numero) - 1) + decalage + 1;
}

void RemplaceTout(QString &texte, const QString &cherche, const QString &remplace)
{
    if (cherche.isEmpty())
        return;
    if (remplace.contains(cherche)) {
        // Replacing one occurrence at a time would never end here.
        texte.replace(cherche, remplace);
        return;
    }
    // Each pass replaces the first occurrence and searches again from the start. An occurrence
    // created by a replacement is therefore replaced too: "aab" with "ab"→"b" becomes "ab" and
    // then "b".
    qsizetype p;
    while ((p = texte.indexOf(cherche)) >= 0)
        texte.replace(p, cherche.size(), remplace);
}

QString LitValeurRegistre(const QString &racine, const QString &cle, const QString &valeur)
{
    return plateforme().LitValeurRegistre(racine, cle, valeur).trimmed();
}

ResultatEcriture DeplaceFichier(const QString &source, const QString &cible)
{
    // Empty names, and sources that are not ordinary visible files, give ENOENT. A read failure
    // passes on the reader's own error.
    if (source.isEmpty() || cible.isEmpty())
        return {ENOENT};
    const QFileInfo infoSource(source);
    if (!infoSource.isFile() || infoSource.isHidden())
        return {ENOENT};
    const LectureFichier lu = LitFichierStocke(source);
    if (!lu)
        return {lu.erreur};
    // The source goes only once the target holds all of it.
    const ResultatEcriture r = RemplaceFichier(cible, lu.octets, LectureSeule::Ignoree);
    // The target is written with LectureSeule::Ignoree. If the source then cannot be removed, the
    // result is EACCES and the copy stays in place.
    if (r && !QFile::remove(source))
        return {EACCES};
    return r;
}
