// The rules of the spread window that need no window: slots and captions,
// the synthesis card, the drop test, the command buttons and the colours.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

inline constexpr int kNombrePlaces = 22;
inline constexpr int kNombreBoutons = 9;
inline constexpr int kCaseSynthese = 4;

// The spread kinds: the cross of 4 cards and the wheel of 12.
inline bool EstCroix(qint16 nombreDeCartes)
{
    return nombreDeCartes == 4;
}
// Selection slots: 5 for the cross (the synthesis card added), 12 for the wheel.
int NombreDeCases(qint16 nombreDeCartes);

// The heading of a new spread of that kind, and whether a heading is one of
// the two (a spread that was never named).
QString InviteDuTirage(qint16 nombreDeCartes);
bool EstUneInvite(const QString &intitule);

// Caption of a slot. Cross: "1ère carte" … "4ème carte", "Synthèse". Wheel:
// "Maison 1" … "Maison 12", or "Mais 1" … on the smallest screens.
QString LegendeCase(int slot, qint16 nombreDeCartes, int classeEcran);

// The synthesis card of four drawn cards (0 for an empty slot): their sum,
// and above 22 the sum of its two digits, once.
qint16 CarteSynthese(qint16 c1, qint16 c2, qint16 c3, qint16 c4);

// A slot that a dropped card may go to, in the window's units.
struct CaseCible {
    int slot = 0;
    QRectF rectangle;
    bool libre = false;
};
// The slot a card dropped with its centre at `centre` goes to: among the free
// slots whose rectangle, widened by `marge` to the left and to the top,
// holds the centre, the one whose horizontal centre is nearest; the lower
// slot number on equal distance. Nothing when no slot takes it.
std::optional<int> CaseDuLacher(QPointF centre, const std::vector<CaseCible> &cases, QSizeF marge);

// The command buttons 0..8.
enum Bouton {
    BoutonNouveau = 0,
    BoutonManuel = 1,
    BoutonQuitter = 2,
    BoutonEnregistrer = 3,
    BoutonImprimer = 4,
    BoutonSentiments = 5,
    BoutonTravail = 6,
    BoutonFinances = 7,
    BoutonInterpretation = 8,
};
// Caption, "&" before the letter of the shortcut; short forms when the
// screen class is 0.
QString LegendeBouton(int bouton, int classeEcran);
// Width factor of the ovals for a screen class (0.75, 0.9, 1.1, 1.2).
double FacteurLargeurBouton(int classeEcran);
// The three theme buttons belong to the cross only.
bool BoutonMontre(int bouton, qint16 nombreDeCartes);
// Buttons 3..8 wait for a complete spread.
bool BoutonAttendLeTirageComplet(int bouton);
// The theme an interpretation command hands on: "SEN", "TRA", "FIN", or ""
// for all three; nothing for the other buttons.
std::optional<QString> ThemeDuBouton(int bouton);

// The command of an Alt+letter shortcut (Alt alone held); nothing otherwise.
std::optional<int> CommandeDuRaccourci(int touche, bool alt, bool autresModificateurs);

// Top-left corner of the oval of a shown button of rank `rang` among the
// shown ones: 0..2 go down from the top, the others up from the bottom.
QPointF PositionBouton(int bouton, int rang, QSizeF ovale, double largeurInterieure, double hauteurFenetre);

// Palette index of a button caption's text, and of a slot caption's text,
// against the accent colour of index `indiceCouleur`.
int IndiceTexteBouton(bool actif, int indiceCouleur);
int IndiceTexteLegende(int indiceCouleur);
// Palette index of the heading's text against the background.
int IndiceTexteIntitule(int indiceCouleur);

// The accent zone of the window, in twips (edges included).
inline constexpr QRectF kZoneAccent{1260, 1755, 1545, 2145};
// The record of the colour file that a press at `point` (twips) changes:
// 2 inside the accent zone, 1 elsewhere.
qint16 ZoneCouleurDuPoint(QPointF point);

// The message a command that needs a complete spread gives while it is not:
// two lines joined by a carriage return. Empty for the other buttons.
QString MessageTirageIncomplet(int bouton);

// The keyboard on the deck: the place the mark goes to from `place` for a
// key (the arrows within and across the two columns of eleven, Home and End,
// Page Up and Page Down to the top and bottom of the column), or `place`
// itself for any other key.
int PlaceApresTouche(int place, int touche);
// The first place from `place` on, going round the deck, that `prenable`
// accepts; 0 when none does.
int PlaceSuivante(int place, const std::function<bool(int)> &prenable);

// What a screen reader says of a table place (its card when face up, its
// rank in the deck) and of a laid slot ("XVI La Maison Dieu, 1ère carte").
QString NomAccessiblePlace(int place, qint16 carteVisible, bool prise);
QString NomAccessibleCase(qint16 carte, const QString &legende);
// A caption without its mnemonic "&".
QString SansMnemonique(QString legende);
