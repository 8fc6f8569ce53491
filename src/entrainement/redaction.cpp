/*
 * Turns card numbers into the names and numerals the catalogue holds, then into French phrases
 * with contracted articles, lower-case names and ordinals. The phrase helpers match only the
 * typographic apostrophe that NomCarte puts in, so they expect its output.
 */
#include "redaction.h"

#include "catalogue.h"

QString NomCarte(qint16 carte)
{
    // Numbers outside 1..kNombreLames give an empty name; ChiffreCarte answers the same way.
    if (carte < 1 || carte > kNombreLames)
        return {};
    // The catalogue keeps the names as the stored files spell them; the
    // windows write them as French print does.
    QString nom = CatalogueLames()[static_cast<std::size_t>(carte)].Nom.trimmed();
    nom.replace(QLatin1Char('\''), QChar(0x2019));
    // The accent goes on the E six characters from the end: "L’Etoile" becomes "L’Étoile".
    if (nom.endsWith(QStringLiteral("Etoile")))
        nom.replace(nom.size() - 6, 1, QChar(0x00C9));
    return nom;
}

QString ChiffreCarte(qint16 carte)
{
    return carte >= 1 && carte <= kNombreLames
               ? CatalogueLames()[static_cast<std::size_t>(carte)].ChiffreRomain.trimmed()
               : QString();
}

QString LibelleCarte(qint16 carte)
{
    const QString numeral = ChiffreCarte(carte);
    return numeral.isEmpty() ? NomCarte(carte) : numeral + QStringLiteral(" - ") + NomCarte(carte);
}

QString ALaCarte(const QString &nom)
{
    if (nom.startsWith(QStringLiteral("Le ")))
        return QStringLiteral("au ") + nom.mid(3);
    if (nom.startsWith(QStringLiteral("La ")))
        return QStringLiteral("à la ") + nom.mid(3);
    if (nom.startsWith(QStringLiteral("L’")))
        return QStringLiteral("à l’") + nom.mid(2);
    // A name with none of the three articles just gets "à ".
    return QStringLiteral("à ") + nom;
}

QString DeLaCarte(const QString &nom)
{
    if (nom.startsWith(QStringLiteral("Le ")))
        return QStringLiteral("du ") + nom.mid(3);
    if (nom.startsWith(QStringLiteral("La ")))
        return QStringLiteral("de la ") + nom.mid(3);
    if (nom.startsWith(QStringLiteral("L’")))
        return QStringLiteral("de l’") + nom.mid(2);
    return QStringLiteral("de ") + nom;
}

QString DansLaPhrase(const QString &nom)
{
    if (nom.startsWith(QStringLiteral("Le ")) || nom.startsWith(QStringLiteral("La ")) ||
        nom.startsWith(QStringLiteral("L’")))
        return EnMinuscule(nom);
    return nom;
}

QString Rang(int n)
{
    // Only 1 takes "re": 2 gives "2e".
    return QString::number(n) + (n == 1 ? QStringLiteral("re") : QStringLiteral("e"));
}

QString EnMinuscule(const QString &texte)
{
    // Only the first character changes; an empty text stays empty.
    return texte.left(1).toLower() + texte.mid(1);
}
