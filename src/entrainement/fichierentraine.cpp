#include "fichierentraine.h"

#include "etat.h"
#include "remplacementfichier.h"

#include <cerrno>

namespace {
constexpr char kSeparateur = ';';
const QString kFormatDate = QStringLiteral("yyyy-MM-dd");
}  // namespace

QString FichierEntrainement()
{
    return Etat().DossierDocuments + QStringLiteral("ENTRAINE.FIC");
}

std::optional<std::pair<Element, Etape>> LigneEntrainement(const QByteArray &ligne)
{
    const QList<QByteArray> champs = ligne.trimmed().split(kSeparateur);
    if (champs.size() != 4)
        return std::nullopt;
    bool ok = false;
    const int carte = champs[0].toInt(&ok);
    if (!ok || carte < 1 || carte > 22)
        return std::nullopt;
    const auto sorte = SorteDuCode(QString::fromLatin1(champs[1]));
    if (!sorte)
        return std::nullopt;
    const int boite = champs[2].toInt(&ok);
    if (!ok || boite < 1 || boite > kBoitesLeitner)
        return std::nullopt;
    const QDate echeance = QDate::fromString(QString::fromLatin1(champs[3]), kFormatDate);
    if (!echeance.isValid())
        return std::nullopt;
    return std::pair{Element{static_cast<qint16>(carte), *sorte}, Etape{boite, echeance}};
}

LectureEntrainement LitEntrainement(const QString &chemin)
{
    LectureEntrainement r;
    const LectureFichier lu = LitFichierStocke(chemin);
    if (!lu) {
        r.illisible = true;
        r.erreur = lu.erreur;
        return r;
    }
    const QByteArray &octets = lu.octets;
    for (QByteArray ligne : octets.split('\n')) {
        if (ligne.endsWith('\r'))
            ligne.chop(1);
        if (ligne.trimmed().isEmpty())
            continue;
        const auto item = LigneEntrainement(ligne);
        if (!item || !r.progres.insert(*item).second)
            r.etrangeres << ligne;
    }
    return r;
}

QByteArray FormateEntrainement(const Progres &progres, const QList<QByteArray> &etrangeres)
{
    QByteArray r;
    for (const auto &[e, etape] : progres)
        r += QStringLiteral("%1;%2;%3;%4\r\n")
                 .arg(e.carte, 2, 10, QLatin1Char('0'))
                 .arg(CodeSorte(e.sorte))
                 .arg(etape.boite)
                 .arg(etape.echeance.toString(kFormatDate))
                 .toLatin1();
    for (const QByteArray &ligne : etrangeres)
        r += ligne + "\r\n";
    return r;
}

ResultatEcriture EcritEntrainement(const QString &chemin, const Progres &progres, const QList<QByteArray> &etrangeres)
{
    // An empty documents folder would put the file wherever the process
    // stands.
    if (chemin.isEmpty() || !chemin.startsWith(QLatin1Char('/')))
        return {ENOENT};
    return RemplaceFichier(chemin, FormateEntrainement(progres, etrangeres));
}

QString MessageLignesEtrangeres(int nombre)
{
    if (nombre <= 0)
        return {};
    if (nombre == 1)
        return QStringLiteral("Une ligne du fichier des progrès n'est pas lisible : elle est laissée de côté, "
                              "et gardée telle quelle à la fin du fichier.");
    return QStringLiteral("%1 lignes du fichier des progrès ne sont pas lisibles : elles sont laissées de côté, "
                          "et gardées telles quelles à la fin du fichier.")
        .arg(nombre);
}

QString MessageProgresNonGarde(const QString &chemin, const ResultatEcriture &resultat)
{
    return MessageEchecEcriture(chemin, resultat) +
           QStringLiteral("\nLa séance continue, mais les progrès ne seront pas gardés.");
}

QString MessageProgresIllisible(const QString &chemin, int erreur)
{
    return MessageEchecLecture(chemin, erreur) +
           QStringLiteral("\nLa séance continue, mais les progrès ne seront pas gardés, pour ne pas remplacer ce "
                          "fichier.");
}
