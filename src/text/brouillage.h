// Conversion of a plain text file into its scrambled ".Ryy" twin.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct ResultatBrouillage {
    std::string octets;                 // the twin, every line ending in CR LF
    std::vector<std::string> refusees;  // one message per key line left out
};

// Converts one file. `brouillageActif` is the scrambling state: off at the
// start of a run and carried from one file to the next, as the authoring
// command does.
ResultatBrouillage BrouilleFichier(std::string_view source, bool &brouillageActif);

// One body line scrambled so that the reader never takes it for a line that
// ends a section: when the key character would fall between the two
// underscores of a line's first "__", an empty group "{}" is put after them.
std::string BrouilleLigneCorps(std::string_view ligne);
