// Entries written out for elsewhere: Markdown for people who keep notes in
// other programs, and PDF pages through the program's page printer.
#pragma once

#include "entree.h"

#include <QString>

#include <vector>

// One section per entry: its name as the title, date and kind, the cards in
// their positions, themes, tags, the question, the notes and the follow-ups.
QString TexteMarkdown(const std::vector<Entree> &entrees);
// The page of one entry, with the pictures of its cards.
QString HtmlEntree(const Entree &entree, const QString &dossierProgramme);
// One entry starts each page. The file is replaced whole or not at all: a
// full disk leaves a previous export as it was. False when it could not be
// written (`message` says why, for the user).
bool ExporteEnPdf(const std::vector<Entree> &entrees, const QString &dossierProgramme, const QString &fichier,
                  QString *message = nullptr);
