// The colours of the spread window: the text that stands out against a
// palette colour, and which colour a press on the background changes.
#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QtGlobal>

// Palette index of a button caption's text, and of a slot caption's text,
// against the accent colour of index `indiceCouleur`.
int IndiceTexteBouton(bool actif, int indiceCouleur);
int IndiceTexteLegende(int indiceCouleur);
// The colour of a button caption's text on its oval of colour `accent`. An
// inactive button's grey stays grey, moved only as far towards black or
// white as it must to be read (4.5 to 1 against the oval, as the
// accessibility guidelines ask of text); its italics tell it apart.
QColor CouleurTexteBouton(bool actif, int indiceCouleur, const QColor &accent);
inline constexpr double kContrasteTexte = 4.5;
// Palette index of the heading's text against the background.
int IndiceTexteIntitule(int indiceCouleur);

// The accent zone of the window, in twips (edges included).
inline constexpr QRectF kZoneAccent{1260, 1755, 1545, 2145};
// The record of the colour file that a press at `point` (twips) changes:
// 2 inside the accent zone, 1 elsewhere.
qint16 ZoneCouleurDuPoint(QPointF point);
