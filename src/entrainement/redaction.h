// How the training writes the cards, positions and houses in its sentences,
// as French print does.
#pragma once

#include <QString>

// The card's name without its numeral ("Le Bateleur", "L’Étoile").
QString NomCarte(qint16 carte);
// With its numeral when it has one ("I - Le Bateleur", "Le Mat").
QString LibelleCarte(qint16 carte);
// The numeral the card's picture carries ("XVIII", "IIII"); empty for the Mat.
QString ChiffreCarte(qint16 carte);

// "à" before a card's name, contracted: "au Pape", "à la Lune", "à l’Hermite".
QString ALaCarte(const QString &nom);
// "du Monde", "de la Lune", "de l’Hermite".
QString DeLaCarte(const QString &nom);
// "le Monde", "la Lune", "l’Hermite": a name within a sentence.
QString DansLaPhrase(const QString &nom);
// "1re", "4e".
QString Rang(int n);
// A title's words within a sentence, their first letter in lower case:
// "l’amour, le plaisir et la création".
QString EnMinuscule(const QString &texte);
