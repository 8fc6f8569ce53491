// Page renderer: draws a document page by page onto any paint device.
#pragma once

#include <QRectF>

class QPainter;
class QTextDocument;

// Lays `document` out at one fixed logical resolution (96 dpi, design
// metrics: line breaks do not depend on the device) and draws, on `painter`,
// the whole lines that fit into `rectangle` (device pixels of the painter's
// device), starting at character `premierCaractere`. Returns the index of the
// first character not drawn, always > premierCaractere while text remains;
// the text is done when it reaches the length of the plain text. Table rows
// are never cut; a line or a picture taller than the rectangle is drawn
// clipped and skipped. `basUtilise`, when given, receives the bottom actually
// used, in the same device pixels.
int RendPage(const QTextDocument &document, QPainter &painter, const QRectF &rectangle, int premierCaractere,
             qreal *basUtilise = nullptr);

// Number of characters of the text, the unit of RendPage's indexes.
int LongueurTexte(const QTextDocument &document);
