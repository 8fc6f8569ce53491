// Printing the small course from the main window: the lesson shown, or the
// introduction and all 22 lessons with one running page counter.
#pragma once

class TarotCentrale1;

void ImprimeLeconAffichee(TarotCentrale1 &fenetre);
void ImprimePetitCours(TarotCentrale1 &fenetre);

// Gives the page printer the main window's card picture (and the enlarged
// window's, when it holds one) for the header line.
void BrancheImagesImpression(TarotCentrale1 &fenetre);
