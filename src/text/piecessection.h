// The pieces both section readers share: the key as it is compared, the
// text that follows a key line, the header of a rich-text file. Callers
// read sections through lecteursection.h; these are for readers.
#pragma once

#include "crypteligne.h"
#include "lecteursection.h"
#include "lignes.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace section {

// Rich-text keys are compared on this many characters.
inline constexpr std::size_t kLargeurCle = 11;

inline std::string_view SansEspacesFinales(std::string_view s)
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

ClePreparee PrepareCle(std::string cle, bool richText);

// The L characters of the normal form after its leading one, space-filled.
std::string FenetreCle(std::string_view normale, std::size_t L);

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

// Tells the user of a missing file; true when it is missing.
bool SignaleSiAbsent(const ChoixFichier &choix);

// The text, and the closing after it when asked.
std::string Ferme(std::string resultat, bool avecFermeture);

}  // namespace section
