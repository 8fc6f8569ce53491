// The 16-colour palette and the colour files CENTRFON.FIC and TAROTFON.FIC:
// 16-byte records holding an index as text.
#pragma once

#include <QColor>
#include <QString>

#include "remplacementfichier.h"

inline constexpr int kLongueurEnregistrementCouleur = 16;

// Palette colour 0..15; an invalid colour otherwise.
QColor CouleurPalette(int indice);

// The contrast ratio of two colours as the accessibility guidelines measure
// it, from 1 (the same) to 21 (black on white).
double RapportDeContraste(const QColor &a, const QColor &b);
// `voulue` if it stands out from `fond` by `rapport` already; else the
// colour nearest to it, on its way to black or to white, that does (black or
// white, whichever stands out more, when neither reaches it).
QColor CouleurLisibleSur(const QColor &voulue, const QColor &fond, double rapport);

// The index held in record `numero` (from 1); 0 for a record never written,
// beyond the end, unreadable or holding no number. Clamped to 16 bits.
// `erreur`, when given, receives why a file that is there could not be read
// (0 otherwise), for the window to tell the user.
qint16 LitEnregistrementCouleur(const QString &fichier, int numero, int *erreur = nullptr);
// Writes the index as a record (" 5" and spaces), replacing the file whole;
// on failure the file is as it was.
[[nodiscard]] ResultatEcriture EcritEnregistrementCouleur(const QString &fichier, int numero, int indice);

// One colour step: next index after `courant` (0 after `maximum`), written
// into the record and read back. Returns the index now current: the one read
// back, or the new one when the file cannot be written or read (`resultat`
// then says why, for the window to tell the user).
qint16 PasDeCouleur(const QString &fichier, int numero, int courant, int maximum, ResultatEcriture *resultat = nullptr);

struct Session;

QString FichierCouleurCentrale(const QString &dossierDocuments);  // + "CENTRFON.FIC"
QString FichierCouleurTirage(const QString &dossierDocuments);    // + "TAROTFON.FIC"

// The background of the course and training windows: record 1 of
// CENTRFON.FIC when the file exists (kept in CouleurCentrale), else the index
// held, which the main window took from TAROTFON.FIC. Invalid when that index
// is no palette colour, or when there is no colour file at all.
QColor CouleurCentraleDuFichier(Session &session);

// The spread window's colour step on record 1 (background) or 2 (accent);
// 0 does nothing. Steps from IndiceCouleur and leaves the result there.
ResultatEcriture ChangeLaCouleurDeFond(Session &session, qint16 Enregistrement);
