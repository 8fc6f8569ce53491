// Cuts the bytes of an RTF file into tokens: group braces, control words with
// their number, control symbols, runs of text, binary data.
#pragma once

#include "motsrtf.h"

#include <QByteArrayView>

namespace rtf {

struct Jeton {
    enum class Type : unsigned char {
        Ouvre,    // {
        Ferme,    // }
        Mot,      // \word or \word-123
        Symbole,  // \ and one character that is no letter: `caractere`
        Hexa,     // \'hh: `caractere` is the byte, `lu` false when no digit followed
        Texte,    // bytes up to the next brace, backslash or line end
        Binaire,  // the bytes that \binN announces, as many as the file still has
    };
    Type type = Type::Ouvre;
    Mot mot = Mot::Inconnu;
    bool avecParametre = false;
    int parametre = 0;  // within ±2,000,000,000
    unsigned char caractere = 0;
    bool lu = false;
    const char *debut = nullptr;
    qsizetype taille = 0;
};

class Jetons
{
public:
    explicit Jetons(QByteArrayView octets) : p_(octets.constData()), fin_(octets.constData() + octets.size()) {}

    // Fills `jeton` with the next token; false at the end of the bytes.
    bool Suivant(Jeton &jeton);

private:
    bool ControleOuSymbole(Jeton &jeton);

    const char *p_;
    const char *fin_;
};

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

}  // namespace rtf
