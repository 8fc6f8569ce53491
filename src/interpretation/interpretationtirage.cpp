/*
 * Turns a spread's slots into section entries, then reads each entry through the given reader and
 * joins the results into one RTF byte array. InterpreteTirage chains the two steps and carries the
 * empty-slot list over into its result.
 */
#include "interpretationtirage.h"

#include <algorithm>
#include <utility>

SectionsInterpretation ListeSectionsDuTirage(SorteTirage sorte, const std::array<qint16, 12> &cases, ThemeTirage theme)
{
    SectionsInterpretation s;
    if (sorte == SorteTirage::Croix) {
        std::array<int, 5> croix{};
        // A cross reads only the first five of the twelve slots; the rest are ignored.
        std::copy_n(cases.begin(), croix.size(), croix.begin());
        s.entrees = ClesInterpretationCroix(croix, CodeTheme(theme).toStdString(), &s.casesVides);
    } else {
        std::array<int, 12> roue{};
        std::copy(cases.begin(), cases.end(), roue.begin());
        s.entrees = ClesInterpretationRoue(roue, &s.casesVides);
    }
    return s;
}

Interpretation AssembleInterpretation(const std::vector<EntreeSection> &entrees, const LecteurSection &lire)
{
    Interpretation r;
    // Entries past kSectionsMax are never read: 700 entries yield at most 600 sections.
    const std::size_t nombre = std::min<std::size_t>(entrees.size(), kSectionsMax);
    for (std::size_t i = 0; i < nombre; ++i) {
        const EntreeSection &e = entrees[i];
        // A key of spaces only counts as no key, and the entry's file is listed instead of read.
        if (QString::fromStdString(e.cle).trimmed().isEmpty()) {
            r.sansCle.push_back(e.fichier);
            continue;
        }
        // The header is asked only of entry 0 and the closing only of entry nombre - 1, so with a
        // single entry both come from the same read.
        const std::string section = lire(e.fichier, e.cle, i == 0, i + 1 == nombre);
        r.rtf.append(section.data(), static_cast<qsizetype>(section.size()));
        r.rtf.append("\r\n", 2);
    }
    return r;
}

Interpretation InterpreteTirage(SorteTirage sorte, const std::array<qint16, 12> &cases, ThemeTirage theme,
                                const LecteurSection &lire)
{
    SectionsInterpretation sections = ListeSectionsDuTirage(sorte, cases, theme);
    Interpretation r = AssembleInterpretation(sections.entrees, lire);
    r.casesVides = std::move(sections.casesVides);
    return r;
}

QString MessageCaseVide(int position)
{
    return QStringLiteral("Problème de non attribution de la Carte n° ") + QString::number(position);
}

QString MessageSansCle(const std::string &fichier)
{
    return QStringLiteral("Problème ") + QString::fromStdString(fichier) + QStringLiteral(", absence de la clef.");
}
