// Any bytes as a colour file (CENTRFON.FIC, TAROTFON.FIC): every record
// reads as a 16-bit index; a colour step on a record writes that record
// only, keeps every other byte, and reads back an index of the cycle.
// A broken rule aborts, so the fuzzer reports it.
#include "appuifuzz.h"
#include "couleurs.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

namespace {

QString Fichier()
{
    static const QString f = DossierDuFuzzer("fuzz-couleurs") + QStringLiteral("TAROTFON.FIC");
    return f;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    InstalleSansSynchronisation();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *donnees, std::size_t taille)
{
    if (taille < 2)
        return 0;
    // The first byte picks the record to step (1..4), the second the index
    // it starts from; the rest is the file.
    const int numero = donnees[0] % 4 + 1;
    const int courant = static_cast<std::int8_t>(donnees[1]);
    const QByteArray octets(reinterpret_cast<const char *>(donnees + 2), static_cast<qsizetype>(taille - 2));
    const QString fichier = Fichier();
    Verifie(static_cast<bool>(RemplaceFichier(fichier, octets)), "the file is written");

    const int records = static_cast<int>(octets.size() / kLongueurEnregistrementCouleur) + 2;
    for (int n = 0; n <= records; ++n)
        (void)LitEnregistrementCouleur(fichier, n);
    Verifie(LitEnregistrementCouleur(fichier, records + 1) == 0, "a record beyond the end reads 0");

    for (const int maximum : {15, 16}) {
        Verifie(static_cast<bool>(RemplaceFichier(fichier, octets)), "the file is written again");
        ResultatEcriture r;
        const qint16 lu = PasDeCouleur(fichier, numero, courant, maximum, &r);
        Verifie(static_cast<bool>(r), "the step is written");
        const int attendu = (courant < 0 || courant >= maximum) ? 0 : courant + 1;
        Verifie(lu == attendu, "the step reads back the index it wrote");
        const QByteArray apres = Contenu(fichier);
        const qsizetype debut = (numero - 1) * kLongueurEnregistrementCouleur;
        Verifie(apres.size() == std::max(octets.size(), debut + kLongueurEnregistrementCouleur),
                "the file grows to the record, no further");
        Verifie(apres.left(debut) == octets.left(debut).leftJustified(debut, '\0'),
                "the records before stay, the missing ones are zero bytes");
        Verifie(apres.mid(debut + kLongueurEnregistrementCouleur) == octets.mid(debut + kLongueurEnregistrementCouleur),
                "the records after stay");
    }
    return 0;
}
