// What a screen reader says of the places, slots and buttons of a spread.
#pragma once

#include <QString>
#include <QtGlobal>

// What a screen reader says of a table place (its card when face up, its
// rank in the deck) and of a laid slot ("XVI La Maison Dieu, 1ère carte").
QString NomAccessiblePlace(int place, qint16 carteVisible, bool prise);
QString NomAccessibleCase(qint16 carte, const QString &legende);
// A caption without its mnemonic "&".
QString SansMnemonique(QString legende);
