/*
 * Turns spread kinds, slot and button numbers, keys and points into the captions, positions,
 * palette indices, messages and accessible names the spread window shows. Every function works
 * from its arguments and fixed tables alone, with card names coming from the catalogue, so the
 * functions may be called in any order.
 */
#include "reglestirage.h"

#include "catalogue.h"

#include <QChar>
#include <Qt>

#include <algorithm>
#include <cmath>
#include <limits>

// Any count but 4, 0 included, gets the wheel's 12 slots.
int NombreDeCases(qint16 nombreDeCartes)
{
    return EstCroix(nombreDeCartes) ? 5 : 12;
}

// Only 12 gets the wheel's prompt; 4 and every other count get the cross's.
QString InviteDuTirage(qint16 nombreDeCartes)
{
    if (nombreDeCartes == 12)
        return QStringLiteral("Sélectionnez 12 cartes pour le Tirage de la Roue Astrologique");
    return QStringLiteral("Sélectionnez 4 cartes pour le Tirage en Croix");
}

bool EstUneInvite(const QString &intitule)
{
    return intitule == InviteDuTirage(4) || intitule == InviteDuTirage(12);
}

// A slot out of range gives an empty caption. Wheel slot 11 reads "Maison 12", or "Mais 12" in
// screen class 0.
QString LegendeCase(int slot, qint16 nombreDeCartes, int classeEcran)
{
    if (EstCroix(nombreDeCartes)) {
        static const char *const kLegendes[] = {"1ère carte", "2ème carte", "3ème carte", "4ème carte", "Synthèse"};
        return slot >= 0 && slot < 5 ? QString::fromUtf8(kLegendes[slot]) : QString();
    }
    if (slot < 0 || slot >= 12)
        return {};
    return (classeEcran == 0 ? QStringLiteral("Mais") : QStringLiteral("Maison")) + QLatin1Char(' ') +
           QString::number(slot + 1);
}

// The digit step runs once, which is enough for cards 0..22: the largest sum, 88, gives 16.
// Example: 9 + 8 + 7 + 6 = 30 gives 3, while a sum of exactly 22 stays 22.
qint16 CarteSynthese(qint16 c1, qint16 c2, qint16 c3, qint16 c4)
{
    int somme = c1 + c2 + c3 + c4;
    if (somme > 22)
        somme = somme / 10 % 10 + somme % 10;
    return static_cast<qint16>(somme);
}

// The box is widened to the left and up only; its right edge counts as inside and its bottom edge
// as outside. Example: a slot at x 100, width 60, with a margin of 20 takes centres from x 80 to
// 160, and the distance is measured from x 130.
std::optional<int> CaseDuLacher(QPointF centre, const std::vector<CaseCible> &cases, QSizeF marge)
{
    std::optional<int> gagnante;
    double meilleure = std::numeric_limits<double>::infinity();
    for (const CaseCible &c : cases) {
        if (!c.libre)
            continue;
        const QRectF &r = c.rectangle;
        const bool dedans = r.left() - marge.width() <= centre.x() && centre.x() <= r.left() + r.width() &&
                            r.top() - marge.height() <= centre.y() && centre.y() < r.top() + r.height();
        if (!dedans)
            continue;
        const double distance = std::abs(r.left() + r.width() / 2 - centre.x());
        // The first match always beats the infinite start. On an equal distance a later match wins
        // only with a lower slot number, so the order of `cases` does not matter.
        if (distance < meilleure || (distance == meilleure && gagnante && c.slot < *gagnante)) {
            meilleure = distance;
            gagnante = c.slot;
        }
    }
    return gagnante;
}

QString LegendeBouton(int bouton, int classeEcran)
{
    static const char *const kLongues[kNombreBoutons] = {"&Nouveau tirage", "Tirage &Manuel",   "&Quitter",
                                                         "&Enregistrer",    "Im&primer tirage", "Inter. &Sentiments",
                                                         "Inter. &Travail", "Inter. &Finances", "&Interprétation"};
    static const char *const kCourtes[kNombreBoutons] = {"&Nouveau",     "Tirage &Manuel", "&Quitter",
                                                         "&Enregistrer", "Im&primer",      "&Sentiments",
                                                         "&Travail",     "&Finances",      "&Interprétation"};
    if (bouton < 0 || bouton >= kNombreBoutons)
        return {};
    return QString::fromUtf8(classeEcran == 0 ? kCourtes[bouton] : kLongues[bouton]);
}

double FacteurLargeurBouton(int classeEcran)
{
    switch (classeEcran) {
    case 0: return 0.75;
    case 1: return 0.9;
    case 2: return 1.1;
    default: return 1.2;
    }
}

bool BoutonMontre(int bouton, qint16 nombreDeCartes)
{
    if (bouton < 0 || bouton >= kNombreBoutons)
        return false;
    return EstCroix(nombreDeCartes) || bouton < BoutonSentiments || bouton > BoutonFinances;
}

bool BoutonAttendLeTirageComplet(int bouton)
{
    return bouton >= BoutonEnregistrer && bouton < kNombreBoutons;
}

// An empty string (all three themes) differs from nothing (not an interpretation command), so
// callers must test has_value before reading the text.
std::optional<QString> ThemeDuBouton(int bouton)
{
    switch (bouton) {
    case BoutonSentiments: return QStringLiteral("SEN");
    case BoutonTravail: return QStringLiteral("TRA");
    case BoutonFinances: return QStringLiteral("FIN");
    case BoutonInterpretation: return QString();
    default: return std::nullopt;
    }
}

