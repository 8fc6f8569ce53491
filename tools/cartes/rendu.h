// Drawing the cards and the icon into pictures, and writing them out.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

// A card picture: 250 x 502 pixels, the nearest whole size to 166:333 at
// about 250 x 500 (166/333 = 0.4985, 250/502 = 0.4980).
inline constexpr QSize TailleCarte(250, 502);

// Draws an SVG document at the given size over the given background. Any
// warning of the SVG reader (unknown reference, bad attribute) is an error:
// a card that does not draw as written must stop the build.
QImage RendSvg(const QByteArray &svg, QSize taille, QImage::Format format, QString *erreur);

// Writes a 24-bit Windows bitmap; the file appears whole or not at all.
[[nodiscard]] bool EcritBmp24(const QImage &image, const QString &chemin, QString *erreur);

// Writes a PNG; the file appears whole or not at all.
[[nodiscard]] bool EcritPng(const QImage &image, const QString &chemin, QString *erreur);

// All the cards side by side, each scaled to the given size, in rows of the
// given length, with the card number under each.
QImage Planche(const QList<QImage> &cartes, QSize taille, int parRangee);
