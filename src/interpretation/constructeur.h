// The interpretation of the current spread: the list of the sections it is
// made of, the rich-text file they are written to, and the box that shows it.
#pragma once

#include "clessections.h"
#include "remplacementfichier.h"

#include <QString>

#include <vector>

class BoiteRichTexte;

// Entries beyond this are dropped without a message.
inline constexpr int kSectionsMax = 600;

// The sections of the interpretation being built (empty outside a build),
// numbered from 0 here.
const std::vector<EntreeSection> &ListeSections();
int NombreSections();

void VideListeSections();
void AjouteSection(const std::string &Cle, const std::string &Fichier);

// Lists the sections of TirageCourant() (a cross for one theme or all three,
// or the wheel) and tells the user about every slot without a card, in
// messages titled `titre`.
void ListeSectionsDuTirage(const QString &titre = {});

// Writes the listed sections into "Interpretation.RTF" of the documents
// folder, or of the work folder when the documents folder cannot take it;
// returns the file's full path (empty when neither can be written, and
// `resultat` then says why). `rtf` receives the text built, written or not.
QString EcritInterpretation(ResultatEcriture *resultat = nullptr, QByteArray *rtf = nullptr);

struct Tirage;
// What a printed interpretation is called, on its pages and in the print
// queue: "Interprétation du Tirage en Croix - Sentiments".
QString TitreInterpretation(const Tirage &tirage);

// Builds the interpretation of TirageCourant() and loads it into the box.
// Does nothing when there is no spread. The messages carry the caption of
// the window at the root of the box's owners: the main window, which owns
// the spread window, which owns the interpretation window.
void ConstruitInterpretation(BoiteRichTexte &RTBInterprete);
