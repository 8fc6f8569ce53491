// How big the training window draws its pictures: sized to the window, so
// that a large window is filled and a small one keeps its answers in view.
#pragma once

#include <QSize>

struct HauteursImages {
    int question = 0;  // the card asked about
    int reponse = 0;   // each of four answers shown as pictures
    bool operator==(const HauteursImages &) const = default;
};

// The heights for a window of that size. A card is about half as wide as it
// is high; four answer pictures share the width.
HauteursImages HauteursPourFenetre(QSize fenetre);
