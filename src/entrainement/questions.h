// One question of a training session, built from the program's texts: the
// card to find, the answers offered (exactly one right), and the line of the
// lesson that explains the answer.
#pragma once

#include "planification.h"
#include "redaction.h"
#include "textesentrainement.h"

#include <QString>

#include <optional>
#include <random>
#include <vector>

struct Choix {
    qint16 carte = 0;  // the card the answer names or shows; 0 when it is not a card
    QString texte;     // what the answer reads: a name, a numeral, a reading, a position, a domain…
    int valeur = 0;    // the position, the house, or the side the sentence is (1 light, 2 shadow)
};

// What the window shows above the answers.
enum class Illustration {
    Aucune,
    Lame,         // the card's picture
    LameMasquee,  // its picture without its numeral and its name
};

struct Question {
    Element element;
    int position = 0;   // reading questions: position in the cross, 1..4
    std::string theme;  // and theme
    QString enonce;     // what is asked
    QString indice;     // the key words, the reading, the cards of a cross…
    QString nomIndice;  // what the clue is, for a screen reader: "Mots clés"
    std::vector<Choix> choix;
    int bonne = 0;        // index of the right answer in `choix`
    QString pourquoi;     // the line of the program's texts that explains the answer
    QString reponseDite;  // the right answer within a sentence: "l’Empereur"
    Illustration illustration = Illustration::Aucune;
    bool reponsesEnImages = false;   // the answers are the cards' pictures
    bool reponsesEnColonne = false;  // long answers, one under the other
    QString note;                    // a word on why the question comes now

    qint16 Carte() const { return element.carte; }
};

// Answers offered: four, three readings.
int NombreDeChoix(Sorte sorte);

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
