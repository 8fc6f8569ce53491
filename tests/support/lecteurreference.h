// The section reader at its plainest: the file read line by line from disk
// at every call. The indexed reader of lecteursection.h is tested, fuzzed
// and measured against it.
#pragma once

#include <string>

std::string LitSectionLigneALigne(const std::string &NomFichier, const std::string &Cle, bool AvecEntete,
                                  bool AvecFermeture);
