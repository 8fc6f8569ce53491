/*
 * Turns a database result code into a cause, a cause into a French message for the user, and moves
 * a damaged journal aside under a free, stamped name. CauseDuCode gives the cause that
 * MessageErreurJournal puts into words. MetDeCote builds its target from NomDeCote. Once the main
 * file has moved, it carries the "-wal" and "-shm" files along under the same new name.
 */
#include "erreurjournal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

CauseJournal CauseDuCode(int code)
{
    // Only the low byte is looked at, so an extended code falls into the case of its primary code:
    // 261 & 0xff is 5, which gives Occupe.
    switch (code & 0xff) {
    case 5:  // SQLITE_BUSY
    case 6:  // SQLITE_LOCKED
        return CauseJournal::Occupe;
    case 8:  // SQLITE_READONLY
        return CauseJournal::LectureSeule;
    case 13:  // SQLITE_FULL
        return CauseJournal::Plein;
    case 11:  // SQLITE_CORRUPT
        return CauseJournal::Abime;
    case 26:  // SQLITE_NOTADB
        return CauseJournal::PasUneBase;
    // Every code not listed here falls back to Inaccessible, including codes that are not errors.
    default: return CauseJournal::Inaccessible;
    }
}

QString MessageErreurJournal(const QString &chemin, const ErreurJournal &erreur)
{
    // Native separators, so the path reads as the user's system writes it.
    const QString fichier = QDir::toNativeSeparators(chemin);
    switch (erreur.cause) {
    // No cause gives no message: an empty string.
    case CauseJournal::Aucune: return {};
    case CauseJournal::Occupe:
        return QStringLiteral("Le journal %1 est occupé par un autre programme depuis plusieurs secondes : "
                              "rien n'y a été écrit. Réessayez dans un instant.")
            .arg(fichier);
    case CauseJournal::LectureSeule:
        return QStringLiteral("Le journal %1 ne peut pas être modifié : le fichier ou son dossier est en lecture "
                              "seule. Rien n'y a été écrit.")
            .arg(fichier);
    case CauseJournal::Plein:
        return QStringLiteral("Le disque du journal %1 est plein : rien n'y a été écrit. Libérez de la place, puis "
                              "réessayez.")
            .arg(fichier);
    case CauseJournal::Abime:
        return QStringLiteral("Le journal %1 est abîmé : il ne peut plus être lu en entier.").arg(fichier);
    case CauseJournal::PasUneBase:
        return QStringLiteral("Le fichier %1 n'est pas un journal de tirages : il ne peut pas être lu.").arg(fichier);
    case CauseJournal::PasUnFichier:
        return QStringLiteral("%1 n'est pas un fichier ordinaire (un dossier ou un fichier spécial porte ce nom) : "
                              "le journal ne peut pas y être tenu.")
            .arg(fichier);
    case CauseJournal::TropRecent:
        return QStringLiteral("Le journal %1 a été écrit par une version plus récente du programme : cette version "
                              "ne peut pas le lire. Il est laissé tel quel.")
            .arg(fichier);
    case CauseJournal::Inaccessible: break;
    }
    // Only the general case shows the database's own words, in parentheses after "lu". With an
    // empty detail nothing is added, and the sentence ends "ne peut pas être ouvert ou lu.".
    return QStringLiteral("Le journal %1 ne peut pas être ouvert ou lu%2.")
        .arg(fichier, erreur.detail.isEmpty() ? QString() : QStringLiteral(" (") + erreur.detail + QLatin1Char(')'));
}

QString NomDeCote(const QString &chemin, const QDateTime &quand)
{
    // The stamp has a precision of one second: the path, then ".abime-", the year, month and day,
    // a dash, then the hours, minutes and seconds.
    return chemin + QStringLiteral(".abime-") + quand.toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

QString MetDeCote(const QString &chemin, const QDateTime &quand)
{
    QString cible = NomDeCote(chemin, quand);
    // When the stamped name is taken, "-2", "-3" and so on are added to it in turn until a name is
    // free, so an earlier damaged copy from the same second is never overwritten.
    for (int n = 2; QFileInfo::exists(cible); ++n)
        cible = NomDeCote(chemin, quand) + QLatin1Char('-') + QString::number(n);
    // If the main file cannot be moved, nothing else is moved, and the empty string tells the
    // caller so.
    if (!QFile::rename(chemin, cible))
        return {};
    // The log and its index belong to the damaged file: they go with it.
    for (const char *suffixe : {"-wal", "-shm"}) {
        const QString s = QLatin1String(suffixe);
        // Side files are moved only when they exist. A failed move of one of them does not change
        // the result.
        if (QFileInfo::exists(chemin + s))
            QFile::rename(chemin + s, cible + s);
    }
    return cible;
}
