// Page renderer: draws a document page by page onto any paint device.
#pragma once

#include <QRectF>

#include <span>

class QPainter;
class QTextBlockFormat;
class QTextDocument;

// Lays `document` out at one fixed logical resolution (96 dpi, design
// metrics: line breaks do not depend on the device) and draws, on `painter`,
// the whole lines that fit into `rectangle` (device pixels of the painter's
// device), starting at character `premierCaractere`. Returns the index of the
// first character not drawn, always > premierCaractere while text remains;
// the text is done when it reaches the length of the plain text. Table rows
// are never cut; a line or a picture taller than the rectangle is drawn
// clipped and skipped. Where the page ends follows CoupeDePage: a heading
// goes to the next page with what follows it, and no paragraph leaves a
// single line alone at the foot or at the head of a page. `basUtilise`, when
// given, receives the bottom actually used, in the same device pixels.
int RendPage(const QTextDocument &document, QPainter &painter, const QRectF &rectangle, int premierCaractere,
             qreal *basUtilise = nullptr);

// What RendPage returns for a rectangle of `taille` pixels at 96 dpi, without
// drawing: for laying pages out before printing them (a table of contents).
// `hauteurUtilisee`, when given, receives the height the page's content takes.
int FinDePage(const QTextDocument &document, const QSizeF &taille, int premierCaractere,
              qreal *hauteurUtilisee = nullptr);

// One piece of a page as the page cut sees it: a line of a paragraph, or a
// whole table row (paragraphe < 0).
struct MorceauPage {
    int paragraphe = -1;  // block number; -1 for a table row
    int ligne = 0;        // the line's number in its paragraph
    int lignes = 1;       // lines of the paragraph
    bool garde = false;   // the paragraph stays with the next one (a heading)
    bool vide = false;    // an empty paragraph: goes with whatever follows it
};

// How many of the pieces stay on the page when the first `tiennent` fit and
// the next one does not: fewer than `tiennent` when a heading (with the empty
// paragraphs after it) would end the page, or when a paragraph of two lines
// or more would leave one line alone on either side of the cut. Never 0: when
// the rules would empty the page, the page keeps all `tiennent`.
int CoupeDePage(std::span<const MorceauPage> morceaux, int tiennent);

// Whether a paragraph of this format stays on the page of the next one: an
// RTF \keepn, or an HTML heading.
bool GardeAvecSuivant(const QTextBlockFormat &format);

// Number of characters of the text, the unit of RendPage's indexes.
int LongueurTexte(const QTextDocument &document);
