// Lays an HTML manual out on A4 pages and writes it as a PDF file.
#pragma once

#include <QString>

// Where the table of contents goes in the source: everything before it is
// the title page, everything after it the body, whose <h1> and <h2> headings
// become the entries.
inline constexpr char MarqueSommaire[] = "<!-- SOMMAIRE -->";

struct ManuelProduit {
    QString erreur;   // empty on success
    int pages = 0;
    int titres = 0;   // entries of the table of contents
};

// Builds the table of contents with the page of every heading (laying the
// document out as many times as the numbers need to settle), moves a heading
// left alone at the foot of a page to the next page, and writes the pages with
// `piedDePage` and the page number in the footer (not on the title page).
ManuelProduit EcritManuel(const QString &source, const QString &feuilleDeStyle,
                          const QString &titreDocument, const QString &piedDePage,
                          const QString &cheminPdf);
