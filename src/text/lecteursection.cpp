#include "lecteursection.h"

#include "lignes.h"
#include "piecessection.h"
#include "windows1252.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

using namespace section;

namespace {

constexpr std::size_t kBloc = 1 << 16;

namespace fs = std::filesystem;

bool Existe(const std::string &chemin)
{
    std::error_code erreur;
    const fs::file_status etat = chemin.empty() ? fs::file_status{} : fs::status(chemin, erreur);
    return !erreur && fs::exists(etat) && !fs::is_directory(etat);
}

// A file held in memory: its lines and an index of its key lines.
struct FichierIndexe {
    struct Signature {
        std::uintmax_t taille = 0;
        fs::file_time_type modification{};
        bool operator==(const Signature &) const = default;
    };

    Signature signature;
    std::string donnees;
    std::vector<std::string_view> lignes;
    bool richText = false;
    std::size_t finEntete = 0;  // first line after the "_DEBUT" line
    std::string entete;
    // Rich text: 11-character window -> lines whose window it is, in order.
    std::unordered_map<std::string, std::vector<std::uint32_t>> index;
    // Every line holding "_", with the length of its normal form and its
    // upper-cased normal form (what a full-length key is compared with).
    struct Candidate {
        std::uint32_t ligne;
        std::uint32_t longueurNormale;
        std::string normaleMajuscules;
    };
    std::vector<Candidate> candidates;
    std::unordered_map<std::uint32_t, std::uint32_t> longueurNormaleParLigne;
};

std::optional<FichierIndexe::Signature> SignatureDe(const std::string &chemin)
{
    std::error_code erreur;
    const std::uintmax_t taille = fs::file_size(chemin, erreur);
    if (erreur)
        return std::nullopt;
    const fs::file_time_type modification = fs::last_write_time(chemin, erreur);
    if (erreur)
        return std::nullopt;
    return FichierIndexe::Signature{taille, modification};
}

// The whole file, read in blocks.
std::optional<std::string> LitFichier(const std::string &chemin)
{
    std::ifstream in(chemin, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::error_code erreur;
    const std::uintmax_t taille = fs::file_size(chemin, erreur);
    // One byte more than announced: a file that grew meanwhile is still read to its end.
    std::string donnees(erreur ? kBloc : static_cast<std::size_t>(taille) + 1, '\0');
    std::size_t lus = 0;
    while (in) {
        if (lus == donnees.size())
            donnees.resize(donnees.size() * 2);
        in.read(donnees.data() + lus, static_cast<std::streamsize>(donnees.size() - lus));
        lus += static_cast<std::size_t>(in.gcount());
    }
    if (in.bad())
        return std::nullopt;
    donnees.resize(lus);
    return donnees;
}

// Whether the file still holds exactly `tenus`; nothing when it cannot be
// read. Stops at the first block that differs.
std::optional<bool> MemesOctets(const std::string &chemin, std::string_view tenus)
{
    std::ifstream in(chemin, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bloc(kBloc, '\0');
    for (;;) {
        in.read(bloc.data(), static_cast<std::streamsize>(bloc.size()));
        const auto n = static_cast<std::size_t>(in.gcount());
        if (in.bad())
            return std::nullopt;
        if (n > tenus.size() || std::string_view(bloc.data(), n) != tenus.substr(0, n))
            return false;
        tenus.remove_prefix(n);
        if (!in)
            return tenus.empty();
    }
}

std::shared_ptr<const FichierIndexe> Indexe(std::string donnees, FichierIndexe::Signature sig)
{
    auto f = std::make_shared<FichierIndexe>();
    f->signature = sig;
    f->donnees = std::move(donnees);
    ParcourtLignes(f->donnees, [&](std::string_view l) { f->lignes.push_back(l); });
    f->richText = !f->lignes.empty() && f->lignes.front().find("{\\rtf") != std::string_view::npos;
    if (f->richText) {
        LecteurEntete lecteur;
        std::size_t i = 0;
        while (i < f->lignes.size() && lecteur.Ligne(f->lignes[i]))
            ++i;
        f->finEntete = std::min(i + 1, f->lignes.size());
        f->entete = std::move(lecteur.entete_);
    }
    for (std::uint32_t i = 0; i < f->lignes.size(); ++i) {
        const auto ligne = f->lignes[i];
        if (ligne.find('_') == std::string_view::npos)
            continue;
        const std::string normale = NormaliseCle(ligne);
        f->longueurNormaleParLigne.emplace(i, static_cast<std::uint32_t>(normale.size()));
        if (f->richText)
            f->index[FenetreCle(normale, kLargeurCle)].push_back(i);
        else
            f->candidates.push_back({i, static_cast<std::uint32_t>(normale.size()), cp1252::Majuscules(normale)});
    }
    return f;
}

// A file held, and when its bytes were last known to be those on disk.
struct FichierTenu {
    std::shared_ptr<const FichierIndexe> fichier;
    fs::file_time_type verifie{};
};

std::map<std::string, FichierTenu> &Cache()
{
    static std::map<std::string, FichierTenu> cache;
    return cache;
}

// File times move by clock ticks of a few milliseconds (two seconds on some
// file systems, whose times hold whole seconds): a file rewritten at the same
// size within the tick of its last change keeps its signature. Bytes read
// once that tick is surely over stay right for as long as the signature
// holds; bytes read within it are compared with the disk again, until one
// comparison starts after it.
bool Incertain(const FichierIndexe::Signature &sig, fs::file_time_type verifie)
{
    using namespace std::chrono_literals;
    const auto marge = sig.modification.time_since_epoch() % 1s == 0s ? std::chrono::milliseconds(2s) : 100ms;
    const auto ecart = verifie - sig.modification;
    // A time in the future is no tick that can still move: any later write
    // is stamped earlier, and so changes the signature.
    return ecart < marge && ecart > -marge;
}

std::shared_ptr<const FichierIndexe> FichierEnMemoire(const std::string &chemin)
{
    auto &cache = Cache();
    const auto sig = SignatureDe(chemin);
    if (!sig) {
        cache.erase(chemin);
        return nullptr;
    }
    FichierTenu &tenu = cache[chemin];
    const bool memeSignature = tenu.fichier && tenu.fichier->signature == *sig;
    if (memeSignature && !Incertain(*sig, tenu.verifie))
        return tenu.fichier;
    const auto debut = fs::file_time_type::clock::now();
    if (memeSignature) {
        const auto memes = MemesOctets(chemin, tenu.fichier->donnees);
        if (!memes) {
            tenu = {};
            return nullptr;
        }
        if (*memes) {
            tenu.verifie = debut;
            return tenu.fichier;
        }
    }
    auto donnees = LitFichier(chemin);
    if (!donnees)
        tenu = {};
    else
        tenu = {Indexe(std::move(*donnees), *sig), debut};
    return tenu.fichier;
}

}  // namespace

ChoixFichier ChoisitFichier(const std::string &NomFichier)
{
    ChoixFichier r;
    if (NomFichier.find_first_not_of(' ') == std::string::npos) {
        r.absent = true;
        return r;
    }
    const std::string majuscules = cp1252::Majuscules(NomFichier);
    r.chemin = NomFichier;
    if (const auto p = majuscules.find(".RTF"); p != std::string::npos) {
        const std::string jumeau = NomFichier.substr(0, p) + ".Ryy";
        if (!Existe(NomFichier) && Existe(jumeau)) {
            r.chemin = jumeau;
            r.brouille = true;
        }
    } else if (majuscules.find(".RYY") != std::string::npos) {
        r.brouille = true;
    }
    r.absent = !Existe(r.chemin);
    return r;
}

std::string NormaliseCle(std::string_view Ligne)
{
    std::string s(Ligne);
    if (const auto p = s.find("\\line"); p != std::string::npos)
        s.resize(p);
    for (auto b = s.find('\\'); b != std::string::npos; b = s.find('\\', b)) {
        const auto espace = s.find(' ', b);
        if (espace == std::string::npos) {
            s.resize(b);
            break;
        }
        s.erase(b, espace - b + 1);
    }
    return s;
}

std::string LitSection(const std::string &NomFichier, const std::string &Cle, bool AvecEntete, bool AvecFermeture)
{
    return LitSection(NomFichier, Cle, AvecEntete, AvecFermeture, std::string::npos, nullptr);
}

std::string LitSection(const std::string &NomFichier, const std::string &Cle, bool AvecEntete, bool AvecFermeture,
                       std::size_t plafond, std::size_t *taille)
{
    if (taille)
        *taille = 0;
    const ChoixFichier choix = ChoisitFichier(NomFichier);
    if (SignaleSiAbsent(choix))
        return {};
    const auto fichier = FichierEnMemoire(choix.chemin);
    if (!fichier)
        return {};  // vanished or unreadable between the two looks

    const bool avecEntete = fichier->richText && AvecEntete;
    std::string resultat = avecEntete ? fichier->entete : std::string{};
    const std::size_t depart = avecEntete ? fichier->finEntete : 0;
    // Header and section together stay under the ceiling; the closing comes
    // after, so that a cut text still ends as the file's texts do.
    const auto coupe = [&](std::string texte, std::size_t longueur) {
        if (taille)
            *taille = longueur + (AvecFermeture ? kFermetureSection.size() : 0);
        if (texte.size() > plafond)
            texte.resize(plafond);
        return Ferme(std::move(texte), AvecFermeture);
    };

    const ClePreparee cle = PrepareCle(Cle, fichier->richText);
    if (cle.cle.empty()) {
        const std::size_t longueur = resultat.size();
        return coupe(std::move(resultat), longueur);
    }

    std::optional<std::uint32_t> trouvee;
    if (fichier->richText) {
        if (const auto it = fichier->index.find(cle.cle); it != fichier->index.end()) {
            const auto &v = it->second;
            if (const auto p = std::lower_bound(v.begin(), v.end(), depart); p != v.end())
                trouvee = *p;
        }
    } else {
        for (const auto &c : fichier->candidates) {
            if (c.ligne < depart)
                continue;
            if (FenetreCle(c.normaleMajuscules, cle.cle.size()) == cle.cle) {
                trouvee = c.ligne;
                break;
            }
        }
    }

    // Four bytes more than the ceiling: a scrambled section loses its
    // leading "\par" only once gathered.
    const std::size_t reste = plafond > resultat.size() ? plafond - resultat.size() : 0;
    Assembleur assembleur(choix.brouille, reste > std::string::npos - 4 ? std::string::npos : reste + 4);
    if (trouvee) {
        assembleur.DebutLigneCle(fichier->lignes[*trouvee], fichier->longueurNormaleParLigne.at(*trouvee));
        for (std::size_t i = *trouvee + 1; i < fichier->lignes.size(); ++i)
            if (!assembleur.Ligne(fichier->lignes[i]))
                break;
    }
    const std::size_t entete = resultat.size();
    resultat += assembleur.Termine(cle);
    return coupe(std::move(resultat), entete + assembleur.Longueur());
}

void OublieFichiersSections()
{
    Cache().clear();
}
