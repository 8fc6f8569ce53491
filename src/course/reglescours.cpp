/*
 * Derives what the course window shows from a tab index, a position and the spread kind: titles,
 * menu captions, screen-reader names, remembered positions and the print-all plan. SorteDuCours
 * treats every kind other than the cross as the wheel. Positions are therefore kept in two slots
 * per tab, and only the cross's lessons plan has theme loops.
 */
#include "reglescours.h"

#include "catalogue.h"
#include "clessections.h"

#include <array>

SorteTirage SorteDuCours(SorteTirage sorte)
{
    // Every value other than Croix becomes Roue, so the rest of the file only has to test for
    // Croix.
    return sorte == SorteTirage::Croix ? SorteTirage::Croix : SorteTirage::Roue;
}

QString LegendeCours(SorteTirage sorte)
{
    return SorteDuCours(sorte) == SorteTirage::Croix ? QStringLiteral("Le Tirage en Croix")
                                                     : QStringLiteral("Le Tarot Astrologique");
}

namespace {

QString NomCarte(int carte)
{
    // A card number outside 1..kNombreLames gives an empty string instead of indexing the
    // catalogue, and entry 0 is never read here.
    return carte >= 1 && carte <= kNombreLames ? CatalogueLames()[static_cast<std::size_t>(carte)].Nom.trimmed()
                                               : QString();
}

QString ChiffreCarte(int carte)
{
    return carte >= 1 && carte <= kNombreLames
               ? CatalogueLames()[static_cast<std::size_t>(carte)].ChiffreRomain.trimmed()
               : QString();
}

}  // namespace

QString TitreOnglet(const QString &legende, int onglet, int position)
{
    QString piece;
    switch (onglet) {
    case 0: piece = QStringLiteral("Présentation "); break;
    case 1: piece = QStringLiteral("Méthode"); break;
    case kOngletLecons: piece = QStringLiteral("Interprétations Lame ") + ChiffreCarte(position); break;
    case kOngletExercices: piece = QStringLiteral("Exercice n° ") + QString::number(position); break;
    case kOngletCorriges: piece = QStringLiteral("Corrigé n° ") + QString::number(position); break;
    // Any other tab leaves the piece empty, so the title ends with " - ".
    default: break;
    }
    return legende + QStringLiteral(" - ") + piece;
}

QString NomTheme(int theme)
{
    switch (theme) {
    case 0: return QStringLiteral("Sentiments");
    case 1: return QStringLiteral("Travail");
    case 2: return QStringLiteral("Finances");
    default: return {};
    }
}

QString TitreImprimeTout(const QString &legende, int onglet)
{
    // Every tab other than the lessons gets the exercises-and-corrections title.
    return legende + (onglet == kOngletLecons ? QStringLiteral(" - Toutes les leçons")
                                              : QStringLiteral(" - Tous les exercices et corrigés"));
}

LegendesImpression LegendesMenu(int onglet, int position)
{
    const QString tousExercices = QStringLiteral("Imprimer &tous les exercices et corrigés");
    switch (onglet) {
    case kOngletLecons:
        return {QStringLiteral("&Imprimer Leçon ") + NomCarte(position),
                QStringLiteral("Imprimer le texte de &toutes les leçons")};
    case kOngletExercices: return {QStringLiteral("&Imprimer exercice ") + QString::number(position), tousExercices};
    case kOngletCorriges: return {QStringLiteral("&Imprimer corrigé ") + QString::number(position), tousExercices};
    // The introduction and method tabs get no print-all caption, so MenFichier(1) keeps its text.
    default: return {QStringLiteral("&Imprimer"), std::nullopt};
    }
}

// One row per tab, so the bounds checks below against kNombreOnglets cover the whole array.
static_assert(std::tuple_size_v<PositionsDuCours> == kNombreOnglets);

qint16 PositionCours(const PositionsDuCours &positions, int onglet, SorteTirage sorte)
{
    if (onglet < 0 || onglet >= kNombreOnglets)
        return 0;
    // Column 0 holds the cross and column 1 the wheel, so the exercises tab on the wheel reads
    // positions[3][1].
    return positions[static_cast<std::size_t>(onglet)][SorteDuCours(sorte) == SorteTirage::Croix ? 0 : 1];
}

void NotePositionCours(PositionsDuCours &positions, int onglet, SorteTirage sorte, qint16 position)
{
    if (onglet >= 0 && onglet < kNombreOnglets)
        positions[static_cast<std::size_t>(onglet)][SorteDuCours(sorte) == SorteTirage::Croix ? 0 : 1] = position;
}

int PositionInitiale(const PositionsDuCours &positions, int onglet, SorteTirage sorte)
{
    const int p = PositionCours(positions, onglet, sorte);
    // A kept 0 (a tab never shown) or a position beyond the tab's count for this spread opens at
    // 1.
    return p >= 1 && p <= PositionsOnglet(CartesDuTirage(SorteDuCours(sorte)), onglet) ? p : 1;
}

std::vector<DocumentImpression> PlanImprimeTout(SorteTirage sorteDemandee, int onglet)
{
    using Titre = DocumentImpression::Titre;
    const SorteTirage sorte = SorteDuCours(sorteDemandee);
    const int dernier = PositionsOnglet(CartesDuTirage(sorte), onglet);
    std::vector<DocumentImpression> plan;
    // The other tabs print one document per position with no introduction, and nothing at all when
    // the tab has a single position.
    if (onglet != kOngletLecons) {
        // The wheel's exercises and corrections carry the enlarged card too,
        // when that window is open, as its lessons do.
        if (dernier > 1)
            for (int p = 1; p <= dernier; ++p)
                plan.push_back({ModeTexte::SansIntroduction, p, Titre::Onglet, -1, sorte == SorteTirage::Roue});
        return plan;
    }
    // The lessons begin with the introduction, titled "SOLVANE - " plus the caption, at the
    // position shown at that moment.
    plan.push_back({ModeTexte::Introduction, 0, Titre::Solvane, -1, false});
    if (sorte == SorteTirage::Croix) {
        // On the cross, each of the three themes gets its heading and then every card's lesson for
        // that theme. With N cards the plan holds 1 + 3 × (N + 1) documents.
        for (int t = 0; t < 3; ++t) {
            plan.push_back({ModeEnTeteDuTheme(t), 0, Titre::Solvane, -1, false});
            for (int p = 1; p <= dernier; ++p)
                plan.push_back({ModeLeconDuTheme(t), p, Titre::OngletEtTheme, t, true});
        }
    } else {
        // On the wheel, each card follows the introduction once, for 1 + N documents.
        for (int p = 1; p <= dernier; ++p)
            plan.push_back({ModeTexte::SansIntroduction, p, Titre::Onglet, -1, true});
    }
    return plan;
}

QString NomDuChoix(int onglet, int position, int total)
{
    // Any other tab is called a "Page".
    const QString quoi = onglet == kOngletLecons      ? QStringLiteral("Lame")
                         : onglet == kOngletExercices ? QStringLiteral("Exercice")
                         : onglet == kOngletCorriges  ? QStringLiteral("Corrigé")
                                                      : QStringLiteral("Page");
    return quoi + QLatin1Char(' ') + QString::number(position) + QStringLiteral(" sur ") + QString::number(total);
}
