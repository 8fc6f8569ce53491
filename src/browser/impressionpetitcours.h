// Printing the small course from the main window: the lesson shown, or the
// introduction and all 22 lessons with one running page counter.
#pragma once

// The lessons on paper: narrower margins (twips from the edges) than the
// other prints, so that each lesson, at a size that reads well, keeps to its
// own page under its header (the top one when the header shows the card).
inline constexpr int kMargeGaucheLecon = 1440, kMargeHautLecon = 720, kMargeDroiteLecon = 1000, kMargeBasLecon = 1000;

class TarotCentrale1;

void ImprimeLeconAffichee(TarotCentrale1 &fenetre);
void ImprimePetitCours(TarotCentrale1 &fenetre);

// Gives the page printer the main window's card picture (and the enlarged
// window's, when it holds one) for the header line.
void BrancheImagesImpression(TarotCentrale1 &fenetre);
