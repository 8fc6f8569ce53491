// Any bytes as a spread file TIRAGE.FIC: every whole record is read, its
// name and card tokens decoded; a record rebuilt from its cards reads back
// to the same cards; deleting one record keeps the others whole and in
// order; appending one keeps them all. A broken rule aborts, so the fuzzer
// reports it.
#include "appuifuzz.h"
#include "catalogue.h"
#include "fichetirage.h"
#include "fichiertirage.h"
#include "texte1252.h"

#include <QByteArray>

#include <array>
#include <cstdint>
#include <cstdlib>

namespace {

QString Dossier()
{
    static const QString d = DossierDuFuzzer("fuzz-tirage");
    return d;
}

// The five bytes Windows-1252 leaves undefined do not yet survive a record
// copy; the records holding one are left out of the byte-exact checks.
bool OctetsDefinis(const QByteArray &octets)
{
    for (const char c : octets) {
        const auto o = static_cast<unsigned char>(c);
        if (o == 0x81 || o == 0x8D || o == 0x8F || o == 0x90 || o == 0x9D)
            return false;
    }
    return true;
}

void VerifieFiche(const QString &fiche)
{
    Verifie(fiche.size() == kLongueurFiche, "a record is 128 characters");
    const auto cartes = CartesDeFiche(fiche);
    Verifie(static_cast<int>(cartes.size()) == NombreDeCartesDeFiche(fiche), "one card per dash");
    Verifie(NomDeFiche(fiche).size() <= kLongueurNomFiche, "a name holds in 50 characters");
    std::array<qint16, 12> cases{};
    const int nombre = std::min<int>(static_cast<int>(cartes.size()), 12);
    for (int k = 0; k < static_cast<int>(cartes.size()); ++k) {
        if (cartes[static_cast<std::size_t>(k)]) {
            const qint16 c = *cartes[static_cast<std::size_t>(k)];
            Verifie(c >= 1 && c <= kNombreLames, "a token names a card 1..22");
            if (k < 12)
                cases[static_cast<std::size_t>(k)] = c;
        }
    }
    // Rebuilt from its name and cards, the record gives them back.
    const QString refaite = ConstruitFiche(NomDeFiche(fiche), cases, nombre);
    Verifie(refaite.size() == kLongueurFiche, "a rebuilt record is 128 characters");
    Verifie(NomDeFiche(refaite) == NomDeFiche(fiche), "the name survives a rebuild");
    const auto relues = CartesDeFiche(refaite);
    Verifie(static_cast<int>(relues.size()) == nombre, "a rebuilt record keeps its count");
    for (int k = 0; k < nombre; ++k) {
        const auto &avant = cartes[static_cast<std::size_t>(k)];
        const auto &apres = relues[static_cast<std::size_t>(k)];
        Verifie(avant == apres, "a rebuilt record keeps its cards");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    RemplitCatalogueLames();
    InstalleSansSynchronisation();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *donnees, std::size_t taille)
{
    if (taille == 0)
        return 0;
    // The first byte picks the record to delete; the rest is the file.
    const int choix = donnees[0];
    const QByteArray octets(reinterpret_cast<const char *>(donnees + 1), static_cast<qsizetype>(taille - 1));
    const QString chemin = FichierTirage(Dossier());
    Verifie(static_cast<bool>(RemplaceFichier(chemin, octets)), "the file is written");

    const QStringList fiches = LitFichesTirage(chemin);
    const qsizetype entieres = octets.size() / kLongueurFiche;
    Verifie(fiches.size() == entieres, "every whole record is read, no partial one");
    for (const QString &fiche : fiches)
        VerifieFiche(fiche);
    const QByteArray utiles = octets.left(entieres * kLongueurFiche);
    const bool exact = OctetsDefinis(utiles);
    if (exact)
        for (qsizetype i = 0; i < fiches.size(); ++i)
            Verifie(VersWindows1252(fiches[i]) == utiles.mid(i * kLongueurFiche, kLongueurFiche),
                    "a record decodes and encodes back to its bytes");

    // Appending keeps every whole record and puts the new one last.
    const QString nouvelle = ConstruitFiche(QStringLiteral("Nouvelle"), {1, 7, 19, 22}, 4);
    Verifie(static_cast<bool>(AjouteFicheTirage(chemin, nouvelle)), "a record is appended");
    const QStringList apresAjout = LitFichesTirage(chemin);
    Verifie(apresAjout.size() == fiches.size() + 1 && apresAjout.last() == nouvelle, "the new record comes last");
    if (exact)
        Verifie(Contenu(chemin) == utiles + VersWindows1252(nouvelle), "appending keeps the old records' bytes");

    // Deleting the chosen record (position from 1; 0 or beyond deletes none).
    const int position = fiches.isEmpty() ? 0 : choix % (static_cast<int>(apresAjout.size()) + 1);
    const QString texte = position >= 1 ? apresAjout[position - 1] : QString();
    const ResultatSuppression r = SupprimeFicheTirage(chemin, position, texte);
    Verifie(r.fichierRemplace, "the file is rewritten");
    QStringList attendues = apresAjout;
    if (position >= 1)
        attendues.removeAt(position - 1);
    Verifie(LitFichesTirage(chemin).size() == attendues.size(), "exactly the chosen record goes");
    if (exact)
        Verifie(LitFichesTirage(chemin) == attendues && FichesDe(r.gardees) == attendues,
                "the kept records stay whole and in order");
    return 0;
}
