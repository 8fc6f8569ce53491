// What the progress window shows and prints: the colour of a box, and the
// progress as a document for the page printer.
#pragma once

#include "planification.h"

#include <QColor>
#include <QDate>
#include <QString>

class QTextDocument;

// Red for the first box to green for the last; grey for none (0).
QColor CouleurBoite(int boite);
// The box reached by an item, 0 when it was never asked.
int BoiteAtteinte(const Progres &progres, const Element &element);
// "Image : boîte 3 sur 5", "Lecture : pas encore vue".
QString DescriptionMaitrise(Sorte sorte, int boite);
// "Éléments à revoir aujourd'hui : 4"
QString LigneDus(const Progres &progres, QDate aujourdhui);

// A table of the 22 cards with the box reached in each kind of question.
void DocumentProgres(QTextDocument &document, const Progres &progres, QDate aujourdhui);
