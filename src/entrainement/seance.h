// A training session without its window: the questions one at a time, the
// answers given, the boxes moved, the score and the cards to review.
#pragma once

#include "questions.h"
#include "registreentraine.h"

#include <QDate>

#include <optional>
#include <vector>

class Seance {
public:
    Seance(std::vector<Question> questions, Progres progres, QDate aujourdhui, double retention = kRetentionParDefaut);

    int Nombre() const { return static_cast<int>(questions_.size()); }
    // The question shown, from 0; Nombre() once the session is over.
    int Indice() const { return indice_; }
    bool Terminee() const { return indice_ >= Nombre(); }
    const Question &Courante() const { return questions_.at(static_cast<std::size_t>(indice_)); }

    // The answer given to the current question, once given.
    std::optional<int> Donnee() const { return donnee_; }
    // Records the answer (the first one only), given after `duree` seconds
    // at that second of the day, and moves the item's next date. True when
    // it is the right one.
    bool Repond(int choix, double duree = 0, int seconde = 0);
    // The answer log's lines for the last answer recorded.
    const QByteArray &LignesARegistrer() const { return aRegistrer_; }
    // To the next question, once this one is answered.
    void Suivante();

    int Score() const { return score_; }
    // Cards of the questions answered wrongly, each once, in session order.
    const std::vector<qint16> &CartesARevoir() const { return aRevoir_; }
    const Progres &Progression() const { return progres_; }

private:
    std::vector<Question> questions_;
    Progres progres_;
    QDate aujourdhui_;
    double retention_;
    QByteArray aRegistrer_;
    int indice_ = 0;
    std::optional<int> donnee_;
    int score_ = 0;
    std::vector<qint16> aRevoir_;
};
