// Answers that resemble each other. Cards of a similar picture or meaning
// make the wrong answers worth thinking about; reading extracts whose
// meaning overlaps would make two answers right, so they are never offered
// together.
#pragma once

#include <QtGlobal>

#include <string>
#include <vector>

// The cards whose picture or meaning resembles this one's.
std::vector<qint16> CartesSemblables(qint16 carte);

// Two cards whose first sentences at a position of the cross on a theme say
// nearly the same thing.
struct LecturesVoisines {
    int position = 0;   // 1..4
    const char *theme;  // "SEN", "TRA", "FIN"
    qint16 a = 0, b = 0;
};
const std::vector<LecturesVoisines> &PairesDeLecturesVoisines();
bool SontVoisines(qint16 a, qint16 b, int position, const std::string &theme);
