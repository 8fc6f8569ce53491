// Printing the small course from the main window: the lesson shown, or the
// introduction and all 22 lessons with one running page counter.
#pragma once

// The lessons on paper: narrower margins (twips from the edges) than the
// other prints, so that each lesson, at a size that reads well, keeps to its
// own page under its header (the top one when the header shows the card).
inline constexpr int kMargeGaucheLecon = 1440, kMargeHautLecon = 720, kMargeDroiteLecon = 1000, kMargeBasLecon = 1000;

class TarotCentrale1;
struct Session;

// Both print into the session's documents folder when the output is a file
// named without its folder, and set DossierProgramme afresh afterwards.
void ImprimeLeconAffichee(TarotCentrale1 &fenetre, Session &session);
void ImprimePetitCours(TarotCentrale1 &fenetre, Session &session);

// Gives the page printer the main window's card picture (and the enlarged
// window's, when it holds one) for the header line.
void BrancheImagesImpression(TarotCentrale1 &fenetre);
