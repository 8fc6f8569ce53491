/*
 * Keeps one process-wide layer, created as the Linux one on first use unless a test installed
 * another first. Installing swaps layers and hands back the previous one, which may be empty.
 */
#include "plateforme.h"

#include "plateformelinux.h"

#include <QProcess>

namespace {
std::unique_ptr<Plateforme> &actuelle()
{
    static std::unique_ptr<Plateforme> p;
    return p;
}
}  // namespace

Plateforme &plateforme()
{
    auto &p = actuelle();
    if (!p)
        p = std::make_unique<PlateformeLinux>();
    return *p;
}

std::unique_ptr<Plateforme> DefinitPlateforme(std::unique_ptr<Plateforme> nouvelle)
{
    std::swap(actuelle(), nouvelle);
    return nouvelle;
}

QStringList DecoupeLigneCommande(const QString &ligneCommande)
{
    return QProcess::splitCommand(ligneCommande);
}
