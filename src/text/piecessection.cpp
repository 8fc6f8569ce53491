/*
 * Prepares section keys for comparison and keeps the single missing-file reporter that every
 * reader shares. DefinitRapporteurFichierAbsent swaps a new reporter in and hands back the old
 * one.
 */
#include "piecessection.h"

#include "windows1252.h"

#include <utility>

namespace section {

namespace {

constexpr int kGroupesMax = 20;

RapporteurFichierAbsent &rapporteur()
{
    static RapporteurFichierAbsent r;
    return r;
}

}  // namespace

// Each "<CR>" is taken out of the key. One found at the start adds "\par" to the prefix, even
// after earlier ones were removed; any other adds it to the suffix. Then up to twenty bar groups
// go, each from a first bar to just before a third bar or to the end: "A|x|y|B" becomes "A|B", and
// "A|x|y" becomes "A". Rich-text keys are then cut or space-filled to kLargeurCle.
ClePreparee PrepareCle(std::string cle, bool richText)
{
    ClePreparee r;
    static constexpr std::string_view kCR = "<CR>";
    for (auto p = cle.find(kCR); p != std::string::npos; p = cle.find(kCR)) {
        (p == 0 ? r.prefixe : r.suffixe) += "\\par";
        cle.erase(p, kCR.size());
    }
    for (int groupes = 0; groupes < kGroupesMax; ++groupes) {
        const auto b1 = cle.find('|');
        if (b1 == std::string::npos)
            break;
        const auto b2 = cle.find('|', b1 + 1);
        if (b2 == std::string::npos)
            break;  // a lone bar: no group, and nothing more to take
        auto b3 = cle.find('|', b2 + 1);
        if (b3 == std::string::npos)
            b3 = cle.size();
        cle.erase(b1, b3 - b1);
    }
    if (richText)
        cle.resize(kLargeurCle, ' ');
    r.cle = cp1252::Majuscules(cle);
    return r;
}

// The L characters of the normal form after its leading one, space-filled.
std::string FenetreCle(std::string_view normale, std::size_t L)
{
    std::string f(normale.size() > 1 ? normale.substr(1, L) : std::string_view{});
    f.resize(L, ' ');
    return cp1252::Majuscules(f);
}

bool SignaleSiAbsent(const ChoixFichier &choix)
{
    if (!choix.absent)
        return false;
    if (rapporteur())
        rapporteur()("Fichier " + choix.chemin + " absent !");
    return true;
}

std::string Ferme(std::string resultat, bool avecFermeture)
{
    if (avecFermeture)
        resultat += kFermetureSection;
    return resultat;
}

}  // namespace section

RapporteurFichierAbsent DefinitRapporteurFichierAbsent(RapporteurFichierAbsent r)
{
    std::swap(section::rapporteur(), r);
    return r;
}
