// Subcommands of velarcane-textes. Each group answers the names it knows and
// returns nothing for the others.
#pragma once

#include <optional>
#include <string>
#include <vector>

using Arguments = std::vector<std::string>;

// section, crypte, decrypte, genere, brouille
std::optional<int> ExecuteCommandeTexte(const std::string &nom, const Arguments &args);
// texte, rtf, pdf
std::optional<int> ExecuteCommandeRtf(const std::string &nom, const Arguments &args);

// One line per subcommand, for the usage message.
std::string AideCommandesTexte();
std::string AideCommandesRtf();
