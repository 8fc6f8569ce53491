// What the progress window shows and prints: what falls due in the coming
// days, the share of right answers when items were due against the share
// wanted, the chance of remembering each item today, the days practised.
#pragma once

#include "planification.h"

#include <QColor>
#include <QDate>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

class QTextDocument;

// Items due by each of these days (today includes the overdue ones).
struct Echeances {
    int aujourdhui = 0;
    int demain = 0;
    int semaine = 0;  // within 7 days
    int mois = 0;     // within 30 days
};
Echeances CompteEcheances(const Progres &progres, QDate aujourdhui);
// "À revoir aujourd’hui : 4 – demain : 6 – d’ici 7 jours : 12 – d’ici 30 jours : 30"
QString LigneEcheances(const Progres &progres, QDate aujourdhui);

// The answers given to due items over the last 30 days: right and all.
std::pair<int, int> JustesALEcheance(const std::vector<std::pair<QDate, bool>> &aLEcheance, QDate aujourdhui);
// "Réponses justes à l’échéance ces 30 derniers jours : 88 % (44 sur 50) – visé : 90 %"
QString LigneJustesALEcheance(const std::vector<std::pair<QDate, bool>> &aLEcheance, QDate aujourdhui,
                              double retention);

// The chance of remembering an item today; nothing when it was never asked.
std::optional<double> Souvenir(const Progres &progres, const Element &element, QDate aujourdhui);
// Red for a memory about lost to green for a sure one; grey for none.
QColor CouleurSouvenir(std::optional<double> souvenir);
// "Image : 87 % de chances de s’en souvenir aujourd’hui", "Lecture : pas encore vue".
QString DescriptionSouvenir(Sorte sorte, std::optional<double> souvenir);

// The practised days among the `semaines` weeks ending with the current
// one, Monday first: one flag per day, oldest first.
std::vector<bool> CalendrierPratique(const std::vector<QDate> &joursPratiques, QDate aujourdhui, int semaines);
// "Jours d’entraînement ces 30 derniers jours : 12"
QString LigneJoursPratiques(const std::vector<QDate> &joursPratiques, QDate aujourdhui);

struct BilanEntrainement {
    Progres progres;
    std::vector<QDate> joursPratiques;
    std::vector<std::pair<QDate, bool>> aLEcheance;
    double retention = kRetentionParDefaut;
    QDate aujourdhui;
};

// The whole progress as a document for the page printer: the lines above,
// the calendar, and a table of the 22 cards with the chance of remembering
// each kind of question.
void DocumentProgres(QTextDocument &document, const BilanEntrainement &bilan);
