// What the fuzz targets of the stored files share: a scratch folder, file
// replacements without flushing to disk, and a rule check that aborts.
#pragma once

#include "remplacementfichier.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <stdlib.h>

// Nothing a fuzzer writes needs to reach the disk: no fsync, so that it
// runs fast.
class SansSynchronisation : public AppelsFichier {
public:
    int Synchronise(int) override { return 0; }
};

inline void InstalleSansSynchronisation()
{
    DefinitAppelsFichier(std::make_unique<SansSynchronisation>());
}

// A folder of its own under /tmp for the run, ending with "/".
inline QString DossierDuFuzzer(const char *nom)
{
    QByteArray modele = QByteArray("/tmp/") + nom + "-XXXXXX";
    if (!mkdtemp(modele.data()))
        std::abort();
    return QString::fromLocal8Bit(modele) + QLatin1Char('/');
}

inline void Verifie(bool condition, const char *regle)
{
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", regle);
        std::abort();
    }
}

inline QByteArray Contenu(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
