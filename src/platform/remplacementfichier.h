// The one way the program stores a file the user keeps: the new content is
// written whole to a temporary file beside it, forced to disk, and renamed
// over the old file. A crash, a full disk or a refused rename at any step
// leaves the old content whole.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <QStringList>

#include <chrono>
#include <memory>
#include <sys/types.h>

// What became of a replacement: `erreur` is the system's error number of the
// step that failed, 0 when the file now holds the new content. A write whose
// result nobody looks at would fail in silence: the compiler says so.
struct [[nodiscard]] ResultatEcriture {
    int erreur = 0;
    explicit operator bool() const { return erreur == 0; }
};

// Causes of this program's own, numbered above the system's error numbers.
// A FIFO, a socket or a device bears the name of a stored file.
inline constexpr int kErreurPasUnFichier = 0x10000;
// The user made the file read-only: it is not replaced.
inline constexpr int kErreurLectureSeule = 0x10001;
// Another copy of the program kept the folder's lock for too long.
inline constexpr int kErreurOccupe = 0x10002;

// Whether a file the user may not write is replaced all the same: only a
// move onto it does that, as it deletes the target first.
enum class LectureSeule { Refusee, Ignoree };

// Replaces the whole content of `chemin` (created when missing). The file
// keeps its access rights and, as far as the system allows, its owners; a
// symbolic link keeps pointing at the file it names, which gets the new
// content. A file without any write right, or one this user may not write,
// is refused (kErreurLectureSeule), even for the administrator.
ResultatEcriture RemplaceFichier(const QString &chemin, QByteArrayView contenu,
                                 LectureSeule lectureSeule = LectureSeule::Refusee);

// A stored file read whole. `erreur` is 0 when it was read; a missing file
// (or folder) reads as empty, with `absent` set.
struct [[nodiscard]] LectureFichier {
    QByteArray octets;
    int erreur = 0;
    bool absent = false;
    explicit operator bool() const { return erreur == 0; }
};
// Every read of a file the user keeps goes through here. Only a regular file
// is read: a folder gives EISDIR, a FIFO, socket or device kErreurPasUnFichier,
// and none of them is waited on (a FIFO without a writer would hold the
// program for good).
LectureFichier LitFichierStocke(const QString &chemin);

// The file's whole content, or nothing (`ok` false) when it cannot be read.
// A missing file reads as empty and ok.
QByteArray LitFichierEntier(const QString &chemin, bool *ok = nullptr);

// What the user is told when `chemin` could not be stored (French, one
// sentence on the cause, one saying the previous content is kept).
QString MessageEchecEcriture(const QString &chemin, const ResultatEcriture &resultat);
// What the user is told when `chemin` could not be read: the file's full
// name and the cause.
QString MessageEchecLecture(const QString &chemin, int erreur);

// Removes from `dossier` the temporary files a replacement of one of the
// files `noms` left behind when the program was stopped half way (".NAME."
// and six letters or digits, or the same for a rescue copy "NAME.bak…"):
// only this user's regular files, untouched for `age`, so that a copy of the
// program writing right now keeps its own. Returns how many went.
int RetireTemporairesAbandonnes(const QString &dossier, const QStringList &noms, std::chrono::seconds age);

// The system calls of a replacement. Tests install their own to make each
// step fail in turn; each returns what the system call returns, errno set.
class AppelsFichier {
public:
    virtual ~AppelsFichier() = default;
    // Creates a new file from a mkstemp() pattern, which it completes.
    virtual int CreeTemporaire(QByteArray &modele);
    virtual ssize_t Ecrit(int descripteur, const char *octets, size_t taille);
    virtual int Synchronise(int descripteur);
    virtual int Renomme(const QByteArray &source, const QByteArray &cible);
};
// Installs other system calls (tests); returns the previous ones.
std::unique_ptr<AppelsFichier> DefinitAppelsFichier(std::unique_ptr<AppelsFichier> nouveaux);
