// When the training asks each item again (one per card and question kind),
// and which items a session asks, in which order.
#pragma once

#include "catalogue.h"
#include "fsrs.h"

#include <QDate>
#include <QString>

#include <compare>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string_view>
#include <vector>

// The kinds of question. The first three are those of older progress files;
// the house kind asks about a house of the wheel, not a card.
enum class Sorte { Image, MotsCles, Lecture, Numero, LameDeLecture, Position, Face, Synthese, Maison };
inline constexpr Sorte kSortes[] = {Sorte::Image,  Sorte::MotsCles,      Sorte::Lecture,
                                    Sorte::Numero, Sorte::LameDeLecture, Sorte::Position,
                                    Sorte::Face,   Sorte::Synthese,      Sorte::Maison};
// The kinds asked about a card, as the progress shows them card by card.
inline constexpr Sorte kSortesDesLames[] = {Sorte::Image,         Sorte::MotsCles, Sorte::Lecture, Sorte::Numero,
                                            Sorte::LameDeLecture, Sorte::Position, Sorte::Face,    Sorte::Synthese};
inline constexpr int kNombreMaisons = 12;

// "IMAGE", "MOTS", "LECTURE", "NUMERO"…: the kind's word in the progress file.
QString CodeSorte(Sorte s);
std::optional<Sorte> SorteDuCode(std::string_view code);
// "Image", "Mots clés", "Lecture"…: the kind as the windows name it.
QString NomSorte(Sorte s);

// One thing to learn: a card asked in one kind of question (a house, 1..12,
// for the house kind).
struct Element {
    qint16 carte = 1;
    Sorte sorte = Sorte::Image;
    auto operator<=>(const Element &) const = default;
};

// ENTRAINE.FIC still gives each item one of five boxes, so that an older
// version of the program reads it: the box whose interval (1, 2, 4, 8, 16
// days) the item's stability has reached.
inline constexpr int kBoitesLeitner = 5;

// Where an item asked at least once stands.
struct Etape {
    int boite = 1;              // 1..kBoitesLeitner
    QDate echeance;             // due again on that day
    Memoire memoire;            // what the answers tell of it
    QDate derniere;             // the day of the last answer
    QDate premiere;             // the day of the first answer, when the log knows it
    bool dansRegistre = false;  // the answer log knows the item
    bool operator==(const Etape &) const = default;
};

// Only the items already asked; the others are new.
using Progres = std::map<Element, Etape>;

// Whether a question of that kind exists for that number: houses go up to
// 12, and no cross of four cards has the Magician or the Popess as its
// synthesis.
bool ElementPossible(const Element &element);
// Every item there is to learn, card by card.
const std::vector<Element> &TousLesElements();

// Days of a box's interval: 1, 2, 4, 8, 16.
int IntervalleJours(int boite);
int BoiteDeStabilite(double stabilite);
// An item known only by its box and due date (written before answers were
// logged): as stable as its box's interval, last answered that long before
// its due date.
Etape EtapeDeBoite(int boite, QDate echeance);

// After an answer on `aujourdhui`. An answer before the due date counts for
// what it proves: the earlier, the smaller the gain.
Etape ApresReponse(const std::optional<Etape> &avant, bool juste, QDate aujourdhui,
                   double retention = kRetentionParDefaut);

bool EstDu(const Etape &etape, QDate aujourdhui);
int NombreDus(const Progres &progres, QDate aujourdhui);
// Items first answered on that day.
int NouveauxDuJour(const Progres &progres, QDate aujourdhui);

// What a session may ask beyond the items due.
struct ChoixSeance {
    int nouveauxParJour = 10;  // new items a day, those of earlier sessions that day included
    bool enAvance = false;     // "Réviser en avance": items not yet due too
    int nombre = 10;           // questions at most
    // Cards that keep coming up in the user's readings: their new items
    // come before the others.
    std::set<qint16> cartesFrequentes;
};
// Readings of the last 30 days in which a card must have come up to be one
// of those.
inline constexpr int kJoursFrequentes = 30;
inline constexpr int kTiragesFrequentes = 3;
// The day's limit of new items goes up to every item there is (older
// versions, with three kinds of question, stopped at 66).
inline constexpr int kNouveauxParJourMax = kNombreLames * static_cast<int>(std::size(kSortesDesLames)) + kNombreMaisons;

// The items a session may ask, in its order: the due ones (the longest
// overdue first), then new ones in a shuffled order up to the day's limit,
// then, only on request, the others (the soonest due first). New items of the
// cards that keep coming up go first.
std::vector<Element> OrdreDesElements(const Progres &progres, QDate aujourdhui, std::mt19937 &hasard,
                                      const ChoixSeance &choix = {});
