// Handing a rich-text file to Word or WordPad: the registered paths, the
// paths remembered in "WINWORD.FIC" / "WORDPAD.FIC", WordPad's fixed
// locations, and the file dialog that lets the user find the program.
#pragma once

#include <QString>

// Size of a path file: the path, left-aligned, padded with spaces.
inline constexpr int kTailleFichierChemin = 256;

// "WINWORD" (any case) names Word; anything else names WordPad.
bool EstWord(const QString &Logiciel);

// The documents folder + "WINWORD.FIC" or "WORDPAD.FIC".
QString FichierCheminLogiciel(const QString &dossierDocuments, const QString &Logiciel);

// The path stored in a path file (its 256 bytes, spaces trimmed); empty when
// it cannot be read.
QString LitFichierChemin(const QString &fichier);

// The text between double quotes when it holds a space and does not already
// start with a quote.
QString EntreGuillemets(const QString &texte);

// WordPad's fixed locations, tried in turn when starting it raised an error.
inline constexpr const char *kSecoursWordPad[] = {"/usr/bin/abiword", "/usr/bin/lowriter", "/usr/bin/libreoffice"};

// What the user is told when the word processor `programme` could not be
// started (statut kNonDemarre) or ended in failure at once (its exit status,
// -1 for a signal), and the title of that message.
inline constexpr int kNonDemarre = -1000;
QString MessageEchecTraitementTexte(const QString &programme, int statut);
inline const QString kTitreEchecTraitementTexte = QStringLiteral("Traitement de texte");

// The tooltip of a hand-over button (Logiciel "WINWORD" or "WORDPAD"): the
// program it opens, or, when `chemin` is empty, which programs are looked for
// and how to install one.
QString InfoBulleTraitementTexte(const QString &Logiciel, const QString &chemin);

struct Session;

class TraitementTexte {
public:
    // Reads the registered paths CheminWord and CheminWordPad of the session
    // and keeps the one the user locates; the path files are in its
    // documents folder.
    explicit TraitementTexte(Session &session) : session_(session) {}

    // True while the word processor asked for is taken as found.
    bool TraitementTexteTrouve = false;

    // Starts the word processor on a file. Clears TraitementTexteTrouve when
    // no usable path was found; never sets it. A program that could not be
    // started, with no other way left, or that ends in failure at once, is
    // named to the user in one message.
    void LanceTraitementTexte(const QString &FichierTexte, const QString &Logiciel);

    // Lets the user locate the word processor with the file dialog and
    // remembers it (CheminWord or CheminWordPad, and the path file).
    void RechecheAccesTraitementTexte(const QString &Logiciel);

    // The export command once the text is saved in `fichier`: start the word
    // processor, locate it when needed, and say so when it cannot be found.
    void Exporte(const QString &fichier, const QString &Logiciel);

private:
    Session &session_;
};
