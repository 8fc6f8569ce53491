// A disk of its own, small, that a test fills to its last byte: a tmpfs
// mounted on a folder. Only the administrator may mount one; elsewhere
// Monte() is false and the test says it skipped.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

class PetitDisque {
public:
    explicit PetitDisque(QString dossier) : dossier_(std::move(dossier))
    {
        QDir().mkpath(dossier_);
        monte_ = ::geteuid() == 0 &&
                 ::mount("tmpfs", QFile::encodeName(dossier_).constData(), "tmpfs", 0, "size=2m,mode=0777") == 0;
    }
    ~PetitDisque()
    {
        if (monte_)
            ::umount2(QFile::encodeName(dossier_).constData(), MNT_DETACH);
    }
    PetitDisque(const PetitDisque &) = delete;
    PetitDisque &operator=(const PetitDisque &) = delete;

    bool Monte() const { return monte_; }

    // Takes every byte left with the file `nom`; false when the disk did
    // not say it was full.
    bool Remplit(const QString &nom = QStringLiteral("bouche-trou")) const
    {
        const int f = ::open(QFile::encodeName(dossier_ + QLatin1Char('/') + nom).constData(),
                             O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (f < 0)
            return false;
        static const char bloc[4096] = {};
        ssize_t n = 0;
        while ((n = ::write(f, bloc, sizeof bloc)) > 0) {
        }
        const bool plein = n < 0 && errno == ENOSPC;
        ::close(f);
        return plein;
    }
    void Libere(const QString &nom = QStringLiteral("bouche-trou")) const
    {
        QFile::remove(dossier_ + QLatin1Char('/') + nom);
    }

private:
    QString dossier_;
    bool monte_ = false;
};
