/*
 * Scrambles and unscrambles single text lines of ".Ryy" files with a substitution that depends on
 * each character's position and on a key. Brouille turns each space into a filler, each alphabet
 * character into a character of the scrambled alphabet, and leaves other bytes as they are. It
 * then inserts the key byte near the middle of the line. Debrouille takes that byte out first and
 * reverses each step. The lookup tables are built once, on first use, and only read after that.
 */
#include "crypteligne.h"

#include <array>
#include <random>

namespace crypte {
namespace {

constexpr int kTaille = 123;

constexpr std::array<unsigned char, kTaille> ConstruitAlphabetClair()
{
    std::array<unsigned char, kTaille> a{};
    int i = 0;
    // The 94 printable ASCII codes less '_' give 93 entries, and 0xC0..0xDE less 0xD7 give 30
    // more, which fills exactly kTaille = 123. '_' stays outside, so it passes through scrambling
    // unchanged.
    for (int c = 33; c <= 126; ++c)
        if (c != '_')
            a[i++] = static_cast<unsigned char>(c);
    for (int c = 0xC0; c <= 0xDE; ++c)
        if (c != 0xD7)
            a[i++] = static_cast<unsigned char>(c);
    return a;
}

constexpr auto kClair = ConstruitAlphabetClair();

// A fixed permutation of the plain alphabet. Changing it makes every shipped
// ".Ryy" file unreadable.
constexpr std::string_view kBrouille =
    "[\315Yi@nAaZxPkF\307\336:g\325CmE\330X\314\3064h;vDVB)JWo\303yr\321Gb}\320<tNq/,\333U5\305${>"
    "\334\301\324\"Ks\3223Sc\3172H+\3166]=0f\304\\!Rw7je%\335\332#`-p\311\331\3129\077*O\302Ll'I(T"
    "\313Qz.|^\300\323u\310\326d18M~&";
static_assert(kBrouille.size() == kTaille);

// Fillers and marker: Windows-1252 signs that running text hardly ever uses
// (and that the generated RTF never holds raw: it escapes every byte >= 0x80).
constexpr std::string_view kBourrage = "\244\246\254\257\270";  // ¤ ¦ ¬ ¯ ¸
constexpr char kMarqueur = '\250';                              // ¨

struct Tables {
    std::array<int, 256> indexClair{};     // 1..123, 0 when absent
    std::array<int, 256> indexBrouille{};  // 1..123, 0 when absent
    std::array<bool, 256> bourrage{};
    Tables()
    {
        for (int i = 0; i < kTaille; ++i) {
            indexClair[kClair[i]] = i + 1;
            indexBrouille[static_cast<unsigned char>(kBrouille[i])] = i + 1;
        }
        for (char c : kBourrage)
            bourrage[static_cast<unsigned char>(c)] = true;
    }
};

const Tables &tables()
{
    static const Tables t;
    return t;
}

// Character at 1-based position p of the scrambled alphabet rotated by k.
inline char CibleTournee(int p, int k)
{
    // A key outside 1..123 means no rotation. This includes the 0 used for lines too short to
    // carry a key. Key 32 rotates by 31.
    const int rotation = (k >= 1 && k <= kTaille) ? k - 1 : 0;
    return kBrouille[(p - 1 + rotation) % kTaille];
}

// 1-based position of c in the scrambled alphabet rotated by k (0 when absent).
inline int PositionTournee(unsigned char c, int k)
{
    const int q = tables().indexBrouille[c];
    if (q == 0)
        return 0;
    const int rotation = (k >= 1 && k <= kTaille) ? k - 1 : 0;
    // Adding kTaille before the second modulo keeps a negative difference in range: q = 1 with
    // rotation 31 gives (-31 % 123 + 123) % 123 + 1 = 93.
    return ((q - 1 - rotation) % kTaille + kTaille) % kTaille + 1;
}

inline int Decalage(std::size_t j)
{
    return static_cast<int>((j - 1) % kTaille) + 1;
}

void RemplaceToutesLesPaires(std::string &s, std::string_view cherche, std::string_view par)
{
    std::size_t p = s.find(cherche);
    while (p != std::string::npos) {
        s.replace(p, cherche.size(), par);
        p = s.find(cherche);
    }
}

std::string Brouille(std::string_view texte, int cle)
{
    const std::size_t n = texte.size();
    if (n == 0)
        return {};
    std::string t(texte);
    // A one-character line gets no key byte and no rotation, so Debrouille, seeing a single byte,
    // has nothing to remove.
    const bool avecCle = n >= 2;
    // CR LF becomes two markers of the same length, so each position j and the length n stay as
    // they were.
    if (avecCle)
        RemplaceToutesLesPaires(t, "\r\n", std::string(2, kMarqueur));
    const int k = avecCle ? cle : 0;
    std::string corps;
    corps.reserve(n + 1);
    for (std::size_t j = 1; j <= n; ++j) {
        const auto c = static_cast<unsigned char>(t[j - 1]);
        if (c == ' ') {
            corps += kBourrage[(j - 1) % kBourrage.size()];
        } else if (const int p = tables().indexClair[c]; p != 0) {
            // Example: plain position p = 1 at j = 1 gives (1 + 1 - 1) % 123 + 1 = 2, the second
            // position of the scrambled alphabet rotated by k.
            corps += CibleTournee((p + Decalage(j) - 1) % kTaille + 1, k);
        } else {
            corps += static_cast<char>(c);
        }
    }
    if (avecCle)
        corps.insert(n / 2 - 1, 1, static_cast<char>(cle));
    return corps;
}

std::string Debrouille(std::string_view s)
{
    if (s.empty())
        return {};
    std::string corps(s);
    int k = 0;
    if (s.size() >= 2) {
        const std::size_t n = s.size() - 1;
        const std::size_t m = n / 2 == 0 ? 1 : n / 2;
        k = static_cast<unsigned char>(corps[m - 1]);
        corps.erase(m - 1, 1);
    }
    std::string clair;
    clair.reserve(corps.size());
    for (std::size_t j = 1; j <= corps.size(); ++j) {
        const auto c = static_cast<unsigned char>(corps[j - 1]);
        if (tables().bourrage[c]) {
            clair += ' ';
        } else if (const int q = PositionTournee(c, k); q != 0) {
            // Inverse of the forward step: q = 2 at j = 1 gives (2 - 1 - 1) % 123 + 1 = 1.
            const int p = ((q - Decalage(j) - 1) % kTaille + kTaille) % kTaille + 1;
            clair += static_cast<char>(kClair[p - 1]);
        } else {
            clair += static_cast<char>(c);
        }
    }
    // Markers are outside the alphabet and pass through untouched, so marker pairs can only be
    // turned back into CR LF once every character is restored.
    RemplaceToutesLesPaires(clair, std::string(2, kMarqueur), "\r\n");
    return clair;
}

int TireCle()
{
    thread_local std::mt19937 generateur{std::random_device{}()};
    // The 90 codes of 32..122 less '_' are the possible keys, so the raw key byte never adds a '_'
    // to the line.
    std::uniform_int_distribution<int> loi(32, 122);
    int k = loi(generateur);
    while (k == '_')
        k = loi(generateur);
    return k;
}

}  // namespace

std::string_view AlphabetClair()
{
    return {reinterpret_cast<const char *>(kClair.data()), kClair.size()};
}
std::string_view AlphabetBrouille()
{
    return kBrouille;
}
std::string_view Bourrage()
{
    return kBourrage;
}
char MarqueurLigne()
{
    return kMarqueur;
}

std::string BrouilleAvecCle(std::string_view texte, int cle)
{
    return Brouille(texte, cle);
}

}  // namespace crypte

std::string CrypteLigne(bool Brouiller, std::string_view Texte)
{
    if (Brouiller)
        return crypte::Brouille(Texte, Texte.size() >= 2 ? crypte::TireCle() : 0);
    return crypte::Debrouille(Texte);
}

std::size_t TailleDebrouillee(std::string_view Texte)
{
    // The key character goes; every other character, and each marker pair
    // (CR LF), keeps its length.
    return Texte.size() >= 2 ? Texte.size() - 1 : Texte.size();
}
