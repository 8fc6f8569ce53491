/*
 * Finds a section by its key, reading the file from disk at every call. It detects RTF from the
 * first line and copies the header when asked. It then scans for the first line whose normalised
 * key matches and lets an Assembleur gather that section's lines. ChoisitFichier, PrepareCle and
 * the section pieces decide the file, the key's form and the scrambling; this function only drives
 * the read.
 */
#include "lecteurreference.h"

#include "piecessection.h"

#include <fstream>

using namespace section;

std::string LitSectionLigneALigne(const std::string &NomFichier, const std::string &Cle, bool AvecEntete,
                                  bool AvecFermeture)
{
    const ChoixFichier choix = ChoisitFichier(NomFichier);
    if (SignaleSiAbsent(choix))
        return {};
    std::ifstream in(choix.chemin, std::ios::binary);
    if (!in)
        return {};

    // One line at a time, as a plain sequential reader does.
    std::string tampon;
    bool fin = false;
    // A line ends at a CR, and an LF right after it is swallowed; a bare LF stays in the line. A
    // last line with no CR counts only when it is non-empty, so a file ending in a CR gives no
    // empty line after it.
    auto prochaine = [&](std::string &ligne) -> bool {
        if (fin)
            return false;
        ligne.clear();
        char c;
        bool lu = false;
        while (in.get(c)) {
            lu = true;
            if (c == '\r') {
                if (in.peek() == '\n')
                    in.get();
                return true;
            }
            ligne += c;
        }
        fin = true;
        return lu && !ligne.empty();
    };

    std::string ligne;
    const bool richText = prochaine(ligne) && ligne.find("{\\rtf") != std::string::npos;
    // The detection read may have reached end of file and set eof. Clearing it and rewinding makes
    // the header and the search start again from the first line.
    in.clear();
    in.seekg(0);
    fin = false;

    std::string resultat;
    if (richText && AvecEntete) {
        LecteurEntete lecteur;
        while (prochaine(ligne) && lecteur.Ligne(ligne)) {
        }
        resultat = std::move(lecteur.entete_);
    }

    const ClePreparee cle = PrepareCle(Cle, richText);
    if (cle.cle.empty())
        return Ferme(std::move(resultat), AvecFermeture);

    Assembleur assembleur(choix.brouille);
    while (prochaine(ligne)) {
        // A key line must hold an underscore, so this cheap test skips most body lines before
        // normalising.
        if (ligne.find('_') == std::string::npos)
            continue;
        const std::string normale = NormaliseCle(ligne);
        if (FenetreCle(normale, cle.cle.size()) != cle.cle)
            continue;
        assembleur.DebutLigneCle(ligne, normale.size());
        while (prochaine(ligne) && assembleur.Ligne(ligne)) {
        }
        // Only the first matching section is read.
        break;
    }
    resultat += assembleur.Termine(cle);
    return Ferme(std::move(resultat), AvecFermeture);
}
