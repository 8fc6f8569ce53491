// The theme of a cross's interpretation, in memory; its stored form (the
// code "SEN", "TRA", "FIN", or "" for all three) only at the edges.
#pragma once

#include <QString>
#include <QStringView>

enum class ThemeTirage {
    Aucun,  // no interpretation asked for yet
    Tous,   // the three themes at once
    Sentiments,
    Travail,
    Finances,
};

// "SEN", "TRA", "FIN"; "" for the three themes and for none.
QString CodeTheme(ThemeTirage theme);
// The theme a stored code names: "" (or any other code) is the three.
ThemeTirage ThemeDuCode(QStringView code);
// One of the three themes alone.
bool EstUnSeulTheme(ThemeTirage theme);
