// The generator of the text files: UTF-8 sources in a small markup (see
// data/textes/FORMAT.md) to the Windows-1252 RTF layout the section reader
// expects.
#pragma once

#include <string>
#include <vector>

struct BlocSource {
    enum class Genre { Paragraphe, Titre, SousTitre, Puce };
    Genre genre = Genre::Paragraphe;
    std::string texte;  // UTF-8, inline markup still in
};

struct SectionSource {
    std::string cle;
    std::string fichier;  // source file and line of the "@" line
    int ligne = 0;
    std::vector<BlocSource> blocs;
    std::vector<std::string> donnees;  // the "#!" lines, without the "#!"

    // The text as a reader sees it: blocks separated by "\n", no markup.
    std::string TexteBrut() const;
};

struct SourcesTextes {
    std::vector<SectionSource> sections;
    std::vector<std::string> erreurs;  // "file:line: message"
};

// Reads a source file, or every "*.txt" of a folder in name order.
SourcesTextes LitSources(const std::string &source);

struct ResultatGeneration {
    std::string rtf;
    std::vector<std::string> erreurs;
};

// The whole file: shared header, "_DEBUT", one key line and its body per
// section, "_FIN", closing brace. Refuses (with file and line) a key written
// twice, two keys equal on their first 11 characters, a key the reader could
// not find, and a character Windows-1252 cannot hold.
ResultatGeneration GenereFichierTextes(const std::string &source);
ResultatGeneration GenereRtf(const SourcesTextes &sources);

// The header every text file starts with, up to and including "_DEBUT".
const std::string &EnteteTextes();
