// The interpretation of the current spread in the window: the file it is
// written to, and the box that shows it.
#pragma once

#include "remplacementfichier.h"

#include <QByteArray>
#include <QString>

class BoiteRichTexte;
struct Session;

// Writes an interpretation into "Interpretation.RTF" of the session's
// documents folder, or of its work folder when the documents folder cannot
// take it, for the user to open elsewhere; returns the file's full path
// (empty when neither can be written, and `resultat` then says why).
QString EcritInterpretation(const Session &session, const QByteArray &rtf, ResultatEcriture *resultat = nullptr);

struct Tirage;
// What a printed interpretation is called, on its pages and in the print
// queue: "Interprétation du Tirage en Croix - Sentiments".
QString TitreInterpretation(const Tirage &tirage);

// Builds the interpretation of the session's TirageCourant from the texts of
// its program folder, writes it and shows it in the box, telling the user of
// what it lacks. Does nothing when there is no spread. The messages carry the
// caption of the window at the root of the box's owners: the main window,
// which owns the spread window, which owns the interpretation window.
void ConstruitInterpretation(BoiteRichTexte &RTBInterprete, const Session &session);
