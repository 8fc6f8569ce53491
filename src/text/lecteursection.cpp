#include "lecteursection.h"

#include "crypteligne.h"
#include "lignes.h"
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

namespace {

constexpr std::size_t kLargeurCle = 11;
constexpr int kGroupesMax = 20;
constexpr std::size_t kBloc = 1 << 16;

RapporteurFichierAbsent &rapporteur()
{
    static RapporteurFichierAbsent r;
    return r;
}

namespace fs = std::filesystem;

bool Existe(const std::string &chemin)
{
    std::error_code erreur;
    const fs::file_status etat = chemin.empty() ? fs::file_status{} : fs::status(chemin, erreur);
    return !erreur && fs::exists(etat) && !fs::is_directory(etat);
}

std::string_view SansEspacesFinales(std::string_view s)
{
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

// The key with its markup taken out, ready to compare.
struct ClePreparee {
    std::string cle;
    std::string prefixe;
    std::string suffixe;
};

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

// What follows a matching key line, up to the terminating line. Beyond
// `plafond` bytes the text is only measured: the pieces are counted, not
// kept (nor unscrambled).
class Assembleur {
public:
    explicit Assembleur(bool brouille, std::size_t plafond = std::string::npos) : brouille_(brouille), plafond_(plafond)
    {
    }

    void Ajoute(std::string_view piece)
    {
        // A separator only once some text was gathered, even an empty piece
        // or two before.
        if (longueur_ > 0)
            Garde("\n", 1);
        if (texte_.size() >= plafond_) {
            longueur_ += brouille_ ? TailleDebrouillee(piece) : piece.size();
        } else if (brouille_) {
            const std::string p = CrypteLigne(false, piece);
            Garde(p, p.size());
        } else {
            Garde(piece, piece.size());
        }
    }

    void DebutLigneCle(std::string_view ligne, std::size_t longueurNormale)
    {
        const auto p = ligne.find('_');
        std::string_view reste =
            p + longueurNormale < ligne.size() ? ligne.substr(p + longueurNormale) : std::string_view{};
        // Only the first "\par" goes: what is around it stays.
        const auto par = reste.find("\\par");
        if (par == std::string_view::npos) {
            Garde(reste, reste.size());
        } else {
            Garde(reste.substr(0, par), par);
            Garde(reste.substr(par + 4), reste.size() - par - 4);
        }
    }

    // False once the section has ended.
    bool Ligne(std::string_view ligne)
    {
        if (EstTerminale(ligne)) {
            const auto avant = SansEspacesFinales(ligne.substr(0, ligne.find('_')));
            if (!avant.empty())
                Ajoute(avant);
            return false;
        }
        Ajoute(ligne);
        return true;
    }

    std::string Termine(const ClePreparee &cle)
    {
        if (brouille_ && texte_.starts_with("\\par")) {
            texte_.erase(0, 4);
            longueur_ -= 4;
        }
        if (!cle.prefixe.empty() || !cle.suffixe.empty()) {
            texte_ = cle.prefixe + texte_ + cle.suffixe;
            longueur_ += cle.prefixe.size() + cle.suffixe.size();
        }
        return std::move(texte_);
    }

    // The length of the whole text, kept or not.
    std::size_t Longueur() const { return longueur_; }

private:
    // Adds a piece of `taille` bytes to the text, keeping what fits under
    // the ceiling.
    void Garde(std::string_view piece, std::size_t taille)
    {
        if (texte_.size() < plafond_)
            texte_.append(piece.substr(0, plafond_ - texte_.size()));
        longueur_ += taille;
    }

    bool brouille_;
    std::size_t plafond_;
    std::string texte_;
    std::size_t longueur_ = 0;
};

// Header: lines up to the "_DEBUT" one joined by CR LF, the last cut before it.
class LecteurEntete {
public:
    // False once the "_DEBUT" line has been taken.
    bool Ligne(std::string_view ligne)
    {
        const auto p = ligne.find("_DEBUT");
        const auto piece = p == std::string_view::npos ? ligne : ligne.substr(0, p);
        if (!entete_.empty()) {
            entete_ += "\r\n";
            entete_ += piece;
        } else {
            entete_ = piece;
        }
        return p == std::string_view::npos;
    }
    std::string entete_;
};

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

std::string LitSectionLigneALigne(const std::string &NomFichier, const std::string &Cle, bool AvecEntete,
                                  bool AvecFermeture)
{
    const ChoixFichier choix = ChoisitFichier(NomFichier);
    if (SignaleSiAbsent(choix))
        return {};
    std::ifstream in(choix.chemin, std::ios::binary);
    if (!in)
        return {};

    // One line at a time, as a plain sequential reader does.
    std::string tampon;
    bool fin = false;
    auto prochaine = [&](std::string &ligne) -> bool {
        if (fin)
            return false;
        ligne.clear();
        char c;
        bool lu = false;
        while (in.get(c)) {
            lu = true;
            if (c == '\r') {
                if (in.peek() == '\n')
                    in.get();
                return true;
            }
            ligne += c;
        }
        fin = true;
        return lu && !ligne.empty();
    };

    std::string ligne;
    const bool richText = prochaine(ligne) && ligne.find("{\\rtf") != std::string::npos;
    in.clear();
    in.seekg(0);
    fin = false;

    std::string resultat;
    if (richText && AvecEntete) {
        LecteurEntete lecteur;
        while (prochaine(ligne) && lecteur.Ligne(ligne)) {
        }
        resultat = std::move(lecteur.entete_);
    }

    const ClePreparee cle = PrepareCle(Cle, richText);
    if (cle.cle.empty())
        return Ferme(std::move(resultat), AvecFermeture);

    Assembleur assembleur(choix.brouille);
    while (prochaine(ligne)) {
        if (ligne.find('_') == std::string::npos)
            continue;
        const std::string normale = NormaliseCle(ligne);
        if (FenetreCle(normale, cle.cle.size()) != cle.cle)
            continue;
        assembleur.DebutLigneCle(ligne, normale.size());
        while (prochaine(ligne) && assembleur.Ligne(ligne)) {
        }
        break;
    }
    resultat += assembleur.Termine(cle);
    return Ferme(std::move(resultat), AvecFermeture);
}

RapporteurFichierAbsent DefinitRapporteurFichierAbsent(RapporteurFichierAbsent r)
{
    std::swap(rapporteur(), r);
    return r;
}

void OublieFichiersSections()
{
    Cache().clear();
}
