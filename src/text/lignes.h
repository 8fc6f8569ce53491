// Line structure of the text files.
#pragma once

#include <string_view>

// Calls f for every line of the bytes: CR or CR LF ends a line, a lone LF
// belongs to it, and nothing after the last line end makes no line.
template <class Fonction>
void ParcourtLignes(std::string_view donnees, Fonction &&f)
{
    std::size_t debut = 0;
    const std::size_t n = donnees.size();
    while (debut < n) {
        const auto cr = donnees.find('\r', debut);
        if (cr == std::string_view::npos) {
            f(donnees.substr(debut));
            return;
        }
        f(donnees.substr(debut, cr - debut));
        debut = cr + 1;
        if (debut < n && donnees[debut] == '\n')
            ++debut;
    }
}

// A line whose first "_" is not doubled ends a section.
inline bool EstTerminale(std::string_view ligne)
{
    const auto p = ligne.find('_');
    return p != std::string_view::npos && (p + 1 >= ligne.size() || ligne[p + 1] != '_');
}
