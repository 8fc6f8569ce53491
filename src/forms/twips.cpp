/*
 * Converts twips to pixels and back at the primary screen's logical resolution; the one-argument
 * forms query the screen on every call.
 */
#include "twips.h"

#include "nombres.h"

#include <QGuiApplication>
#include <QScreen>

double TwipsParPixel()
{
    const QScreen *ecran = QGuiApplication::primaryScreen();
    const double ppp = ecran ? ecran->logicalDotsPerInch() : 96.0;
    // A non-positive reading falls back to 15; at 120 dpi, 1440 / 120 gives 12 twips per pixel.
    return ppp > 0 ? kTwipsParPouce / ppp : 15.0;
}

int EnPixels(double twips, double twipsParPixel)
{
    return static_cast<int>(ArrondiPair(twips / twipsParPixel));
}

double EnTwips(int pixels, double twipsParPixel)
{
    return pixels * twipsParPixel;
}

int EnPixels(double twips)
{
    return EnPixels(twips, TwipsParPixel());
}

double EnTwips(int pixels)
{
    return EnTwips(pixels, TwipsParPixel());
}

QRect RectangleEnPixels(double gauche, double haut, double largeur, double hauteur)
{
    return {EnPixels(gauche), EnPixels(haut), EnPixels(largeur), EnPixels(hauteur)};
}
