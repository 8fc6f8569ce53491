/*
 * Builds the scrambled twin of a text line by line. A line splits at its first underscore that
 * does not start "__". The key from there is normalised and written plain, while the text before
 * and after it is scrambled only while the state is on. A key containing _DEBUT turns scrambling
 * on and one containing _FIN turns it off. A key line not already in normal form is left out, with
 * a message.
 */
#include "brouillage.h"

#include "crypteligne.h"
#include "lecteursection.h"
#include "lignes.h"

std::string BrouilleLigneCorps(std::string_view ligne)
{
    std::string clair(ligne);
    std::string brouillee = CrypteLigne(true, clair);
    // The line's first "_" is doubled here (else scrambling could not make it
    // a terminating line); "{}" after that pair lengthens the line by two, which
    // moves the key character past the pair. One pass does it.
    for (int essai = 0; essai < 4 && !EstTerminale(clair) && EstTerminale(brouillee); ++essai) {
        const auto paire = clair.find("__");
        clair.insert(paire + 2, "{}");
        brouillee = CrypteLigne(true, clair);
    }
    return brouillee;
}

ResultatBrouillage BrouilleFichier(std::string_view source, bool &brouillageActif)
{
    ResultatBrouillage r;
    auto ecrit = [&](std::string_view ligne, bool brouiller) {
        r.octets += brouiller ? BrouilleLigneCorps(ligne) : std::string(ligne);
        r.octets += "\r\n";
    };
    ParcourtLignes(source, [&](std::string_view ligne) {
        auto s = ligne.find('_');
        // A line whose first underscore starts "__" is body text, not a key.
        if (s != std::string_view::npos && s + 1 < ligne.size() && ligne[s + 1] == '_')
            s = std::string_view::npos;
        if (s == std::string_view::npos) {
            ecrit(ligne, brouillageActif);
            return;
        }
        if (s > 0) {
            ecrit(ligne.substr(0, s), brouillageActif);
            ligne.remove_prefix(s);
        }
        const std::string cle = NormaliseCle(ligne);
        if (ligne.substr(0, cle.size()) != cle) {
            // The message holds the line as read and the expected key, separated by CR.
            r.refusees.push_back(std::string(ligne) + "\r" + cle);
            return;
        }
        ecrit(cle, false);
        // _FIN is tested first, so a key holding both markers turns scrambling off.
        if (cle.find("_FIN") != std::string::npos)
            brouillageActif = false;
        else if (cle.find("_DEBUT") != std::string::npos)
            brouillageActif = true;
        // Text after the key is written as a line of its own, with its own CR LF.
        if (ligne.size() > cle.size())
            ecrit(ligne.substr(cle.size()), brouillageActif);
    });
    return r;
}
