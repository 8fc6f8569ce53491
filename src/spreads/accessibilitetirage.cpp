/*
 * Builds what a screen reader says of table places and laid slots, naming a card by roman numeral
 * and name from the card catalogue, and strips mnemonic ampersands from captions. Only values
 * 1..kNombreLames are read as cards: any other value reads as a face-down card or an empty slot.
 */
#include "accessibilitetirage.h"

#include "casestirage.h"
#include "catalogue.h"

namespace {

// "XVI La Maison Dieu"; Le Mat has no numeral.
QString NumeralEtNom(qint16 carte)
{
    // The value indexes the catalogue directly; both callers check it is in 1..kNombreLames first.
    const auto &fiche = CatalogueLames()[static_cast<std::size_t>(carte)];
    const QString chiffre = fiche.ChiffreRomain.trimmed();
    return chiffre.isEmpty() ? fiche.Nom.trimmed() : chiffre + QLatin1Char(' ') + fiche.Nom.trimmed();
}

}  // namespace

QString NomAccessiblePlace(int place, qint16 carteVisible, bool prise)
{
    // Place 1 reads "1ère", every other place "Nème", such as "3ème du paquet".
    const QString rang = QString::number(place) + (place == 1 ? QStringLiteral("ère") : QStringLiteral("ème")) +
                         QStringLiteral(" du paquet");
    // A taken place reads as empty even when carteVisible still holds a card.
    if (prise)
        return QStringLiteral("Place vide, ") + rang;
    if (carteVisible >= 1 && carteVisible <= kNombreLames)
        return NumeralEtNom(carteVisible) + QStringLiteral(", ") + rang;
    return QStringLiteral("Carte face cachée, ") + rang;
}

QString NomAccessibleCase(qint16 carte, const QString &legende)
{
    if (carte < 1 || carte > kNombreLames)
        return legende + QStringLiteral(", vide");
    return NumeralEtNom(carte) + QStringLiteral(", ") + legende;
}

QString SansMnemonique(QString legende)
{
    // "&&" is parked on \x01 while single ampersands are removed, then restored as one "&". So
    // "Im&primer" gives "Imprimer" and "A&&B" gives "A&B".
    legende.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    legende.remove(QLatin1Char('&'));
    legende.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return legende;
}
