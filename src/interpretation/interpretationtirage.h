// The interpretation of a spread as a function: its cards and its theme in,
// the rich text and what it lacks out. No window, no message and no disk:
// the sections come from the reader it is given.
#pragma once

#include "clessections.h"
#include "sortetirage.h"
#include "themetirage.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>
#include <string>
#include <vector>

// Entries beyond this are dropped without a message.
inline constexpr int kSectionsMax = 600;

// The text of one section of a text file, with the header before it and the
// closing after it when asked, as LitSection gives them.
using LecteurSection =
    std::function<std::string(const std::string &fichier, const std::string &cle, bool avecEntete, bool avecFermeture)>;

// The sections of an interpretation: a cross for one theme or all three
// (also when none was asked for); the wheel whatever the theme.
struct SectionsInterpretation {
    std::vector<EntreeSection> entrees;
    // The positions (from 1) of the slots without a card, once for each
    // theme they leave without a section.
    std::vector<int> casesVides;
};
SectionsInterpretation ListeSectionsDuTirage(SorteTirage sorte, const std::array<qint16, 12> &cases, ThemeTirage theme);

struct Interpretation {
    // Every section followed by CR LF; the header comes with the first entry
    // and the closing with the last, whether or not they could be written.
    QByteArray rtf;
    // What it lacks: the slots without a card (as in SectionsInterpretation),
    // and the files of the entries without a key, of which nothing is written.
    std::vector<int> casesVides;
    std::vector<std::string> sansCle;
};
// The first kSectionsMax of `entrees`, read by `lire` and put together.
Interpretation AssembleInterpretation(const std::vector<EntreeSection> &entrees, const LecteurSection &lire);
// The interpretation of a spread of 4 or 12 cards for a theme.
Interpretation InterpreteTirage(SorteTirage sorte, const std::array<qint16, 12> &cases, ThemeTirage theme,
                                const LecteurSection &lire);

// What the user is told of each thing an interpretation lacks.
QString MessageCaseVide(int position);
QString MessageSansCle(const std::string &fichier);
