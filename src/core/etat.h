// The process-wide state that the windows share.
#pragma once

#include "themetirage.h"

#include <QString>

#include <array>

struct EtatPartage {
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
};

EtatPartage &Etat();

// The current spread.
struct Tirage {
    qint16 NombreDeCartes = 0;          // 4 cross, 12 wheel, 0 none
    std::array<qint16, 22> Jeu{};       // the shuffled deck: card at each place
    std::array<bool, 22> PlacePrise{};  // place already taken into the spread
    bool ModeManuel = false;
    std::array<qint16, 12> Cases{};  // card in each selection slot, 0 = empty
    qint16 NombreChoisies = 0;
    ThemeTirage Theme = ThemeTirage::Aucun;
    QString Intitule;
    bool DepuisFichier = false;
};

Tirage &TirageCourant();
