// Cuts the bytes of an RTF file into tokens: group braces, control words with
// their number, control symbols, runs of text, binary data.
#pragma once

#include "motsrtf.h"

#include <QByteArrayView>

#include <algorithm>
#include <string_view>

namespace rtf {

// The value of a hexadecimal digit, -1 for any other byte.
inline int ValeurHexa(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Hands each token of `octets`, in order, to `recepteur`:
//   Ouvre()                                  {
//   Ferme()                                  }
//   MotLu(Mot, bool avecParametre, int n)    \word or \word-123, n within ±2,000,000,000
//   Symbole(unsigned char c)                 \ and one character that is no letter
//   OctetHexa(bool lu, unsigned char c)      \'hh; `lu` is false when no digit followed
//   TexteLu(const char *, qsizetype)         the bytes up to the next brace, backslash or line end
//   Binaire(const char *, qsizetype)         the bytes \binN announces, as many as are left
// and, when it has them, Position(const char *) before each token and Fini()
// to stop early.
// A template, so that the reader's calls are inlined: it runs once per token.
template <class Recepteur>
void DecoupeRtf(QByteArrayView octets, Recepteur &recepteur)
{
    // A longer word is no word the reader knows; its letters are still consumed.
    constexpr int kLettresMax = 32;
    const auto estLettre = [](unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };

    const char *p = octets.constData();
    const char *const fin = p + octets.size();
    while (p < fin) {
        // A receiver may want to know where the next token starts, or stop.
        if constexpr (requires { recepteur.Position(p); })
            recepteur.Position(p);
        if constexpr (requires { recepteur.Fini(); })
            if (recepteur.Fini())
                return;
        const auto c = static_cast<unsigned char>(*p);
        switch (c) {
        case '{':
            ++p;
            recepteur.Ouvre();
            break;
        case '}':
            ++p;
            recepteur.Ferme();
            break;
        case '\r':
        case '\n': ++p; break;
        case '\\': {
            ++p;
            if (p >= fin)
                break;
            const auto s = static_cast<unsigned char>(*p);
            if (!estLettre(s)) {
                ++p;
                if (s == '\'') {
                    int v = 0;
                    int chiffres = 0;
                    while (chiffres < 2 && p < fin) {
                        const int h = ValeurHexa(static_cast<unsigned char>(*p));
                        if (h < 0)
                            break;
                        v = v * 16 + h;
                        ++chiffres;
                        ++p;
                    }
                    recepteur.OctetHexa(chiffres > 0, static_cast<unsigned char>(v));
                } else {
                    recepteur.Symbole(s);
                }
                break;
            }
            const char *debut = p;
            while (p < fin && estLettre(static_cast<unsigned char>(*p)))
                ++p;
            const std::string_view nom(debut, static_cast<std::size_t>(std::min<qsizetype>(p - debut, kLettresMax)));
            const bool tropLong = p - debut > kLettresMax;

            bool avecParametre = false;
            long long valeur = 0;
            bool negatif = false;
            if (p < fin && *p == '-' && p + 1 < fin && p[1] >= '0' && p[1] <= '9') {
                negatif = true;
                ++p;
            }
            while (p < fin && *p >= '0' && *p <= '9') {
                avecParametre = true;
                if (valeur < 100000000000LL)
                    valeur = valeur * 10 + (*p - '0');
                ++p;
            }
            if (p < fin && *p == ' ')
                ++p;
            if (negatif)
                valeur = -valeur;

            const Mot mot = tropLong ? Mot::Inconnu : ChercheMot(nom);
            if (mot == Mot::Bin) {
                // The data is raw bytes, braces and backslashes included.
                const long long n = avecParametre ? valeur : 0;
                const qsizetype k = n > 0 ? static_cast<qsizetype>(std::min<long long>(n, fin - p)) : 0;
                const char *donnees = p;
                p += k;
                recepteur.Binaire(donnees, k);
                break;
            }
            recepteur.MotLu(mot, avecParametre,
                            static_cast<int>(std::clamp<long long>(valeur, -2000000000, 2000000000)));
            break;
        }
        default: {
            const char *debut = p;
            while (p < fin) {
                const char d = *p;
                if (d == '{' || d == '}' || d == '\\' || d == '\r' || d == '\n')
                    break;
                ++p;
            }
            recepteur.TexteLu(debut, p - debut);
        }
        }
    }
}

}  // namespace rtf
