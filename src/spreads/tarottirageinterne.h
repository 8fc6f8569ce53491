// What the files of the spread window share: its colours and sizes as
// designed, and the helpers that name and place its controls. Only those
// files include it.
#pragma once

#include "twips.h"

#include <QColor>
#include <QRect>
#include <QRectF>
#include <QString>

#include <cstddef>

namespace {

const QColor kGrisFond(0xC0, 0xC0, 0xC0);
const QColor kGrisFace(0xE0, 0xE0, 0xE0);
const QColor kAccentConception(0x80, 0x80, 0xFF);
const QColor kTexteLegendeConception(0x00, 0x00, 0x80);

constexpr double kLargeurOvale = 1800;
constexpr double kHauteurOvale = 540;
constexpr double kLargeurIntitule = 3225;
constexpr double kHauteurIntitule = 1125;

inline QString Nom(const char *controle, int indice)
{
    return QString::fromLatin1(controle) + QLatin1Char('(') + QString::number(indice) + QLatin1Char(')');
}

inline QRect EnPixels(const QRectF &twips)
{
    return RectangleEnPixels(twips.left(), twips.top(), twips.width(), twips.height());
}

inline std::size_t I(int n)
{
    return static_cast<std::size_t>(n);
}

}  // namespace
