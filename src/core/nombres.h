// Number conversions shared by the command line, the data files and layouts.
#pragma once

#include <QStringView>
#include <QtGlobal>

#include <cmath>

// Nearest whole number, a half going to the even neighbour.
inline double ArrondiPair(double x)
{
    return std::nearbyint(x);  // the default rounding mode is to nearest, ties to even
}

// The number at the head of a text: leading blanks skipped, then as many
// characters as form a decimal number (sign, digits, a point, an exponent).
// 0 when there is none.
double NombreEnTete(QStringView texte);

// A number brought into 16 bits: halves to even, then clamped.
qint16 VersEntier16(double x);

// The text the data files hold for a number: a leading space when it is not
// negative (" 5", " 12", "-1").
QString TexteNombre(int valeur);
