/*
 * Converts between Windows-1252 bytes and Unicode, and maps bytes to upper case. A 32-entry table
 * covers 0x80..0x9F, and its zero slots stand for bytes that map to themselves; every other byte
 * is its own code point. VersUnicode and DepuisUnicode convert one character each way, and the
 * UTF-8 and UTF-16 routines loop over them. The reverse routines write a replacement byte for a
 * character with no byte and set the caller's loss flag. Case mapping works on the bytes alone.
 */
#include "windows1252.h"

#include <array>

namespace cp1252 {
namespace {

// 0x80..0x9F; 0 marks the five bytes Windows-1252 leaves undefined.
constexpr std::array<char32_t, 32> kPlage80 = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                               0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                               0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Only the one-, two- and three-byte forms are written, which cover code points below 0x10000.
// Example: 0xE9 gives 0xC3 then 0xA9.
void AjouteUtf8(std::string &sortie, char32_t cp)
{
    if (cp < 0x80) {
        sortie += static_cast<char>(cp);
    } else if (cp < 0x800) {
        sortie += static_cast<char>(0xC0 | (cp >> 6));
        sortie += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        sortie += static_cast<char>(0xE0 | (cp >> 12));
        sortie += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        sortie += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

// Bytes 0xE0..0xFE lose 32 as ASCII letters do, so 0xE9 becomes 0xC9. 0xF7 is left as it is, and
// the four bytes in the switch are mapped one by one.
char Majuscule(char c)
{
    const auto o = static_cast<unsigned char>(c);
    if (o >= 'a' && o <= 'z')
        return static_cast<char>(o - 32);
    if (o >= 0xE0 && o <= 0xFE && o != 0xF7)
        return static_cast<char>(o - 32);
    switch (o) {
    case 0x9A: return static_cast<char>(0x8A);  // š
    case 0x9C: return static_cast<char>(0x8C);  // œ
    case 0x9E: return static_cast<char>(0x8E);  // ž
    case 0xFF: return static_cast<char>(0x9F);  // ÿ
    default: return c;
    }
}

std::string Majuscules(std::string_view texte)
{
    std::string r(texte);
    for (char &c : r)
        c = Majuscule(c);
    return r;
}

// Outside 0x80..0x9F a byte is its own code point; inside that range the table decides.
char32_t VersUnicode(unsigned char octet)
{
    if (octet >= 0x80 && octet <= 0x9F) {
        const char32_t cp = kPlage80[octet - 0x80];
        return cp != 0 ? cp : octet;
    }
    return octet;
}

std::optional<unsigned char> DepuisUnicode(char32_t point)
{
    if (point < 0x80 || (point >= 0xA0 && point <= 0xFF))
        return static_cast<unsigned char>(point);
    // The five undefined bytes come back from the code points they were read
    // as, so that stored bytes survive a round trip through Unicode.
    if (point >= 0x80 && point <= 0x9F && kPlage80[point - 0x80] == 0)
        return static_cast<unsigned char>(point);
    // Any other code point is searched for among the table's nonzero entries, and its index plus
    // 0x80 is the byte.
    for (std::size_t i = 0; i < kPlage80.size(); ++i)
        if (kPlage80[i] != 0 && kPlage80[i] == point)
            return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

std::string VersUtf8(std::string_view octets)
{
    std::string r;
    // One byte is reserved per input byte plus an eighth for multi-byte forms; the string still
    // grows past that when needed.
    r.reserve(octets.size() + octets.size() / 8);
    for (char c : octets)
        AjouteUtf8(r, VersUnicode(static_cast<unsigned char>(c)));
    return r;
}

// The loss flag is only ever set to true, so the caller clears it first. A bad lead byte, or a
// short or broken sequence, costs one replacement and one byte. Each stray continuation byte after
// it therefore gives its own replacement.
std::string DepuisUtf8(std::string_view utf8, char remplacement, bool *perte)
{
    std::string r;
    r.reserve(utf8.size());
    std::size_t i = 0;
    auto perdu = [&] {
        r += remplacement;
        if (perte)
            *perte = true;
    };
    while (i < utf8.size()) {
        const auto o = static_cast<unsigned char>(utf8[i]);
        int suite = 0;
        char32_t cp = 0;
        if (o < 0x80) {
            cp = o;
        } else if ((o & 0xE0) == 0xC0) {
            cp = o & 0x1F;
            suite = 1;
        } else if ((o & 0xF0) == 0xE0) {
            cp = o & 0x0F;
            suite = 2;
        } else if ((o & 0xF8) == 0xF0) {
            cp = o & 0x07;
            suite = 3;
        } else {
            perdu();
            ++i;
            continue;
        }
        bool valide = true;
        for (int s = 1; s <= suite; ++s) {
            // Example: a lone 0xC3 at the end fails here because i + 1 reaches the size.
            if (i + s >= utf8.size() || (static_cast<unsigned char>(utf8[i + s]) & 0xC0) != 0x80) {
                valide = false;
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + s]) & 0x3F);
        }
        if (!valide) {
            perdu();
            ++i;
            continue;
        }
        i += suite + 1;
        if (const auto b = DepuisUnicode(cp))
            r += static_cast<char>(*b);
        else
            perdu();
    }
    return r;
}

// Exactly one unit is written per byte, never a pair.
void VersUtf16(std::string_view octets, char16_t *sortie)
{
    for (const char c : octets)
        *sortie++ = static_cast<char16_t>(VersUnicode(static_cast<unsigned char>(c)));
}

// A high surrogate followed by a low one is consumed as two units but gives one replacement, so
// the count returned can be below texte.size(). A lone surrogate goes through DepuisUnicode like
// any other unit.
std::size_t DepuisUtf16(std::u16string_view texte, char *sortie, char remplacement, bool *perte)
{
    char *const debut = sortie;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const char16_t u = texte[i];
        const bool paire =
            u >= 0xD800 && u <= 0xDBFF && i + 1 < texte.size() && texte[i + 1] >= 0xDC00 && texte[i + 1] <= 0xDFFF;
        const auto octet = paire ? std::nullopt : DepuisUnicode(u);
        if (paire)
            ++i;
        if (octet) {
            *sortie++ = static_cast<char>(*octet);
        } else {
            *sortie++ = remplacement;
            if (perte)
                *perte = true;
        }
    }
    return static_cast<std::size_t>(sortie - debut);
}

}  // namespace cp1252
