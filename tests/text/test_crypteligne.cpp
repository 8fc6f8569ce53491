/*
 * Exercises the line scrambler. CrypteLigne(true, …) draws a fresh key and scrambles,
 * CrypteLigne(false, …) restores, and BrouilleAvecCle fixes the key so that byte positions can be
 * checked. An empty line stays empty and a one-character line stays one byte. A longer line of n
 * characters gains one key byte at index n/2 − 1: index 0 for n = 2, index 4 for n = 11. Attendu
 * gives the restored form of a line whose fillers and CR LF pairs do not survive as written.
 */
#include "crypteligne.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

using namespace crypte;

namespace {

// The search restarts from the start after each replacement, so par must never contain cherche.
// That holds here because the marker is never CR or LF.
void RemplaceTout(std::string &s, const std::string &cherche, const std::string &par)
{
    for (auto p = s.find(cherche); p != std::string::npos; p = s.find(cherche))
        s.replace(p, cherche.size(), par);
}

// What unscrambling gives back for a plain line: fillers come back as
// spaces, and in lines of two characters or more CR LF travels as a doubled
// marker, so a marker already in the text may pair with it.
std::string Attendu(const std::string &clair)
{
    const std::string paire(2, MarqueurLigne());
    std::string r = clair;
    if (clair.size() >= 2)
        RemplaceTout(r, "\r\n", paire);
    for (char &c : r)
        if (Bourrage().find(c) != std::string_view::npos)
            c = ' ';
    // Pairs are read back from the left. For example, a plain marker M followed by CR LF becomes M
    // M M, which comes back as CR LF followed by M.
    RemplaceTout(r, paire, "\r\n");
    return r;
}

}  // namespace

TEST(CrypteLigne, TablesMeetTheirRequirements)
{
    const auto clair = AlphabetClair(), brouille = AlphabetBrouille(), bourrage = Bourrage();
    // The plain alphabet has 123 distinct characters, and the scrambled alphabet is a permutation
    // of them.
    ASSERT_EQ(clair.size(), 123u);
    ASSERT_EQ(bourrage.size(), 5u);
    EXPECT_EQ(std::set<char>(clair.begin(), clair.end()).size(), 123u);
    EXPECT_EQ(std::multiset<char>(clair.begin(), clair.end()), std::multiset<char>(brouille.begin(), brouille.end()));
    EXPECT_EQ(std::set<char>(bourrage.begin(), bourrage.end()).size(), 5u);
    // Space, underscore, CR, LF, the fillers and the line marker each play their own part in a
    // scrambled line, so none of them may appear in the plain alphabet.
    const std::string interdits = std::string(" _\r\n") + std::string(bourrage) + MarqueurLigne();
    for (char c : interdits)
        EXPECT_EQ(clair.find(c), std::string_view::npos) << int(static_cast<unsigned char>(c));
    for (char c : std::string(" _\r\n"))
        EXPECT_EQ(bourrage.find(c), std::string_view::npos);
    EXPECT_EQ(bourrage.find(MarqueurLigne()), std::string_view::npos);
    for (char c : std::string(" _\r\n"))
        EXPECT_NE(MarqueurLigne(), c);
    // Every table character is a defined Windows-1252 character.
    const std::string indefinis = "\x81\x8D\x8F\x90\x9D";
    for (char c : std::string(clair) + std::string(bourrage) + MarqueurLigne()) {
        EXPECT_EQ(indefinis.find(c), std::string::npos);
        // Every table byte is at or above 0x21, so none is a control byte or a space.
        EXPECT_GE(static_cast<unsigned char>(c), 0x21);
    }
}

TEST(CrypteLigne, LineShapes)
{
    EXPECT_EQ(CrypteLigne(true, ""), "");
    EXPECT_EQ(CrypteLigne(false, ""), "");
    const std::string un = CrypteLigne(true, "a");
    ASSERT_EQ(un.size(), 1u);
    EXPECT_EQ(CrypteLigne(false, un), "a");

    // Two characters: three out, the key first.
    for (int k : {32, 65, 94, 96, 122}) {
        // For each key tried, two characters become three bytes with the key byte first.
        // Unscrambling needs no key argument, because it reads the key from the line.
        const std::string deux = BrouilleAvecCle("ab", k);
        ASSERT_EQ(deux.size(), 3u);
        EXPECT_EQ(static_cast<unsigned char>(deux[0]), k);
        EXPECT_EQ(CrypteLigne(false, deux), "ab");
    }
    // Eleven characters: the key is the fifth.
    const std::string onze = BrouilleAvecCle("abcdefghijk", 77);
    ASSERT_EQ(onze.size(), 12u);
    // The key byte is stored as itself, and 77 is 'M'.
    EXPECT_EQ(onze[4], 'M');
}

TEST(CrypteLigne, OffsetRestartsAtPosition124)
{
    // The same character at positions 1 and 124 gets the same substitute.
    const std::string ligne(130, 'e');
    const std::string b = BrouilleAvecCle(ligne, 70);
    const std::size_t m = ligne.size() / 2;  // key sits at index m - 1
    // Maps a 1-based body position to its index in b, skipping the key at m − 1. With 130
    // characters, m is 65, so position 1 reads b[0] and position 124 reads b[124].
    auto corps = [&](std::size_t j) { return b[j - 1 < m - 1 ? j - 1 : j]; };
    EXPECT_EQ(corps(1), corps(124));
    // Neighbours must differ, which shows the equality above comes from the offset restarting
    // rather than from one fixed substitute.
    EXPECT_NE(corps(1), corps(2));
}

