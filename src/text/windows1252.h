// Windows-1252 bytes: case mapping and conversion to and from UTF-8.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace cp1252 {

// Upper case of one Windows-1252 byte (ASCII and the accented letters).
char Majuscule(char c);
std::string Majuscules(std::string_view texte);

// Unicode code point of one byte; the five undefined bytes map to themselves.
char32_t VersUnicode(unsigned char octet);
// The byte for a code point, or nothing when Windows-1252 cannot hold it.
// Every byte comes back from VersUnicode's code point.
std::optional<unsigned char> DepuisUnicode(char32_t point);

std::string VersUtf8(std::string_view octets);
// UTF-8 to Windows-1252; a character it cannot hold becomes `remplacement`
// and `perte` (when given) is set. Invalid UTF-8 bytes count as lost too.
std::string DepuisUtf8(std::string_view utf8, char remplacement = '?', bool *perte = nullptr);

// UTF-16, one unit per byte, written into the caller's buffer (room for
// octets.size() units) so that a string of another library is filled in
// place.
void VersUtf16(std::string_view octets, char16_t *sortie);
// UTF-16 to Windows-1252 into `sortie` (room for texte.size() bytes): a
// character it cannot hold becomes `remplacement` and sets `perte`; a pair
// of surrogates is one such character. Returns the number of bytes written.
std::size_t DepuisUtf16(std::u16string_view texte, char *sortie, char remplacement = '?', bool *perte = nullptr);

}  // namespace cp1252
