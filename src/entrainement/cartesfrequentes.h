// The training's link with the reading journal: the cards that came up
// often in the user's readings lately.
#pragma once

#include <QDate>

#include <functional>
#include <set>

// The cards drawn in at least three of the journal's readings of the last
// 30 days. Nothing when there is no journal yet or it cannot be read: the
// training goes on without it, and says nothing. Tests replace it.
std::function<std::set<qint16>(QDate)> &CartesFrequentes();
