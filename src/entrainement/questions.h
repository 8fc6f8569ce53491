// One question of a training session, built from the program's texts: the
// card to find, the answers offered (exactly one right), and the line of the
// lesson that explains the answer.
#pragma once

#include "planification.h"
#include "textesentrainement.h"

#include <QString>

#include <optional>
#include <random>
#include <vector>

struct Choix {
    qint16 carte = 0;
    QString texte;  // the card's name, or the reading extract
};

struct Question {
    Element element;
    int position = 0;   // reading questions: position in the cross, 1..4
    std::string theme;  // and theme
    QString enonce;     // what is asked
    QString indice;     // the key words, or the position and theme of a reading
    std::vector<Choix> choix;
    int bonne = 0;     // index of the right answer in `choix`
    QString pourquoi;  // a line of the card's lesson

    qint16 Carte() const { return element.carte; }
};

// Answers offered: four names or pictures, three readings.
int NombreDeChoix(Sorte sorte);

// The card's name without its numeral ("Le Bateleur").
QString NomCarte(qint16 carte);
// With its numeral when it has one ("I - Le Bateleur", "Le Mat").
QString LibelleCarte(qint16 carte);

// What the window says once the question is answered: "Juste : c’est la
// lecture du Monde en 4e position.", "Non : c’était la réponse 4, l’Empereur."
QString LigneResultat(const Question &q, bool juste);

// The question for that item, or nothing when the texts it needs are
// missing or do not give enough distinct answers.
std::optional<Question> ConstruitQuestion(const Element &element, TextesEntrainement &textes, std::mt19937 &hasard);

// The questions of a session, in the order OrdreDesElements gives:
// `choix.nombre` at most, never the same item twice.
std::vector<Question> QuestionsDeSeance(const Progres &progres, QDate aujourdhui, TextesEntrainement &textes,
                                        std::mt19937 &hasard, const ChoixSeance &choix = {});
