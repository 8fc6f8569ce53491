// Line scrambler of the ".Ryy" text files.
#pragma once

#include <string>
#include <string_view>

namespace crypte {

// The four tables. Both alphabets hold the same 123 characters; neither holds
// the space, '_', CR, LF, a filler or the marker.
std::string_view AlphabetClair();
std::string_view AlphabetBrouille();
std::string_view Bourrage();  // five fillers standing for spaces
char MarqueurLigne();         // twice in a row stands for CR LF

// Scrambling with a chosen key code (32..122, never 95): deterministic, for
// tests and for the file conversion that must avoid some keys.
std::string BrouilleAvecCle(std::string_view texte, int cle);

}  // namespace crypte

// Brouiller true scrambles Texte (fresh random key), false unscrambles it.
std::string CrypteLigne(bool Brouiller, std::string_view Texte);
// The length of CrypteLigne(false, Texte), without unscrambling it.
std::size_t TailleDebrouillee(std::string_view Texte);
