// Twips (1/1440 inch) and pixels at the screen's logical resolution: the
// windows keep their geometry in twips and convert at the edge.
#pragma once

#include <QRect>

inline constexpr double kTwipsParPouce = 1440.0;

// Twips per pixel of the primary screen (15 at 96 dots per inch).
double TwipsParPixel();

// Conversions at a given number of twips per pixel; halves go to the even
// neighbour.
int EnPixels(double twips, double twipsParPixel);
double EnTwips(int pixels, double twipsParPixel);

// The same at the screen's resolution.
int EnPixels(double twips);
double EnTwips(int pixels);

// A rectangle given in twips (left, top, width, height), in pixels.
QRect RectangleEnPixels(double gauche, double haut, double largeur, double hauteur);
