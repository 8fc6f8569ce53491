// What the builders of the kinds of question share; the windows use
// ConstruitQuestion only.
#pragma once

#include "questions.h"

#include <random>
#include <vector>

// The cards other than `carte` in a shuffled order, up to `semblables` of its
// look-alikes first: the wrong answers are taken from the front.
std::vector<qint16> Distracteurs(qint16 carte, std::mt19937 &hasard, int semblables = 2);
// Puts the right answer at a random place among the others.
void PlaceLaBonne(Question &q, Choix juste, std::mt19937 &hasard);

// One builder per kind: nothing when the texts it needs are missing or do
// not give enough distinct answers.
std::optional<Question> QuestionImage(Question q, TextesEntrainement &textes, std::mt19937 &hasard);
std::optional<Question> QuestionMotsCles(Question q, TextesEntrainement &textes, std::mt19937 &hasard);
std::optional<Question> QuestionLecture(Question q, TextesEntrainement &textes, std::mt19937 &hasard);
std::optional<Question> QuestionLameDeLecture(Question q, TextesEntrainement &textes, std::mt19937 &hasard);
std::optional<Question> QuestionPosition(Question q, TextesEntrainement &textes, std::mt19937 &hasard);
std::optional<Question> QuestionFace(Question q, TextesEntrainement &textes, std::mt19937 &hasard);
std::optional<Question> QuestionNumero(Question q, TextesEntrainement &textes, std::mt19937 &hasard);
std::optional<Question> QuestionSynthese(Question q, TextesEntrainement &textes, std::mt19937 &hasard);
std::optional<Question> QuestionMaison(Question q, TextesEntrainement &textes, std::mt19937 &hasard);
