// Puts a card's figure into the shared card template: frame, bands, palette
// and the reusable figure parts all live in the template, the card file holds
// only its drawing, its numeral and its name.
#pragma once

#include <QByteArray>
#include <QString>

struct CarteAssemblee {
    QByteArray svg;  // the complete drawing, empty on error
    QString erreur;  // why there is no drawing
};

// The template holds the marker <g id="figure"/> and the texts @CHIFFRE@ and
// @NOM@, each exactly once. The card is an <svg> whose viewBox is the
// template's and whose root carries data-chiffre and data-nom (either may be
// empty: Le Mat has no numeral, card XIII no name).
CarteAssemblee AssembleCarte(const QByteArray &modele, const QByteArray &carte);
