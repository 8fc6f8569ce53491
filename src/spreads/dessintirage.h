// The geometry of the spread picture: the table of 22 places, the slots on
// the window, the cards on paper. Plain arithmetic in the target's units
// (twips for the window and for the printer).
#pragma once

#include "session.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

// Single-precision value of 166/333: a card is about 2.006 times as high as wide.
inline constexpr double kProportionCarte = 0.4984985;

// The table of places for a window of inner height H.
struct GeometrieTable {
    double a = 0;  // row pitch
    double c = 0;  // column pitch
    double d = 0;  // frame height
    double w = 0;  // frame width
    double e = 0;  // vertical inset of the picture
    double f = 0;  // horizontal inset of the picture
};
GeometrieTable CalculeTable(double hauteurInterieure);
// The frame of place 1..22 (two columns of 11, top to bottom), and the
// picture inset in it.
QRectF CadrePlace(int place, const GeometrieTable &g);
QRectF ImagePlace(int place, const GeometrieTable &g);

// One selection slot on the window: its rectangle (the picture box and the
// frame; the caption sits just above).
struct CaseEcran {
    int slot = 0;
    QRectF rectangle;
};
// The slots of the cross (5) or of the wheel (12) on a window of that inner
// size, in the order they are placed.
std::vector<CaseEcran> CasesEcran(SorteTirage sorte, double largeurInterieure, double hauteurInterieure);
// PositionneUneCase: the rectangle of a slot centred on (x, y).
QRectF RectangleCase(double x, double y, double largeur, double hauteur);

// One card on paper: its centre, width in centimetres and caption.
struct CartePapier {
    int slot = 0;
    qint16 carte = 0;
    QPointF centre;
    double centimetres = 0;
    QString legende;
    int maison = 0;  // 0 for the cross
};
// The page: printable size and the origin of the printable area, in twips.
struct PagePapier {
    double largeur = 0;
    double hauteur = 0;
    double gauche = 0;
    double haut = 0;
};
// The cards of the spread on paper, slots without a card left out.
std::vector<CartePapier> CartesPapier(const Tirage &tirage, const PagePapier &page);
// Top-left corner of the heading line.
QPointF PositionEntete(const PagePapier &page);
// The heading: "<name>,  Tirage du <date> <time>", without the name and the
// comma for a spread that still has its prompt.
QString TexteEntete(const QString &intitule, const QString &date, const QString &heure);
// The printed spread's name in the print queue: "Tirage en Croix" or "Tarot
// Astrologique", then the name it was saved under.
QString TitreImpressionTirage(const Tirage &tirage);

// ImprimeUneCarte's rectangle: `centimetres` wide (in the printer's twips
// per centimetre across and down), and high in the proportion of the slot
// box w0 × h0 of the window (kept) or `centimetres` high.
QRectF RectangleCartePapier(QPointF centre, double centimetres, bool garde, QSizeF caseEcran,
                            double twipsParCmX = 1440 / 2.54, double twipsParCmY = 1440 / 2.54);
// Left edge of a card's caption of the given width: flush with the card's
// right edge for houses 2 and 7, with its left edge otherwise.
double GaucheLegende(const QRectF &carte, double largeurTexte, int maison);
