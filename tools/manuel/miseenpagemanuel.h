// Lays an HTML manual out on A4 pages and writes it as a PDF file.
#pragma once

#include <QString>

// Where the table of contents goes in the source: everything before it is
// the title page, everything after it the body, whose <h1> and <h2> headings
// become the entries.
inline constexpr char MarqueSommaire[] = "<!-- SOMMAIRE -->";

struct ManuelProduit {
    QString erreur;  // empty on success
    int pages = 0;
    int titres = 0;  // entries of the table of contents
};

// Lays the pages out with the program's page renderer (a heading goes over
// with what follows it, no line alone at a page's head or foot, a picture
// stays with its caption), lets a chapter that fits in the room left on the
// page of the one before it start there, builds the table of contents with
// the page of every heading (laying the document out as many times as the
// numbers need to settle), and writes the pages with `piedDePage` and the
// page number in the footer (not on the title page). The pictures named by
// <img src="..." width="..."> are read from `dossierImages`; a source
// "name.png#x,y,w,h" shows only that part of the picture.
ManuelProduit EcritManuel(const QString &source, const QString &feuilleDeStyle, const QString &titreDocument,
                          const QString &piedDePage, const QString &cheminPdf, const QString &dossierImages);
