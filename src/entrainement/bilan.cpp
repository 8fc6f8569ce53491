/*
 * Builds the progress report's lines and its printable document from a BilanEntrainement.
 * CompteEcheances, JustesALEcheance and CalendrierPratique count over the progress, the log of
 * answers given when due, and the practised days. The Ligne… functions word those counts, and
 * Souvenir with CouleurSouvenir turns an item's last review and stability into a chance and a
 * colour. DocumentProgres clears the given document and writes them in order: the three lines, a
 * five-week calendar, then tables of cards against kinds of question. Every count is taken
 * relative to the `aujourdhui` passed in, never the clock.
 */
#include "bilan.h"

#include "catalogue.h"
#include "questions.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <algorithm>
#include <cmath>

namespace {

// The window of the 30-day lines runs from today minus 29 days to today, both ends counted.
constexpr int kJoursBilan = 30;

// Rounds to the nearest whole percent, halves away from zero, and puts a no-break space before the
// sign: 0.875 gives "88 %".
QString Pourcent(double part)
{
    return QString::number(std::lround(part * 100)) + QStringLiteral("\u00A0%");
}

}  // namespace

Echeances CompteEcheances(const Progres &progres, QDate aujourdhui)
{
    Echeances e;
    // The counts are cumulative: an item due in 5 days adds to semaine and mois, and one overdue
    // by 3 days (jours −3) adds to all four.
    for (const auto &[element, etape] : progres) {
        const qint64 jours = aujourdhui.daysTo(etape.echeance);
        e.aujourdhui += jours <= 0;
        e.demain += jours <= 1;
        e.semaine += jours <= 7;
        e.mois += jours <= 30;
    }
    return e;
}

QString LigneEcheances(const Progres &progres, QDate aujourdhui)
{
    const Echeances e = CompteEcheances(progres, aujourdhui);
    return QStringLiteral("À revoir aujourd’hui\u00A0: %1 – demain\u00A0: %2 – d’ici 7 jours\u00A0: %3 – "
                          "d’ici 30 jours\u00A0: %4")
        .arg(e.aujourdhui)
        .arg(e.demain)
        .arg(e.semaine)
        .arg(e.mois);
}

std::pair<int, int> JustesALEcheance(const std::vector<std::pair<QDate, bool>> &aLEcheance, QDate aujourdhui)
{
    // Answers dated after today are left out, as are those before the window.
    const QDate debut = aujourdhui.addDays(-(kJoursBilan - 1));
    int justes = 0, toutes = 0;
    for (const auto &[jour, juste] : aLEcheance)
        if (jour >= debut && jour <= aujourdhui) {
            ++toutes;
            // A right answer adds 1 and a wrong one adds 0.
            justes += juste;
        }
    return {justes, toutes};
}

QString LigneJustesALEcheance(const std::vector<std::pair<QDate, bool>> &aLEcheance, QDate aujourdhui, double retention)
{
    const auto [justes, toutes] = JustesALEcheance(aLEcheance, aujourdhui);
    const QString vise = QStringLiteral(" – visé\u00A0: ") + Pourcent(retention);
    // With no answer in the window, a sentence replaces the share, so there is no division by
    // zero.
    if (toutes == 0)
        return QStringLiteral("Aucune question à l’échéance ces 30 derniers jours") + vise;
    return QStringLiteral("Réponses justes à l’échéance ces 30 derniers jours\u00A0: %1 (%2 sur %3)")
               .arg(Pourcent(double(justes) / toutes))
               .arg(justes)
               .arg(toutes) +
           vise;
}

std::optional<double> Souvenir(const Progres &progres, const Element &element, QDate aujourdhui)
{
    const auto i = progres.find(element);
    if (i == progres.end())
        return std::nullopt;
    const Etape &e = i->second;
    // This is the number of days since the last review, never negative. An item with no valid last
    // review counts as reviewed today. The chance itself comes from Recuperabilite with the item's
    // stability.
    const qint64 jours = e.derniere.isValid() ? std::max<qint64>(0, e.derniere.daysTo(aujourdhui)) : 0;
    return Recuperabilite(static_cast<double>(jours), e.memoire.stabilite);
}

QColor CouleurSouvenir(std::optional<double> souvenir)
{
    // Grey marks an item that was never asked.
    if (!souvenir)
        return QColor(200, 200, 200);
    // From red (half a chance or less) through yellow to green.
    const double t = std::clamp((*souvenir - 0.5) / 0.5, 0.0, 1.0);
    // Hue t/3 runs from red (0) to green (1/3). For example, a chance of 0.75 gives t 0.5 and hue
    // 1/6, which is yellow. From t 0.5 upward the value drops to 0.65.
    return QColor::fromHsvF(static_cast<float>(t / 3), 0.8F, t < 0.5 ? 0.85F : 0.65F);
}

QString DescriptionSouvenir(Sorte sorte, std::optional<double> souvenir)
{
    return NomSorte(sorte) + QStringLiteral("\u00A0: ") +
           (souvenir ? Pourcent(*souvenir) + QStringLiteral(" de chances de s’en souvenir aujourd’hui")
                     : QStringLiteral("pas encore vue"));
}

