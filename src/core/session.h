// What the windows of one run of the program share. main() owns the one
// session of the program and hands it, or the part it needs, to each window
// it opens; a test builds a fresh one, so no test sees what another left.
#pragma once

#include "sortetirage.h"
#include "themetirage.h"

#include <QString>

#include <array>

// The current spread.
struct Tirage {
    SorteTirage NombreDeCartes = SorteTirage::Aucune;  // cross or wheel; its count: CartesDuTirage
    std::array<qint16, 22> Jeu{};                      // the shuffled deck: card at each place
    std::array<bool, 22> PlacePrise{};                 // place already taken into the spread
    bool ModeManuel = false;
    std::array<qint16, 12> Cases{};  // card in each selection slot, 0 = empty
    qint16 NombreChoisies = 0;
    ThemeTirage Theme = ThemeTirage::Aucun;
    QString Intitule;
    bool DepuisFichier = false;
};

// What the spread window and the saved-spread file window hand each other.
struct EchangeFichier {
    QString FicheChoisie;       // the record chosen for opening (128 characters), or ""
    QString FicheAEnregistrer;  // the record to append in save mode, or ""
    bool ModeEnregistrement = false;
};

// The deck in catalogue order: card i + 1 at place i.
std::array<qint16, 22> JeuDansLOrdre();

// The last position shown on each course tab, for the cross (0) and for the
// wheel (1); 0 until the tab has been shown in this run.
using PositionsDuCours = std::array<std::array<qint16, 2>, 5>;

struct Session {
    bool ModeTrace = false;
    qint16 ValeurLigneCommande = 0;

    // Folders, each ending with "/" or empty.
    QString DossierProgramme;
    QString DossierDocuments;
    QString DossierTravail;
    QString DossierDonneesUtilisateur;
    QString DossierWindows;
    QString DossierProgrammes;

    // Registered programs, empty when not found.
    QString CheminWordPad;
    QString CheminWord;
    QString CheminAcrobat;

    qint16 CarteAccueil = 1;
    qint16 CouleurCentrale = 0;
    qint16 IndiceCouleur = 0;
    qint16 ZoneCouleur = 1;
    qint16 ClasseEcran = 0;
    qint16 OngletCours = 0;
    bool ImageAgrandieOuverte = false;

    Tirage TirageCourant;
    EchangeFichier Echange;
    // The shuffled deck, kept beside the card catalogue: JeuMelange[i - 1] is
    // the card at place i. The spread window copies it into TirageCourant.Jeu.
    std::array<qint16, 22> JeuMelange = JeuDansLOrdre();
    PositionsDuCours PositionsCours{};
};
