/*
 * Converts between text and numbers as the data files and the command line need them. NombreEnTete
 * reads the longest decimal number at the head of a text, and VersEntier16 brings such a value
 * into 16 bits. TexteNombre writes an integer back in its stored form.
 */
#include "nombres.h"

#include <QString>

#include <limits>

double NombreEnTete(QStringView texte)
{
    qsizetype i = 0;
    const qsizetype n = texte.size();
    while (i < n && (texte[i] == QLatin1Char(' ') || texte[i] == QLatin1Char('\t')))
        ++i;
    const qsizetype debut = i;
    auto chiffre = [&](qsizetype k) { return k < n && texte[k] >= QLatin1Char('0') && texte[k] <= QLatin1Char('9'); };
    if (i < n && (texte[i] == QLatin1Char('+') || texte[i] == QLatin1Char('-')))
        ++i;
    qsizetype chiffres = 0;
    while (chiffre(i)) {
        ++i;
        ++chiffres;
    }
    if (i < n && texte[i] == QLatin1Char('.')) {
        ++i;
        while (chiffre(i)) {
            ++i;
            ++chiffres;
        }
    }
    // Without any digit, such as a lone sign or point, the result is 0.
    if (chiffres == 0)
        return 0;
    // An exponent is taken only when a digit follows it, so "3e" and "3e+" both read as 3.
    if (i < n && (texte[i] == QLatin1Char('e') || texte[i] == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        if (j < n && (texte[j] == QLatin1Char('+') || texte[j] == QLatin1Char('-')))
            ++j;
        if (chiffre(j)) {
            while (chiffre(j))
                ++j;
            i = j;
        }
    }
    bool ok = false;
    const double v = texte.mid(debut, i - debut).toString().toDouble(&ok);
    return ok && std::isfinite(v) ? v : (ok ? v : 0);
}

qint16 VersEntier16(double x)
{
    // NaN gives 0. Rounding happens before clamping, so 32767.5 rounds to 32768 and is then
    // clamped to 32767.
    if (std::isnan(x))
        return 0;
    const double r = ArrondiPair(x);
    if (r > std::numeric_limits<qint16>::max())
        return std::numeric_limits<qint16>::max();
    if (r < std::numeric_limits<qint16>::min())
        return std::numeric_limits<qint16>::min();
    return static_cast<qint16>(r);
}

QString TexteNombre(int valeur)
{
    return valeur >= 0 ? QLatin1Char(' ') + QString::number(valeur) : QString::number(valeur);
}
