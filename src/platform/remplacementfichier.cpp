#include "remplacementfichier.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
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

ResultatEcriture RemplaceFichier(const QString &chemin, QByteArrayView contenu, LectureSeule lectureSeule)
{
    if (chemin.isEmpty())
        return {ENOENT};
    AppelsFichier &systeme = *appels();
    const QByteArray cible = QFile::encodeName(Destination(chemin));
    const qsizetype barre = cible.lastIndexOf('/');
    const QByteArray dossier = cible.left(barre + 1);
    // The rename would go through rights the file refuses: a file the user
    // made read-only, or one they may not write, stays as it is. Its bits
    // are looked at too, since the administrator passes any access test.
    struct stat existant {};
    const bool existe = ::stat(cible.constData(), &existant) == 0;
    if (existe && S_ISREG(existant.st_mode) && lectureSeule == LectureSeule::Refusee) {
        if ((existant.st_mode & 0222) == 0)
            return {kErreurLectureSeule};
        if (::faccessat(AT_FDCWD, cible.constData(), W_OK, AT_EACCESS) != 0 && errno != EROFS)
            return {errno == EACCES ? kErreurLectureSeule : errno};
    }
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

    // The rights and owners of the file it replaces (as far as the system
    // lets this user give them); a new file gets the usual rights (what the
    // user's mask leaves of read and write for all).
    mode_t droits;
    if (existe) {
        droits = existant.st_mode & 07777;
        if (::fchown(d, existant.st_uid, existant.st_gid) != 0) {
            // Another user's file in a shared folder: its group at least.
            [[maybe_unused]] const int groupe = ::fchown(d, static_cast<uid_t>(-1), existant.st_gid);
        }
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

LectureFichier LitFichierStocke(const QString &chemin)
{
    LectureFichier r;
    const QByteArray nom = QFile::encodeName(chemin);
    if (nom.isEmpty()) {
        r.erreur = ENOENT;
        return r;
    }
    // The type is looked at before opening: opening a device may already act
    // on it. Non-blocking, so that a FIFO put there between the look and the
    // opening still cannot hold the program.
    struct stat etat {};
    if (::stat(nom.constData(), &etat) == 0 && !S_ISREG(etat.st_mode)) {
        r.erreur = S_ISDIR(etat.st_mode) ? EISDIR : kErreurPasUnFichier;
        return r;
    }
    const int d = ::open(nom.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (d < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            r.absent = true;
        else
            r.erreur = errno ? errno : EIO;
        return r;
    }
    if (::fstat(d, &etat) != 0) {
        r.erreur = errno ? errno : EIO;
    } else if (S_ISDIR(etat.st_mode)) {
        r.erreur = EISDIR;
    } else if (!S_ISREG(etat.st_mode)) {
        r.erreur = kErreurPasUnFichier;
    } else {
        // Read to the end rather than to the size seen: the file may grow.
        r.octets.reserve(static_cast<qsizetype>(etat.st_size) + 1);
        for (;;) {
            if (r.octets.capacity() - r.octets.size() < 65536)
                r.octets.reserve(r.octets.capacity() + std::max<qsizetype>(65536, r.octets.size() / 2));
            const qsizetype avant = r.octets.size();
            const size_t place = static_cast<size_t>(r.octets.capacity() - avant);
            r.octets.resize(r.octets.capacity());
            const ssize_t n = ::read(d, r.octets.data() + avant, place);
            if (n < 0 && errno == EINTR) {
                r.octets.resize(avant);
                continue;
            }
            r.octets.resize(avant + std::max<ssize_t>(n, 0));
            if (n < 0)
                r.erreur = errno ? errno : EIO;
            if (n <= 0)
                break;
        }
    }
    ::close(d);
    if (r.erreur)
        r.octets = QByteArray();
    return r;
}

QByteArray LitFichierEntier(const QString &chemin, bool *ok)
{
    LectureFichier l = LitFichierStocke(chemin);
    if (ok)
        *ok = static_cast<bool>(l);
    return std::move(l.octets);
}

int RetireTemporairesAbandonnes(const QString &dossier, const QStringList &noms, std::chrono::seconds age)
{
    if (dossier.isEmpty() || noms.isEmpty())
        return 0;
    QStringList echappes;
    for (const QString &nom : noms)
        echappes << QRegularExpression::escape(nom);
    static const QString kModele = QStringLiteral("^\\.(%1)(\\.bak(\\.[0-9]+)?)?\\.[A-Za-z0-9]{6}$");
    const QRegularExpression modele(kModele.arg(echappes.join(QLatin1Char('|'))));
    const QDir d(dossier);
    const auto limite = QDateTime::currentDateTime().addSecs(-age.count());
    int retires = 0;
    for (const QFileInfo &info : d.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks)) {
        if (!modele.match(info.fileName()).hasMatch() || !info.isFile() || info.ownerId() != ::geteuid() ||
            info.lastModified() > limite)
            continue;
        retires += QFile::remove(info.absoluteFilePath()) ? 1 : 0;
    }
    return retires;
}

namespace {

// The cause of a failure, as the end of a French sentence: the one place
// that words them, for reading and for writing.
QString Cause(int erreur, bool ecriture)
{
    switch (erreur) {
    case ENOSPC:
    case EDQUOT: return QStringLiteral("le disque est plein");
    case EACCES:
    case EPERM:
        return ecriture ? QStringLiteral("l'écriture y est refusée") : QStringLiteral("la lecture en est refusée");
    case EROFS: return QStringLiteral("le disque est en lecture seule");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("le dossier est introuvable");
    case EFBIG: return QStringLiteral("le fichier dépasse la taille permise");
    case EISDIR: return QStringLiteral("un dossier porte ce nom");
    case EIO: return QStringLiteral("le disque a signalé une erreur");
    case kErreurPasUnFichier:
        return QStringLiteral("ce n'est pas un fichier ordinaire (un tube, une prise ou un périphérique porte ce nom)");
    case kErreurLectureSeule: return QStringLiteral("le fichier est en lecture seule");
    case kErreurOccupe: return QStringLiteral("une autre copie du programme s'en sert ; réessayez dans un moment");
    default: return QStringLiteral("erreur système n° ") + QString::number(erreur);
    }
}

}  // namespace

QString MessageEchecEcriture(const QString &chemin, const ResultatEcriture &resultat)
{
    const QFileInfo info(chemin);
    return QStringLiteral("Le fichier ") + info.fileName() + QStringLiteral(" n'a pas pu être enregistré dans ") +
           QDir::toNativeSeparators(info.absolutePath()) + QStringLiteral(" : ") + Cause(resultat.erreur, true) +
           QStringLiteral(".\nLe fichier tel qu'il était avant reste intact.");
}

QString MessageEchecLecture(const QString &chemin, int erreur)
{
    return QStringLiteral("Le fichier ") + QDir::toNativeSeparators(QFileInfo(chemin).absoluteFilePath()) +
           QStringLiteral(" ne peut pas être lu : ") + Cause(erreur, false) + QLatin1Char('.');
}
