// Any bytes as the folder memory Rep.Dat: the file window's folder is then
// the documents folder or a folder that exists, ending with "/". And any
// folder name: once remembered, it is the folder read back, or it is
// refused and Rep.Dat stays as it was. A broken rule aborts.
#include "appuifuzz.h"
#include "dossiermemorise.h"
#include "fichetirage.h"
#include "texte1252.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>

#include <cstdint>
#include <cstdlib>

namespace {

QString Dossier()
{
    static const QString d = DossierDuFuzzer("fuzz-repdat");
    return d;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    InstalleSansSynchronisation();
    QDir(Dossier()).mkpath(QStringLiteral("Tirages"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *donnees, std::size_t taille)
{
    const QByteArray octets(reinterpret_cast<const char *>(donnees), static_cast<qsizetype>(taille));
    const QString rep = Dossier() + QStringLiteral("Rep.Dat");
    Verifie(static_cast<bool>(RemplaceFichier(rep, octets)), "Rep.Dat is written");

    const QString lu = DossierMemorise(Dossier());
    Verifie(lu.endsWith(QLatin1Char('/')), "the folder ends with /");
    Verifie(lu == Dossier() || QFileInfo(lu).isDir(), "the folder exists, or is the documents folder");

    // The same bytes as the name of a folder under the documents folder
    // (what the file system can hold of them).
    QString nom = DepuisWindows1252(octets.left(200));
    nom.remove(QLatin1Char('/'));
    nom.remove(QChar(u'\0'));
    if (nom.isEmpty() || nom == QLatin1String(".") || nom == QLatin1String(".."))
        return 0;
    const QString dossier = Dossier() + QStringLiteral("Tirages/") + nom + QLatin1Char('/');
    if (!QDir().mkpath(dossier))
        return 0;
    const QByteArray avant = Contenu(rep);
    const ResultatEcriture r = MemoriseDossier(Dossier(), dossier);
    if (r)
        Verifie(DossierMemorise(Dossier()) == dossier, "a remembered folder reads back the same");
    else
        Verifie(Contenu(rep) == avant, "a refused folder leaves Rep.Dat as it was");
    QDir(dossier).removeRecursively();
    return 0;
}