std::vector<bool> CalendrierPratique(const std::vector<QDate> &joursPratiques, QDate aujourdhui, int semaines)
{
    // This is the Monday of the week `semaines` − 1 weeks back. On a Wednesday (dayOfWeek 3) with
    // 5 weeks it is today − 2 − 28, 30 days ago. The 35 flags then run Monday to Sunday, and the
    // current week's days after today stay false.
    const QDate debut = aujourdhui.addDays(-(aujourdhui.dayOfWeek() - 1) - 7 * (semaines - 1));
    std::vector<bool> r(static_cast<std::size_t>(7 * semaines), false);
    for (const QDate &d : joursPratiques) {
        const qint64 i = debut.daysTo(d);
        // Days before that Monday or after the last Sunday are ignored, and a date listed twice
        // sets the same flag.
        if (i >= 0 && i < static_cast<qint64>(r.size()))
            r[static_cast<std::size_t>(i)] = true;
    }
    return r;
}

QString LigneJoursPratiques(const std::vector<QDate> &joursPratiques, QDate aujourdhui)
{
    const QDate debut = aujourdhui.addDays(-(kJoursBilan - 1));
    // Only dates from 29 days ago up to today are counted.
    const auto n = std::count_if(joursPratiques.begin(), joursPratiques.end(),
                                 [&](const QDate &d) { return d >= debut && d <= aujourdhui; });
    return QStringLiteral("Jours d’entraînement ces 30 derniers jours\u00A0: %1").arg(n);
}

void DocumentProgres(QTextDocument &document, const BilanEntrainement &bilan)
{
    // Anything already in the document is cleared first, so the same document can be rebuilt in
    // place.
    document.clear();
    QTextCursor c(&document);
    QTextCharFormat normal;
    normal.setFontFamilies({QStringLiteral("Arial")});
    normal.setFontPointSize(10);
    QTextCharFormat gras = normal;
    gras.setFontWeight(QFont::Bold);

    c.insertText(LigneEcheances(bilan.progres, bilan.aujourdhui), gras);
    c.insertBlock();
    c.insertText(LigneJustesALEcheance(bilan.aLEcheance, bilan.aujourdhui, bilan.retention), normal);
    c.insertBlock();
    c.insertText(LigneJoursPratiques(bilan.joursPratiques, bilan.aujourdhui), normal);
    c.insertBlock();
    // The last five weeks, a line each, Monday first: ■ a day practised.
    constexpr int kSemaines = 5;
    const std::vector<bool> jours = CalendrierPratique(bilan.joursPratiques, bilan.aujourdhui, kSemaines);
    // The header of weekday initials follows the Monday-first order of CalendrierPratique.
    c.insertText(QStringLiteral("L M M J V S D"), normal);
    for (int s = 0; s < kSemaines; ++s) {
        c.insertBlock();
        QString ligne;
        // A filled square marks a practised day and a hollow one marks the rest. The flag for week
        // s, day j is at index 7 × s + j.
        for (int j = 0; j < 7; ++j)
            ligne += (jours[static_cast<std::size_t>(7 * s + j)] ? QChar(0x25A0) : QChar(0x25A1)) + QStringLiteral(" ");
        c.insertText(ligne.trimmed(), normal);
    }
    c.insertBlock();

    QTextTableFormat format;
    format.setCellPadding(3);
    format.setCellSpacing(0);
    format.setBorder(0.5);
    format.setHeaderRowCount(1);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    // Four kinds a table: eight columns of bars would not leave the cards'
    // names a line of their own on a portrait page.
    constexpr std::size_t kParTable = 4;
    // Each table has at most kParTable kinds: with six kinds there would be one table of four and
    // one of two, since `colonnes` takes what is left.
    for (std::size_t debut = 0; debut < std::size(kSortesDesLames); debut += kParTable) {
        const std::size_t colonnes = std::min(kParTable, std::size(kSortesDesLames) - debut);
        // insertTable leaves the cursor in the table's first cell. Moving to the end first puts
        // each new table after the previous one rather than inside it.
        c.movePosition(QTextCursor::End);
        c.insertBlock();
        // Row 0 is the header, so card n sits on row n.
        QTextTable *table = c.insertTable(kNombreLames + 1, 1 + static_cast<int>(colonnes), format);
        table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("Lame"), gras);
        for (std::size_t k = 0; k < colonnes; ++k)
            table->cellAt(0, 1 + static_cast<int>(k))
                .firstCursorPosition()
                .insertText(NomSorte(kSortesDesLames[debut + k]), gras);
        for (qint16 carte = 1; carte <= kNombreLames; ++carte) {
            table->cellAt(carte, 0).firstCursorPosition().insertText(LibelleCarte(carte), normal);
            for (std::size_t k = 0; k < colonnes; ++k) {
                const Element element{carte, kSortesDesLames[debut + k]};
                QTextCursor cellule = table->cellAt(carte, 1 + static_cast<int>(k)).firstCursorPosition();
                // A card and kind that cannot go together leave their cell empty.
                if (!ElementPossible(element))
                    continue;
                const std::optional<double> souvenir = Souvenir(bilan.progres, element, bilan.aujourdhui);
                // The bar in its colour, then the share as a figure for a
                // black-and-white printer.
                const int pleins = souvenir ? static_cast<int>(std::lround(*souvenir * 10)) : 0;
                QTextCharFormat plein = normal;
                plein.setForeground(CouleurSouvenir(souvenir));
                QTextCharFormat vide = normal;
                vide.setForeground(CouleurSouvenir(std::nullopt));
                // Each bar has ten squares, the filled ones rounded from the chance. A chance of
                // 0.87 gives 9 filled and 1 hollow, then "87 %". An item never asked shows ten
                // grey hollow squares and a dash.
                cellule.insertText(QString(pleins, QChar(0x25A0)), plein);
                cellule.insertText(QString(10 - pleins, QChar(0x25A1)), vide);
                cellule.insertText(souvenir ? QStringLiteral("  ") + Pourcent(*souvenir) : QStringLiteral("  –"),
                                   normal);
            }
        }
    }
}
