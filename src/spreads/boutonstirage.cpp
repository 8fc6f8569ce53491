/*
 * Answers each question the spread window asks about a command button: its caption, oval width,
 * visibility, whether it needs a complete spread, the theme it hands on, its place and its refusal
 * message. Every function takes the Bouton number. Numbers outside 0..8 give an empty string,
 * false or no theme.
 */
#include "boutonstirage.h"

#include <QChar>

QString LegendeBouton(int bouton, int classeEcran)
{
    // Both tables are indexed by the Bouton value. Only screen class 0 takes the short forms;
    // every other class, negative ones included, takes the long forms.
    static const char *const kLongues[kNombreBoutons] = {"&Nouveau tirage", "Tirage &Manuel",   "&Quitter",
                                                         "&Enregistrer",    "Im&primer tirage", "Inter. &Sentiments",
                                                         "Inter. &Travail", "Inter. &Finances", "&Interprétation"};
    static const char *const kCourtes[kNombreBoutons] = {"&Nouveau",     "Tirage &Manuel", "&Quitter",
                                                         "&Enregistrer", "Im&primer",      "&Sentiments",
                                                         "&Travail",     "&Finances",      "&Interprétation"};
    if (bouton < 0 || bouton >= kNombreBoutons)
        return {};
    return QString::fromUtf8(classeEcran == 0 ? kCourtes[bouton] : kLongues[bouton]);
}

double FacteurLargeurBouton(int classeEcran)
{
    switch (classeEcran) {
    case 0: return 0.75;
    case 1: return 0.9;
    case 2: return 1.1;
    // Classes above 2 and negative classes both get 1.2.
    default: return 1.2;
    }
}

bool BoutonMontre(int bouton, SorteTirage sorte)
{
    if (bouton < 0 || bouton >= kNombreBoutons)
        return false;
    // Buttons 5..7, the three themes, need the cross; all other buttons show for every kind of
    // spread.
    return EstCroix(sorte) || bouton < BoutonSentiments || bouton > BoutonFinances;
}

bool BoutonAttendLeTirageComplet(int bouton)
{
    // Buttons 3..8 need a complete spread: save, print and the four interpretations.
    return bouton >= BoutonEnregistrer && bouton < kNombreBoutons;
}

std::optional<ThemeTirage> ThemeDuBouton(int bouton)
{
    switch (bouton) {
    case BoutonSentiments: return ThemeTirage::Sentiments;
    case BoutonTravail: return ThemeTirage::Travail;
    case BoutonFinances: return ThemeTirage::Finances;
    case BoutonInterpretation: return ThemeTirage::Tous;
    default: return std::nullopt;
    }
}

QPointF PositionBouton(int bouton, int rang, QSizeF ovale, double largeurInterieure, double hauteurFenetre)
{
    // Every button stands in one column, its left edge 1.1 oval widths in from the inner right
    // edge.
    const double gauche = largeurInterieure - 1.1 * ovale.width();
    // `rang` counts shown buttons only, so hidden theme buttons leave no gap. The top group starts
    // half an oval down and steps 1.2 heights: rank 2 sits at 2.9 heights. The lower group counts
    // from rank 2 upward from the bottom: rank 3 sits 1.7 heights above hauteurFenetre.
    if (bouton <= BoutonQuitter)
        return {gauche, ovale.height() * (rang * 1.2 + 0.5)};
    return {gauche, hauteurFenetre - ovale.height() * ((rang - 2) * 1.2 + 0.5)};
}

QString MessageTirageIncomplet(int bouton)
{
    // The two lines of each message are joined by a bare carriage return.
    const QChar cr(u'\r');
    switch (bouton) {
    case BoutonEnregistrer:
        return QStringLiteral("Commande Interdite : Le Tirage est incomplet.") + cr +
               QStringLiteral("Veuillez le compléter avant de l'Enregistrer.");
    case BoutonImprimer:
        return QStringLiteral("Vous ne pouvez pas imprimer") + cr +
               QStringLiteral("Tant que votre tirage ne sera pas complet.");
    case BoutonSentiments:
    case BoutonTravail:
    case BoutonFinances:
    case BoutonInterpretation:
        return QStringLiteral("Vous n'accèderez pas à l'interprétation") + cr +
               QStringLiteral("Tant que votre tirage ne sera pas complet.");
    default: return {};
    }
}
