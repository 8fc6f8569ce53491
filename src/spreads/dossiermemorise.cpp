#include "dossiermemorise.h"

#include "dossiers.h"
#include "texte1252.h"
#include "verroudossier.h"

#include <QFileInfo>

#include <cerrno>

namespace {

QString FichierRep(const QString &dossierDocuments)
{
    return dossierDocuments + QStringLiteral("Rep.Dat");
}

}  // namespace

QString DossierMemorise(const QString &dossierDocuments)
{
    QString dossier = dossierDocuments;
    if (const LectureFichier rep = LitFichierStocke(FichierRep(dossierDocuments)); rep) {
        QByteArray ligne = rep.octets.left(4095);
        if (const qsizetype fin = ligne.indexOf('\n'); fin >= 0)
            ligne.truncate(fin + 1);
        while (ligne.endsWith('\n') || ligne.endsWith('\r'))
            ligne.chop(1);
        const QString lu = DepuisWindows1252(ligne).trimmed();
        // A NUL byte ends any path the system is given: such a line names
        // no folder.
        if (!lu.isEmpty() && !lu.contains(QChar(u'\0')) && QFileInfo(lu).isDir())
            dossier = lu;
    }
    return AjouteBarre(dossier);
}

ResultatEcriture MemoriseDossier(const QString &dossierDocuments, const QString &dossier)
{
    bool perte = false;
    const QByteArray ligne = VersWindows1252(dossier, &perte) + "\r\n";
    // A line break inside the name would cut it short when read back.
    if (perte || dossier.contains(QLatin1Char('\n')) || dossier.contains(QLatin1Char('\r')))
        return {EILSEQ};
    // The same folder again: the file already says so, and rewriting it would
    // only wait for the disk.
    const QString rep = FichierRep(dossierDocuments);
    const VerrouDossier verrou(rep);
    if (!verrou)
        return {verrou.erreur()};
    const LectureFichier lu = LitFichierStocke(rep);
    if (!lu)
        return {lu.erreur};
    if (lu.octets == ligne)
        return {};
    return RemplaceFichier(rep, ligne);
}
