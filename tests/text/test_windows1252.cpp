/*
 * Checks the cp1252 conversions. All 256 bytes must go to UTF-16 and back unchanged and must agree
 * with VersUnicode. UTF-16 text outside the code page must give one '?' per character and set
 * perte.
 */
#include "windows1252.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The buffer is sized to the UTF-16 length, since each unit or surrogate pair yields at most one
// byte. It is then trimmed to the count that DepuisUtf16 returns.
std::string VersOctets(std::u16string_view texte, bool *perte)
{
    std::string octets(texte.size(), '\0');
    octets.resize(cp1252::DepuisUtf16(texte, octets.data(), '?', perte));
    return octets;
}

}  // namespace

TEST(Windows1252, EveryByteSurvivesUtf16AndAgreesWithUtf8)
{
    std::string octets;
    for (int o = 0; o < 256; ++o)
        octets += static_cast<char>(o);
    std::u16string texte(octets.size(), u'\0');
    cp1252::VersUtf16(octets, texte.data());
    for (std::size_t i = 0; i < octets.size(); ++i)
        EXPECT_EQ(texte[i], cp1252::VersUnicode(static_cast<unsigned char>(octets[i]))) << i;
    bool perte = false;
    EXPECT_EQ(VersOctets(texte, &perte), octets);
    EXPECT_FALSE(perte);
}

TEST(Windows1252, Utf16CharactersOutsideTheCodePageBecomeOneReplacementEach)
{
    struct Cas {
        std::u16string texte;
        std::string octets;
        bool perte;
    };
    const Cas cas[] = {
        {u"été €", "\xE9t\xE9 \x80", false},
        {u"Ωmega", "?mega", true},
        {u"a\U0001F600b", "a?b", true},                   // a surrogate pair is one character
        {std::u16string(u"a\xD83D"), "a?", true},         // high surrogate at the end
        {std::u16string(u"\xDE00x"), "?x", true},         // low surrogate alone
        {std::u16string(u"\xD83Dx\xDE00"), "?x?", true},  // a pair broken apart
        {u"", "", false},
    };
    for (const Cas &c : cas) {
        bool perte = false;
        EXPECT_EQ(VersOctets(c.texte, &perte), c.octets);
        EXPECT_EQ(perte, c.perte);
        // Passing nullptr for perte must yield the same bytes.
        EXPECT_EQ(VersOctets(c.texte, nullptr), c.octets);
    }
}
