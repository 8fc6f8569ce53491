/*
 * Holds the slot rules of the two spreads: how many slots each has, the prompt and its
 * recognition, slot captions, the cross's synthesis card, and which free slot a dropped card lands
 * in.
 */
#include "casestirage.h"

#include <cmath>
#include <limits>

int NombreDeCases(SorteTirage sorte)
{
    // The cross has 5 slots, four drawn cards and the synthesis (its prompt asks for 4); the wheel
    // has 12.
    return EstCroix(sorte) ? 5 : 12;
}

QString InviteDuTirage(SorteTirage sorte)
{
    if (sorte == SorteTirage::Roue)
        return QStringLiteral("Sélectionnez 12 cartes pour le Tirage de la Roue Astrologique");
    return QStringLiteral("Sélectionnez 4 cartes pour le Tirage en Croix");
}

bool EstUneInvite(const QString &intitule)
{
    return intitule == InviteDuTirage(SorteTirage::Croix) || intitule == InviteDuTirage(SorteTirage::Roue);
}

QString LegendeCase(int slot, SorteTirage sorte, int classeEcran)
{
    if (EstCroix(sorte)) {
        static const char *const kLegendes[] = {"1ère carte", "2ème carte", "3ème carte", "4ème carte", "Synthèse"};
        return slot >= 0 && slot < 5 ? QString::fromUtf8(kLegendes[slot]) : QString();
    }
    if (slot < 0 || slot >= 12)
        return {};
    // Wheel captions are numbered from 1; screen class 0 shortens "Maison" to "Mais".
    return (classeEcran == 0 ? QStringLiteral("Mais") : QStringLiteral("Maison")) + QLatin1Char(' ') +
           QString::number(slot + 1);
}

qint16 CarteSynthese(qint16 c1, qint16 c2, qint16 c3, qint16 c4)
{
    // A sum above 22 becomes the sum of its tens and units digits: 9+15+20+21 = 65 gives 6+5 = 11.
    // A sum of 22 or less is kept as it is.
    int somme = c1 + c2 + c3 + c4;
    if (somme > 22)
        somme = somme / 10 % 10 + somme % 10;
    return static_cast<qint16>(somme);
}

std::optional<int> CaseDuLacher(QPointF centre, const std::vector<CaseCible> &cases, QSizeF marge)
{
    std::optional<int> gagnante;
    double meilleure = std::numeric_limits<double>::infinity();
    for (const CaseCible &c : cases) {
        if (!c.libre)
            continue;
        const QRectF &r = c.rectangle;
        // The margin widens the target only leftward and upward. The right edge counts as inside
        // and the bottom edge does not.
        const bool dedans = r.left() - marge.width() <= centre.x() && centre.x() <= r.left() + r.width() &&
                            r.top() - marge.height() <= centre.y() && centre.y() < r.top() + r.height();
        if (!dedans)
            continue;
        // Among free slots that contain the centre, the one whose horizontal middle is nearest
        // wins, and a tie goes to the lower slot number. No match gives no slot.
        const double distance = std::abs(r.left() + r.width() / 2 - centre.x());
        if (distance < meilleure || (distance == meilleure && gagnante && c.slot < *gagnante)) {
            meilleure = distance;
            gagnante = c.slot;
        }
    }
    return gagnante;
}
