// Any bytes as a text file: the indexed section reader must give exactly
// the bytes of the line-by-line reading, for keys taken from the file
// itself, plain and scrambled; and unscrambling a scrambled line gives it
// back. Differences abort, so the fuzzer reports them.
#include "brouillage.h"
#include "crypteligne.h"
#include "lecteurreference.h"
#include "lecteursection.h"
#include "lignes.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string Dossier()
{
    static const std::string d = [] {
        char modele[] = "/tmp/fuzz-sections-XXXXXX";
        const char *r = mkdtemp(modele);
        if (!r)
            std::abort();
        return std::string(r) + "/";
    }();
    return d;
}

void Ecrit(const std::string &chemin, const std::string &octets)
{
    std::ofstream(chemin, std::ios::binary | std::ios::trunc) << octets;
}

void Compare(const std::string &fichier, const std::string &cle)
{
    for (int drapeaux = 0; drapeaux < 4; ++drapeaux) {
        const bool entete = drapeaux & 1, fermeture = drapeaux & 2;
        if (LitSection(fichier, cle, entete, fermeture) != LitSectionLigneALigne(fichier, cle, entete, fermeture)) {
            std::fprintf(stderr, "readers differ on key [%s]\n", cle.c_str());
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *donnees, size_t taille)
{
    const std::string octets(reinterpret_cast<const char *>(donnees), taille);
    DefinitRapporteurFichierAbsent(nullptr);

    // Keys: what follows each "_" of the file, cut at a few lengths.
    std::vector<std::string> cles = {"", "A", "<CR>A|x|", "|"};
    for (std::size_t p = octets.find('_'); p != std::string::npos && cles.size() < 12; p = octets.find('_', p + 1))
        for (std::size_t n : {3u, 11u, 14u})
            cles.push_back(octets.substr(p + 1, n));

    const std::string plain = Dossier() + "Tar04Txt.Rtf";
    Ecrit(plain, octets);
    for (const auto &c : cles)
        Compare(plain, c);

    bool etat = false;
    Ecrit(Dossier() + "Tar04Txt.Ryy", BrouilleFichier(octets, etat).octets);
    for (const auto &c : cles)
        Compare(Dossier() + "Tar04Txt.Ryy", c);

    ParcourtLignes(octets, [](std::string_view ligne) {
        const std::string b = CrypteLigne(true, ligne);
        if (b.find('\r') != std::string::npos)
            std::abort();
        const std::string l(ligne);
        // Fillers and doubled markers come back as spaces and CR LF: compare
        // only lines free of them.
        if (l.find_first_of(std::string(crypte::Bourrage()) + crypte::MarqueurLigne()) == std::string::npos &&
            l.find("\r\n") == std::string::npos && CrypteLigne(false, b) != l)
            std::abort();
    });
    return 0;
}
