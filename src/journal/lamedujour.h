// La lame du jour: one card for each date, the same all day and after a
// restart, with no state kept to decide it.
#pragma once

#include <QDate>

// The card (1..22) of that day.
qint16 LameDuJour(const QDate &jour);
