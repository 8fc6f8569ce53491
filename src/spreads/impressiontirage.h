// The spread picture on paper: heading line, then each card at its place of
// the cross or of the wheel, with its caption.
#pragma once

#include "session.h"

#include <QDateTime>
#include <QSizeF>

class QPrinter;

// Draws the spread on one page of `imprimante` and ends the document. The
// cards keep the proportions of a slot of the window (`caseEcran`, any
// units; the designed proportions when empty). False when the printer could
// not print (the user has been told).
// The card pictures are those of `dossierProgramme`.
bool ImprimeLeTirage(QPrinter &imprimante, const Tirage &tirage, const QString &dossierProgramme, QSizeF caseEcran,
                     const QDateTime &moment = QDateTime::currentDateTime());
