// The places and slots of a spread: how many, their captions, the heading
// of a new spread, the synthesis card and the slot a dropped card goes to.
#pragma once

#include "sortetirage.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

inline constexpr int kNombrePlaces = 22;
inline constexpr int kCaseSynthese = 4;

inline bool EstCroix(SorteTirage sorte)
{
    return sorte == SorteTirage::Croix;
}
// Selection slots: 5 for the cross (the synthesis card added), 12 for the wheel.
int NombreDeCases(SorteTirage sorte);

// The heading of a new spread of that kind, and whether a heading is one of
// the two (a spread that was never named).
QString InviteDuTirage(SorteTirage sorte);
bool EstUneInvite(const QString &intitule);

// Caption of a slot. Cross: "1ère carte" … "4ème carte", "Synthèse". Wheel:
// "Maison 1" … "Maison 12", or "Mais 1" … on the smallest screens.
QString LegendeCase(int slot, SorteTirage sorte, int classeEcran);

// The synthesis card of four drawn cards (0 for an empty slot): their sum,
// and above 22 the sum of its two digits, once.
qint16 CarteSynthese(qint16 c1, qint16 c2, qint16 c3, qint16 c4);

// A slot that a dropped card may go to, in the window's units.
struct CaseCible {
    int slot = 0;
    QRectF rectangle;
    bool libre = false;
};
// The slot a card dropped with its centre at `centre` goes to: among the free
// slots whose rectangle, widened by `marge` to the left and to the top,
// holds the centre, the one whose horizontal centre is nearest; the lower
// slot number on equal distance. Nothing when no slot takes it.
std::optional<int> CaseDuLacher(QPointF centre, const std::vector<CaseCible> &cases, QSizeF marge);
