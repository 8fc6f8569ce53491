/*
 * Runs the text-file subcommands of velarcane-textes and turns their results into process exit
 * codes. ExecuteCommandeTexte matches the command name and passes the remaining arguments to one
 * handler. It returns no value for names it does not know, so the caller can try other
 * dispatchers. Handlers read files or standard input, call the section reader, line cipher,
 * generator or scrambler, and write to files or standard output. Exit codes are 0 on success, 1 on
 * generation errors, refused lines or write failure, 2 on a missing input file and 64 on bad
 * usage.
 */
#include "commandes.h"

#include "brouillage.h"
#include "crypteligne.h"
#include "generateur.h"
#include "lecteursection.h"
#include "lignes.h"

#include <fstream>
#include <iostream>
#include <iterator>

namespace {

// Gives nullopt only when the file cannot be opened; an existing empty file yields an empty
// string.
std::optional<std::string> LitOctets(const std::string &chemin)
{
    std::ifstream in(chemin, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Any existing file is truncated, and success is read from the stream state after the flush, so a
// file that failed to open also reports false.
bool EcritOctets(const std::string &chemin, const std::string &octets)
{
    std::ofstream out(chemin, std::ios::binary | std::ios::trunc);
    out.write(octets.data(), static_cast<std::streamsize>(octets.size()));
    return static_cast<bool>(out.flush());
}

int Usage(const char *texte)
{
    std::cerr << "usage : velarcane-textes " << texte << '\n';
    // 64 follows the common sysexits convention for a command-line usage error.
    return 64;
}

int Section(const Arguments &args)
{
    if (args.size() < 2)
        return Usage("section FICHIER CLE [--entete] [--fermeture]");
    bool entete = false, fermeture = false;
    // Options start at index 2, after FICHIER and CLE; any unrecognised option aborts with the
    // usage message.
    for (std::size_t i = 2; i < args.size(); ++i) {
        if (args[i] == "--entete")
            entete = true;
        else if (args[i] == "--fermeture")
            fermeture = true;
        else
            return Usage("section FICHIER CLE [--entete] [--fermeture]");
    }
    bool absent = false;
    // The reporter is installed before LitSection so that a missing file is both printed and
    // noted; the section text is still written and only the exit code becomes 2.
    DefinitRapporteurFichierAbsent([&](const std::string &message) {
        absent = true;
        std::cerr << message << '\n';
    });
    const std::string texte = LitSection(args[0], args[1], entete, fermeture);
    std::cout.write(texte.data(), static_cast<std::streamsize>(texte.size()));
    std::cout.flush();
    return absent ? 2 : 0;
}

// One line per line of standard input; the line ends are kept as they came.
int Crypte(bool brouiller)
{
    // The whole of standard input is read at once, then cut into lines by position.
    const std::string entree(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>{});
    std::size_t debut = 0;
    while (debut < entree.size()) {
        std::size_t fin = entree.find('\n', debut);
        const bool avecFin = fin != std::string::npos;
        if (!avecFin)
            fin = entree.size();
        std::string_view ligne(entree.data() + debut, fin - debut);
        // A CRLF line has its carriage return removed before ciphering and written back
        // afterwards: for "ab\r\n", CrypteLigne sees "ab", then "\r\n" follows its output.
        const bool cr = !ligne.empty() && ligne.back() == '\r';
        if (cr)
            ligne.remove_suffix(1);
        std::cout << CrypteLigne(brouiller, ligne);
        if (cr)
            std::cout << '\r';
        if (avecFin)
            std::cout << '\n';
        // When the last line has no newline, fin equals the size, so debut passes the end and the
        // loop stops; a trailing newline likewise adds no empty line.
        debut = fin + 1;
    }
    std::cout.flush();
    return 0;
}

int Genere(const Arguments &args)
{
    if (args.size() != 2)
        return Usage("genere SOURCE SORTIE.RTF");
    const ResultatGeneration r = GenereFichierTextes(args[0]);
    for (const auto &e : r.erreurs)
        std::cerr << e << '\n';
    // Any generation error stops the command before the output file is created or touched.
    if (!r.erreurs.empty())
        return 1;
    if (!EcritOctets(args[1], r.rtf)) {
        std::cerr << "velarcane-textes : impossible d'écrire " << args[1] << '\n';
        return 1;
    }
    return 0;
}

int Brouille(const Arguments &args)
{
    if (args.size() != 2)
        return Usage("brouille SOURCE.RTF CIBLE.Ryy");
    const auto source = LitOctets(args[0]);
    if (!source) {
        std::cerr << "Fichier " << args[0] << " absent !\n";
        return 2;
    }
    bool etat = false;
    const ResultatBrouillage r = BrouilleFichier(*source, etat);
    for (const auto &m : r.refusees)
        std::cerr << "clé illisible, ligne laissée de côté : " << m << '\n';
    if (!EcritOctets(args[1], r.octets)) {
        std::cerr << "velarcane-textes : impossible d'écrire " << args[1] << '\n';
        return 1;
    }
    // The target is written even when some lines were refused; refusal only turns the exit code
    // into 1.
    return r.refusees.empty() ? 0 : 1;
}

}  // namespace

std::optional<int> ExecuteCommandeTexte(const std::string &nom, const Arguments &args)
{
    if (nom == "section")
        return Section(args);
    if (nom == "crypte")
        return Crypte(true);
    if (nom == "decrypte")
        return Crypte(false);
    if (nom == "genere")
        return Genere(args);
    if (nom == "brouille")
        return Brouille(args);
    // No value means the name is not a text command, so main goes on to the next dispatcher.
    return std::nullopt;
}

std::string AideCommandesTexte()
{
    return "  section FICHIER CLE [--entete] [--fermeture]   une section, octet pour octet\n"
           "  crypte | decrypte                              brouille / débrouille chaque ligne de l'entrée\n"
           "  genere SOURCE SORTIE.RTF                       fichier de textes depuis ses sources\n"
           "  brouille SOURCE.RTF CIBLE.Ryy                  jumeau brouillé d'un fichier de textes\n";
}
