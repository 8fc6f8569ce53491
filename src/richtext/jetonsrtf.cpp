/*
 * Jetons::Suivant is a pull tokenizer: each call moves p_ toward fin_, fills one Jeton and returns
 * true, or returns false once the bytes run out. Its rules are those of DecoupeRtf: braces, runs
 * of text up to the next special byte, control words with an optional signed number, control
 * symbols, \'hh bytes, and \bin data taken raw. Line ends produce no token. Which fields of the
 * Jeton mean anything depends on its type.
 */
#include "jetonsrtf.h"

#include <algorithm>
#include <string_view>

namespace rtf {

namespace {

// A longer word is no word the reader knows; its letters are still consumed.
constexpr int kLettresMax = 32;

// ASCII letters only, whatever the locale.
bool EstLettre(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

bool Jetons::Suivant(Jeton &jeton)
{
    // Only a line end, or a backslash that is the last byte, is consumed without giving a token,
    // so the loop goes on after them.
    while (p_ < fin_) {
        const auto c = static_cast<unsigned char>(*p_);
        switch (c) {
        case '{':
            ++p_;
            jeton.type = Jeton::Type::Ouvre;
            return true;
        case '}':
            ++p_;
            jeton.type = Jeton::Type::Ferme;
            return true;
        case '\\':
            ++p_;
            if (ControleOuSymbole(jeton))
                return true;
            break;
        case '\r':
        case '\n':
            ++p_;
            break;
        default: {
            const char *debut = p_;
            while (p_ < fin_) {
                const char d = *p_;
                if (d == '{' || d == '}' || d == '\\' || d == '\r' || d == '\n')
                    break;
                ++p_;
            }
            jeton.type = Jeton::Type::Texte;
            jeton.debut = debut;
            jeton.taille = p_ - debut;
            return true;
        }
        }
    }
    return false;
}

bool Jetons::ControleOuSymbole(Jeton &jeton)
{
    if (p_ >= fin_)
        return false;
    const auto c = static_cast<unsigned char>(*p_);
    if (!EstLettre(c)) {
        ++p_;
        // Takes up to two hex digits: "\'4x" gives 4, and lu is false when no digit follows at
        // all.
        if (c == '\'') {
            int v = 0;
            int chiffres = 0;
            while (chiffres < 2 && p_ < fin_) {
                const int h = ValeurHexa(static_cast<unsigned char>(*p_));
                if (h < 0)
                    break;
                v = v * 16 + h;
                ++chiffres;
                ++p_;
            }
            jeton.type = Jeton::Type::Hexa;
            jeton.caractere = static_cast<unsigned char>(v);
            jeton.lu = chiffres > 0;
        } else {
            jeton.type = Jeton::Type::Symbole;
            jeton.caractere = c;
        }
        return true;
    }
    const char *debut = p_;
    while (p_ < fin_ && EstLettre(static_cast<unsigned char>(*p_)))
        ++p_;
    // The name is cut to 32 letters only for the lookup; tropLong makes the word unknown anyway.
    const std::string_view nom(debut, static_cast<std::size_t>(std::min<qsizetype>(p_ - debut, kLettresMax)));
    const bool tropLong = p_ - debut > kLettresMax;

    bool avecParametre = false;
    long long valeur = 0;
    bool negatif = false;
    // A minus sign counts only when a digit follows it; otherwise it is left for the text that
    // comes next.
    if (p_ < fin_ && *p_ == '-' && p_ + 1 < fin_ && p_[1] >= '0' && p_[1] <= '9') {
        negatif = true;
        ++p_;
    }
    while (p_ < fin_ && *p_ >= '0' && *p_ <= '9') {
        avecParametre = true;
        // Digits past about 1e11 are still consumed but stop the value from growing; it is then
        // clamped to ±2,000,000,000.
        if (valeur < 100000000000LL)
            valeur = valeur * 10 + (*p_ - '0');
        ++p_;
    }
    // One space ends the control word and belongs to it, not to the text.
    if (p_ < fin_ && *p_ == ' ')
        ++p_;
    if (negatif)
        valeur = -valeur;

    const Mot mot = tropLong ? Mot::Inconnu : ChercheMot(nom);
    // \bin takes the next n bytes whatever they are, and no more than remain. A missing, zero or
    // negative count takes none.
    if (mot == Mot::Bin) {
        // The data is raw bytes, braces and backslashes included.
        const long long n = avecParametre ? valeur : 0;
        const qsizetype k = n > 0 ? static_cast<qsizetype>(std::min<long long>(n, fin_ - p_)) : 0;
        jeton.type = Jeton::Type::Binaire;
        jeton.debut = p_;
        jeton.taille = k;
        p_ += k;
        return true;
    }
    jeton.type = Jeton::Type::Mot;
    jeton.mot = mot;
    jeton.avecParametre = avecParametre;
    jeton.parametre = static_cast<int>(std::clamp<long long>(valeur, -2000000000, 2000000000));
    return true;
}

}  // namespace rtf
