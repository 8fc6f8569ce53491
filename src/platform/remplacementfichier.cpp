#include "remplacementfichier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

int AppelsFichier::CreeTemporaire(QByteArray &modele)
{
    return ::mkostemp(modele.data(), O_CLOEXEC);
}

ssize_t AppelsFichier::Ecrit(int descripteur, const char *octets, size_t taille)
{
    return ::write(descripteur, octets, taille);
}

int AppelsFichier::Synchronise(int descripteur)
{
    return ::fsync(descripteur);
}

int AppelsFichier::Renomme(const QByteArray &source, const QByteArray &cible)
{
    return ::rename(source.constData(), cible.constData());
}

namespace {

std::unique_ptr<AppelsFichier> &appels()
{
    static std::unique_ptr<AppelsFichier> a = std::make_unique<AppelsFichier>();
    return a;
}

// The file a path stands for: a symbolic link is followed, so that the link
// stays and its target gets the content.
QString Destination(const QString &chemin)
{
    QFileInfo info(chemin);
    for (int sauts = 0; info.isSymLink() && sauts < 40; ++sauts)
        info.setFile(info.symLinkTarget());
    return info.absoluteFilePath();
}

}  // namespace

std::unique_ptr<AppelsFichier> DefinitAppelsFichier(std::unique_ptr<AppelsFichier> nouveaux)
{
    std::swap(appels(), nouveaux);
    return nouveaux;
}

ResultatEcriture RemplaceFichier(const QString &chemin, QByteArrayView contenu)
{
    if (chemin.isEmpty())
        return {ENOENT};
    AppelsFichier &systeme = *appels();
    const QByteArray cible = QFile::encodeName(Destination(chemin));
    const qsizetype barre = cible.lastIndexOf('/');
    const QByteArray dossier = cible.left(barre + 1);
    // Hidden and beside the target: the rename then stays within one file system.
    QByteArray temporaire = dossier + '.' + cible.mid(barre + 1) + ".XXXXXX";
    const int d = systeme.CreeTemporaire(temporaire);
    if (d < 0)
        return {errno ? errno : EIO};

    auto echec = [&](int erreur) {
        ::close(d);
        ::unlink(temporaire.constData());
        return ResultatEcriture{erreur ? erreur : EIO};
    };

    // The rights of the file it replaces; a new file gets the usual ones
    // (what the user's mask leaves of read and write for all).
    struct stat existant {};
    mode_t droits;
    if (::stat(cible.constData(), &existant) == 0) {
        droits = existant.st_mode & 07777;
    } else {
        const mode_t masque = ::umask(0);
        ::umask(masque);
        droits = 0666 & ~masque;
    }
    if (::fchmod(d, droits) != 0)
        return echec(errno);

    const char *octets = contenu.data();
    size_t reste = static_cast<size_t>(contenu.size());
    while (reste > 0) {
        const ssize_t n = systeme.Ecrit(d, octets, reste);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return echec(n == 0 ? ENOSPC : errno);
        octets += n;
        reste -= static_cast<size_t>(n);
    }
    if (systeme.Synchronise(d) != 0)
        return echec(errno);
    if (::close(d) != 0) {
        const int erreur = errno;
        ::unlink(temporaire.constData());
        return {erreur ? erreur : EIO};
    }
    if (systeme.Renomme(temporaire, cible) != 0) {
        const int erreur = errno;
        ::unlink(temporaire.constData());
        return {erreur ? erreur : EIO};
    }
    // The new name itself reaches the disk with its folder.
    const int dd = ::open(dossier.isEmpty() ? "." : dossier.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dd >= 0) {
        systeme.Synchronise(dd);
        ::close(dd);
    }
    return {};
}

QByteArray LitFichierEntier(const QString &chemin, bool *ok)
{
    QFile f(chemin);
    if (!f.exists()) {
        if (ok)
            *ok = true;
        return {};
    }
    const bool ouvert = f.open(QIODevice::ReadOnly);
    QByteArray octets = ouvert ? f.readAll() : QByteArray();
    if (ok)
        *ok = ouvert && f.error() == QFileDevice::NoError;
    return octets;
}

QString MessageEchecEcriture(const QString &chemin, const ResultatEcriture &resultat)
{
    QString cause;
    switch (resultat.erreur) {
    case ENOSPC:
    case EDQUOT: cause = QStringLiteral("le disque est plein"); break;
    case EACCES:
    case EPERM: cause = QStringLiteral("l'écriture y est refusée"); break;
    case EROFS: cause = QStringLiteral("le disque est en lecture seule"); break;
    case ENOENT:
    case ENOTDIR: cause = QStringLiteral("le dossier est introuvable"); break;
    case EFBIG: cause = QStringLiteral("le fichier dépasse la taille permise"); break;
    case EISDIR: cause = QStringLiteral("un dossier porte ce nom"); break;
    case EIO: cause = QStringLiteral("le disque a signalé une erreur"); break;
    default: cause = QStringLiteral("erreur système n° ") + QString::number(resultat.erreur);
    }
    const QFileInfo info(chemin);
    return QStringLiteral("Le fichier ") + info.fileName() + QStringLiteral(" n'a pas pu être enregistré dans ") +
           QDir::toNativeSeparators(info.absolutePath()) + QStringLiteral(" : ") + cause +
           QStringLiteral(".\nLe fichier tel qu'il était avant reste intact.");
}
