#include "fichiertirage.h"

#include "dossiers.h"
#include "fichetirage.h"
#include "texte1252.h"
#include "verroudossier.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>

QString FichierTirage(const QString &dossier)
{
    return dossier + QStringLiteral("TIRAGE.FIC");
}

bool FichierTirageExiste(const QString &dossier)
{
    return CompteFichiers(FichierTirage(dossier)) > 0;
}

namespace {

QByteArray OctetsDeFiche(const QString &fiche)
{
    return VersWindows1252(fiche).leftJustified(kLongueurFiche, ' ', true);
}

}  // namespace

QStringList LitFichesTirage(const QString &chemin)
{
    // Read at once and cut up: no read and no buffer per record.
    return FichesDe(LitFichierEntier(chemin));
}

bool FinDeFichierAbimee(const QString &chemin)
{
    const QFileInfo info(chemin);
    return info.isFile() && info.size() % kLongueurFiche != 0;
}

QString CopieDeFichierAbime(const QString &chemin)
{
    // Each damaged file the user had is kept: the first free name, and once
    // all are taken, the oldest copy makes room.
    QString plusAncienne;
    QDateTime datePlusAncienne;
    for (int rang = 0; rang < kCopiesDeFichierAbime; ++rang) {
        const QString copie =
            chemin + QStringLiteral(".bak") + (rang ? QLatin1Char('.') + QString::number(rang) : QString());
        const QFileInfo info(copie);
        if (!info.exists() && !info.isSymLink())
            return copie;
        if (plusAncienne.isEmpty() || info.lastModified() < datePlusAncienne) {
            plusAncienne = copie;
            datePlusAncienne = info.lastModified();
        }
    }
    return plusAncienne;
}

ResultatEcriture RemplaceFichierTirage(const QString &chemin, const QByteArray &octets)
{
    // The bytes of a damaged end would be gone after this write: the file as
    // it was is kept beside it first, and nothing is written without that
    // copy. The copy is itself a replacement: an older copy it takes the
    // place of is there until the new one is whole on the disk.
    if (FinDeFichierAbimee(chemin)) {
        const LectureFichier lu = LitFichierStocke(chemin);
        if (!lu)
            return {lu.erreur};
        if (const ResultatEcriture r = RemplaceFichier(CopieDeFichierAbime(chemin), lu.octets); !r)
            return r;
    }
    return RemplaceFichier(chemin, octets);
}

ResultatEcriture AjouteFicheTirage(const QString &chemin, const QString &fiche)
{
    // Read again under the lock: what another copy of the program appended
    // since this one showed the file stays.
    const VerrouDossier verrou(chemin);
    if (!verrou)
        return {verrou.erreur()};
    LectureFichier lu = LitFichierStocke(chemin);
    if (!lu)
        return {lu.erreur};
    QByteArray &octets = lu.octets;
    // After the last whole record: a partial record left at the end by a
    // damaged file is written over (and kept in the copy).
    octets.truncate(octets.size() / kLongueurFiche * kLongueurFiche);
    octets += OctetsDeFiche(fiche);
    return RemplaceFichierTirage(chemin, octets);
}

ResultatEcriture CreeFichierTirage(const QString &chemin)
{
    const VerrouDossier verrou(chemin);
    if (!verrou)
        return {verrou.erreur()};
    // Another copy of the program may have created it meanwhile: its records stay.
    const LectureFichier lu = LitFichierStocke(chemin);
    if (!lu.absent)
        return {lu.erreur};
    return RemplaceFichierTirage(chemin, OctetsDeFiche(FicheExemple()));
}

namespace {

// The rank (from 0) of the record reading `texte` nearest to `position` (from
// 1), where the user saw it: another copy of the program may have added or
// removed records before it since. -1 when the file no longer holds it.
qsizetype RangDeFiche(const QByteArray &octets, int position, const QString &texte)
{
    const qsizetype nombre = NombreDeFiches(octets);
    const auto Lit = [&](qsizetype rang) { return DepuisWindows1252(FicheDans(octets, rang)) == texte; };
    const qsizetype vu = std::clamp<qsizetype>(position - 1, 0, std::max<qsizetype>(nombre - 1, 0));
    for (qsizetype ecart = 0; ecart < nombre; ++ecart) {
        if (vu + ecart < nombre && Lit(vu + ecart))
            return vu + ecart;
        if (ecart > 0 && vu - ecart >= 0 && Lit(vu - ecart))
            return vu - ecart;
        if (vu + ecart >= nombre && vu - ecart < 0)
            break;
    }
    return -1;
}

}  // namespace

ResultatSuppression SupprimeFicheTirage(const QString &chemin, int position, const QString &texte)
{
    ResultatSuppression r;
    const VerrouDossier verrou(chemin);
    if (!verrou) {
        r.ecriture = {verrou.erreur()};
        r.gardees = LitFichierEntier(chemin);
        r.gardees.truncate(NombreDeFiches(r.gardees) * kLongueurFiche);
        return r;
    }
    // The records kept are copied as they are stored, never through text.
    const LectureFichier lu = LitFichierStocke(chemin);
    if (!lu) {
        r.ecriture = {lu.erreur};
        return r;
    }
    const QByteArray &octets = lu.octets;
    const qsizetype nombre = NombreDeFiches(octets);
    const qsizetype otee = position >= 1 ? RangDeFiche(octets, position, texte) : -1;
    QByteArray &gardees = r.gardees;
    if (otee < 0) {
        // Already gone (another copy of the program deleted it): nothing to write.
        gardees = octets.left(nombre * kLongueurFiche);
        return r;
    }
    gardees.reserve((nombre - 1) * kLongueurFiche);
    gardees += QByteArrayView(octets).first(otee * kLongueurFiche);
    gardees += QByteArrayView(octets).sliced((otee + 1) * kLongueurFiche, (nombre - otee - 1) * kLongueurFiche);
    if (gardees.isEmpty()) {
        // Nothing left: an empty spread file, so that the record is really gone.
        if (nombre > 0)
            r.ecriture = RemplaceFichierTirage(chemin, {});
        r.fichierRemplace = nombre > 0 && r.ecriture;
    } else {
        r.ecriture = RemplaceFichierTirage(chemin, gardees);
        r.fichierRemplace = static_cast<bool>(r.ecriture);
    }
    r.ficheOtee = r.fichierRemplace && otee >= 0;
    if (!r.fichierRemplace)
        gardees = octets.left(nombre * kLongueurFiche);
    return r;
}