// Each letter is the one that LegendeBouton marks with "&".
std::optional<int> CommandeDuRaccourci(int touche, bool alt, bool autresModificateurs)
{
    if (!alt || autresModificateurs)
        return std::nullopt;
    switch (touche) {
    case Qt::Key_S: return BoutonSentiments;
    case Qt::Key_T: return BoutonTravail;
    case Qt::Key_F: return BoutonFinances;
    case Qt::Key_I: return BoutonInterpretation;
    case Qt::Key_N: return BoutonNouveau;
    case Qt::Key_Q: return BoutonQuitter;
    case Qt::Key_M: return BoutonManuel;
    case Qt::Key_E: return BoutonEnregistrer;
    case Qt::Key_P: return BoutonImprimer;
    default: return std::nullopt;
    }
}

// Ranks 0..2 go down from half an oval height, 1.2 heights apart; later ranks count up from the
// bottom. With ovals 500 high, rank 1's top is at 850, rank 3's at the window height less 850, and
// rank 4's 600 higher.
QPointF PositionBouton(int bouton, int rang, QSizeF ovale, double largeurInterieure, double hauteurFenetre)
{
    const double gauche = largeurInterieure - 1.1 * ovale.width();
    if (bouton <= BoutonQuitter)
        return {gauche, ovale.height() * (rang * 1.2 + 0.5)};
    return {gauche, hauteurFenetre - ovale.height() * ((rang - 2) * 1.2 + 0.5)};
}

int IndiceTexteBouton(bool actif, int indiceCouleur)
{
    if (actif)
        return indiceCouleur < 10 ? 15 : 1;
    return indiceCouleur < 10 ? 8 : 7;
}

int IndiceTexteLegende(int indiceCouleur)
{
    return indiceCouleur < 10 ? 15 : 1;
}

int IndiceTexteIntitule(int indiceCouleur)
{
    return indiceCouleur < 14 ? 15 : 1;
}

// The rectangle is left, top, width, height, so the zone spans x 1260..2805 and y 1755..3900;
// (2805, 1755) gives 2.
qint16 ZoneCouleurDuPoint(QPointF point)
{
    const QRectF &z = kZoneAccent;
    const bool dedans = point.x() >= z.left() && point.x() <= z.left() + z.width() && point.y() >= z.top() &&
                        point.y() <= z.top() + z.height();
    return dedans ? 2 : 1;
}

QString MessageTirageIncomplet(int bouton)
{
    const QChar cr(u'\r');
    switch (bouton) {
    case BoutonEnregistrer:
        return QStringLiteral("Commande Interdite : Le Tirage est incomplet.") + cr +
               QStringLiteral("Veuillez le compléter avant de l'Enregistrer.");
    case BoutonImprimer:
        return QStringLiteral("Vous ne pouvez pas imprimer") + cr +
               QStringLiteral("Tant que votre tirage ne sera pas complet.");
    case BoutonSentiments:
    case BoutonTravail:
    case BoutonFinances:
    case BoutonInterpretation:
        return QStringLiteral("Vous n'accèderez pas à l'interprétation") + cr +
               QStringLiteral("Tant que votre tirage ne sera pas complet.");
    default: return {};
    }
}

// Places 1..11 form the first column and 12..22 the second. Example: from 14 (column 1, row 2),
// Left gives 3 and Up gives 13. Rows clamp instead of wrapping, so Down from 11 stays at 11, and a
// place outside 1..22 gives 1 for any key.
int PlaceApresTouche(int place, int touche)
{
    if (place < 1 || place > kNombrePlaces)
        return 1;
    constexpr int kRangees = kNombrePlaces / 2;
    const int colonne = (place - 1) / kRangees;
    const int rang = (place - 1) % kRangees;
    auto a = [&](int c, int r) { return c * kRangees + std::clamp(r, 0, kRangees - 1) + 1; };
    switch (touche) {
    case Qt::Key_Up: return a(colonne, rang - 1);
    case Qt::Key_Down: return a(colonne, rang + 1);
    case Qt::Key_Left: return a(0, rang);
    case Qt::Key_Right: return a(1, rang);
    case Qt::Key_PageUp: return a(colonne, 0);
    case Qt::Key_PageDown: return a(colonne, kRangees - 1);
    case Qt::Key_Home: return 1;
    case Qt::Key_End: return kNombrePlaces;
    default: return place;
    }
}

// The search includes `place` itself and wraps past 22. From 21, with only 3 accepted, it tries
// 21, 22, 1 and 2, then returns 3.
int PlaceSuivante(int place, const std::function<bool(int)> &prenable)
{
    const int depart = place >= 1 && place <= kNombrePlaces ? place : 1;
    for (int k = 0; k < kNombrePlaces; ++k) {
        const int p = (depart - 1 + k) % kNombrePlaces + 1;
        if (prenable(p))
            return p;
    }
    return 0;
}

namespace {

// "XVI La Maison Dieu"; Le Mat has no numeral.
QString NumeralEtNom(qint16 carte)
{
    // The index is unchecked; both callers keep `carte` within 1..kNombreLames first.
    const auto &fiche = CatalogueLames()[static_cast<std::size_t>(carte)];
    const QString chiffre = fiche.ChiffreRomain.trimmed();
    return chiffre.isEmpty() ? fiche.Nom.trimmed() : chiffre + QLatin1Char(' ') + fiche.Nom.trimmed();
}

}  // namespace

// A taken place is named empty whatever its card, and a card number outside the catalogue counts
// as face down.
QString NomAccessiblePlace(int place, qint16 carteVisible, bool prise)
{
    const QString rang = QString::number(place) + (place == 1 ? QStringLiteral("ère") : QStringLiteral("ème")) +
                         QStringLiteral(" du paquet");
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

// A doubled "&&" is parked as \x01 while the single ones are removed, then restored as one "&": "A
// && B" gives "A & B".
QString SansMnemonique(QString legende)
{
    legende.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    legende.remove(QLatin1Char('&'));
    legende.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return legende;
}
