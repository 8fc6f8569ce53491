#include "verroudossier.h"

#include "remplacementfichier.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>

namespace {

std::chrono::milliseconds &attente()
{
    // Another copy holds the lock for one read and one write: well under a
    // second, even for a large spread file on a slow disk.
    static std::chrono::milliseconds a{5000};
    return a;
}

// The folders this process holds, and how many times.
QHash<QString, int> &tenus()
{
    static QHash<QString, int> t;
    return t;
}

}  // namespace

QString VerrouDossier::NomFichierVerrou()
{
    return QStringLiteral(".velarcane-verrou");
}

std::chrono::milliseconds VerrouDossier::DefinitAttente(std::chrono::milliseconds nouvelle)
{
    std::swap(attente(), nouvelle);
    return nouvelle;
}

VerrouDossier::VerrouDossier(const QString &fichier)
{
    dossier_ = QFileInfo(fichier).absolutePath();
    if (int &n = tenus()[dossier_]; n > 0) {
        ++n;
        return;
    }
    verrou_ = std::make_unique<QLockFile>(QDir(dossier_).filePath(NomFichierVerrou()));
    // A lock whose holder is gone from this machine is taken over at once;
    // one from another machine of a network folder, once this old.
    verrou_->setStaleLockTime(30000);
    if (verrou_->tryLock(attente())) {
        tenus()[dossier_] = 1;
        return;
    }
    if (verrou_->error() == QLockFile::LockFailedError)
        erreur_ = kErreurOccupe;
    verrou_.reset();
    tenus().remove(dossier_);
}

VerrouDossier::~VerrouDossier()
{
    auto il = tenus().find(dossier_);
    if (il == tenus().end())
        return;
    if (--il.value() == 0)
        tenus().erase(il);
    // The QLockFile, when this one holds it, unlocks as it goes.
}