TEST(CrypteLigne, SpacesCycleThroughTheFillers)
{
    // With twelve spaces and key 60, the body without its key cycles through the fillers by
    // position: body byte j is filler j % 5.
    const std::string b = BrouilleAvecCle(std::string(12, ' '), 60);
    std::string corps = b;
    corps.erase(5, 1);  // n = 12, key at position 6
    for (std::size_t j = 0; j < 12; ++j)
        EXPECT_EQ(corps[j], Bourrage()[j % 5]) << j;
    EXPECT_EQ(CrypteLigne(false, b), std::string(12, ' '));
}

TEST(CrypteLigne, UnderscoresStayWhereTheyWere)
{
    const std::string clair = "a_b__c d_";
    // Keys are random, so the check runs 200 times. Each run must leave every underscore in place
    // once the key byte is removed, and the key byte itself must never be '_'.
    for (int essai = 0; essai < 200; ++essai) {
        const std::string b = CrypteLigne(true, clair);
        std::string sansCle = b;
        sansCle.erase(clair.size() / 2 - 1, 1);
        for (std::size_t i = 0; i < clair.size(); ++i)
            EXPECT_EQ(clair[i] == '_', sansCle[i] == '_');
        EXPECT_NE(b[clair.size() / 2 - 1], '_');
    }
}

TEST(CrypteLigne, FreshKeysGiveDifferentLinesThatReadTheSame)
{
    const std::string clair = "\\pard Le Bateleur pose ses outils sur la table.\\par";
    std::set<std::string> vues;
    for (int i = 0; i < 20; ++i) {
        const std::string b = CrypteLigne(true, clair);
        EXPECT_EQ(CrypteLigne(false, b), clair);
        vues.insert(b);
    }
    // More than 10 distinct results in 20 draws shows that the key changes between calls.
    EXPECT_GT(vues.size(), 10u);
}

TEST(CrypteLigne, RandomLinesOfEveryLengthRoundTrip)
{
    // A fixed seed makes the run repeatable. Lines of every length from 0 to 300 mix CR LF pairs,
    // runs of spaces, fillers and arbitrary bytes.
    std::mt19937 alea(2026);
    const std::string bourrage(Bourrage());
    std::uniform_int_distribution<int> octet(1, 255);
    std::uniform_int_distribution<int> genre(0, 9);
    for (std::size_t n = 0; n <= 300; ++n) {
        for (int essai = 0; essai < 8; ++essai) {
            std::string ligne;
            while (ligne.size() < n) {
                switch (genre(alea)) {
                // A CR LF pair is added only when both bytes fit, so the line never exceeds n and
                // no CR is left alone at its end.
                case 0: ligne += (ligne.size() + 2 <= n) ? "\r\n" : " "; break;
                case 1: ligne += std::string(std::min<std::size_t>(n - ligne.size(), 4), ' '); break;
                case 2: ligne += bourrage[static_cast<std::size_t>(octet(alea)) % 5]; break;
                default: {
                    char c = static_cast<char>(octet(alea));
                    if (c == '\r')
                        c = 'r';  // a lone CR never stands inside a line
                    ligne += c;
                }
                }
            }
            const std::string b = CrypteLigne(true, ligne);
            // Lengths 0 and 1 are unchanged and longer lines gain one key byte. No CR may appear
            // in the output, and TailleDebrouillee must predict the restored length without
            // unscrambling.
            ASSERT_EQ(b.size(), n == 0 ? 0 : (n == 1 ? 1 : n + 1));
            ASSERT_EQ(b.find('\r'), std::string::npos) << "length " << n;
            ASSERT_EQ(CrypteLigne(false, b), Attendu(ligne)) << "length " << n;
            ASSERT_EQ(TailleDebrouillee(b), Attendu(ligne).size()) << "length " << n;
        }
    }
}

TEST(CrypteLigne, ForeignKeysNeverCrash)
{
    // A key character above 123 or 0 leaves the alphabet unrotated.
    for (int k : {0, 124, 200, 255}) {
        std::string s = "abc";
        s[0] = static_cast<char>(k);
        // A three-byte line restores to two characters whatever its key byte.
        EXPECT_EQ(CrypteLigne(false, s).size(), 2u);
    }
    // Any bytes at all: the length is known without unscrambling.
    std::mt19937 alea(5);
    std::uniform_int_distribution<int> octet(0, 255);
    for (std::size_t n = 0; n < 200; ++n) {
        std::string s;
        for (std::size_t i = 0; i < n; ++i)
            s += static_cast<char>(octet(alea));
        // TailleDebrouillee must agree with an actual unscramble even on arbitrary bytes,
        // including lengths 0 and 1.
        EXPECT_EQ(TailleDebrouillee(s), CrypteLigne(false, s).size()) << n;
    }
}
