// Leitner boxes of the training: one box per card and question kind, the
// date each item is due again, and the order in which a session asks them.
#pragma once

#include <QDate>
#include <QString>

#include <compare>
#include <map>
#include <optional>
#include <random>
#include <vector>

enum class Sorte { Image, MotsCles, Lecture };
inline constexpr Sorte kSortes[] = {Sorte::Image, Sorte::MotsCles, Sorte::Lecture};

// "IMAGE", "MOTS", "LECTURE": the kind's word in the progress file.
QString CodeSorte(Sorte s);
std::optional<Sorte> SorteDuCode(const QString &code);
// "Image", "Mots clés", "Lecture": the kind as the windows name it.
QString NomSorte(Sorte s);

// One thing to learn: a card asked in one kind of question.
struct Element {
    qint16 carte = 1;
    Sorte sorte = Sorte::Image;
    auto operator<=>(const Element &) const = default;
};

inline constexpr int kBoitesLeitner = 5;

// Where an item asked at least once stands.
struct Etape {
    int boite = 1;   // 1..kBoitesLeitner
    QDate echeance;  // due again on that day
    bool operator==(const Etape &) const = default;
};

// Only the items already asked; the others are new.
using Progres = std::map<Element, Etape>;

// Days before an item of that box is due again: 1, 2, 4, 8, 16.
int IntervalleJours(int boite);

// After an answer on `aujourdhui`: a right answer moves the item up one box
// (a new item counts as being in the first), a wrong one back to the first.
// A right answer before the item is due leaves it where it was.
Etape ApresReponse(const std::optional<Etape> &avant, bool juste, QDate aujourdhui);

bool EstDu(const Etape &etape, QDate aujourdhui);
int NombreDus(const Progres &progres, QDate aujourdhui);

// Every item once, in the order a session asks them: the due ones (the
// longest overdue first, then the lowest box), then the new ones in a
// shuffled order, then the others (the soonest due first).
std::vector<Element> OrdreDesElements(const Progres &progres, QDate aujourdhui, std::mt19937 &hasard);
