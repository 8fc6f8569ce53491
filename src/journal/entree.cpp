/*
 * Turns the journal's stored codes into labels and back: kinds of entry, outcomes of follow-ups,
 * themes, and card numbers turned into the names a search matches.
 */
#include "entree.h"

#include "catalogue.h"

QString LibelleGenre(GenreEntree genre)
{
    switch (genre) {
    case GenreEntree::Croix: return QStringLiteral("Tirage en Croix");
    case GenreEntree::Roue: return QStringLiteral("Tarot Astrologique");
    case GenreEntree::LameDuJour: return QStringLiteral("Lame du jour");
    // Abime falls through to the final return, as does any value outside the enum cast to
    // GenreEntree.
    case GenreEntree::Abime: break;
    }
    return QStringLiteral("Tirage abîmé");
}

GenreEntree GenreDuNombre(int nombre)
{
    // Only 4 and 12 cards name a spread; any other count, 7 for instance, gives Abime. LameDuJour
    // never comes from a count.
    return nombre == 4 ? GenreEntree::Croix : nombre == 12 ? GenreEntree::Roue : GenreEntree::Abime;
}

std::optional<GenreEntree> GenreDuCode(int code)
{
    // Unlike GenreDuNombre, an unknown stored code gives nothing rather than Abime.
    switch (code) {
    case 0: return GenreEntree::Abime;
    case 1: return GenreEntree::LameDuJour;
    case 4: return GenreEntree::Croix;
    case 12: return GenreEntree::Roue;
    default: return std::nullopt;
    }
}

QString LibelleIssue(Issue issue)
{
    switch (issue) {
    case Issue::Realise: return QStringLiteral("réalisé");
    case Issue::EnPartie: return QStringLiteral("en partie");
    case Issue::Non: return QStringLiteral("non");
    case Issue::TropTot: break;
    }
    return QStringLiteral("trop tôt pour le dire");
}

std::optional<Issue> IssueDuCode(int code)
{
    // 1 to 4 are the enum's own numbers; 0 or 5 give nothing.
    if (code >= 1 && code <= 4)
        return static_cast<Issue>(code);
    return std::nullopt;
}

QString NomsDesCartes(const std::vector<qint16> &cartes)
{
    QStringList noms;
    for (const qint16 c : cartes)
        if (c >= 1 && c <= kNombreLames) {
            const FicheLame &lame = CatalogueLames()[static_cast<std::size_t>(c)];
            noms << QString(lame.ChiffreRomain.trimmed() + QLatin1Char(' ') + lame.Nom.trimmed()).trimmed();
        }
    return noms.join(QStringLiteral(", "));
}

QString LibelleTheme(ThemeTirage theme)
{
    switch (theme) {
    case ThemeTirage::Sentiments: return QStringLiteral("Sentiments");
    case ThemeTirage::Travail: return QStringLiteral("Travail");
    case ThemeTirage::Finances: return QStringLiteral("Finances");
    // Aucun and Tous have no label of their own and give "".
    case ThemeTirage::Aucun:
    case ThemeTirage::Tous: break;
    }
    return {};
}

QString LibellesThemes(const std::vector<ThemeTirage> &themes)
{
    QStringList l;
    for (const ThemeTirage t : themes)
        l << LibelleTheme(t);
    return l.join(QStringLiteral(", "));
}

QString ThemesEnTexte(const std::vector<ThemeTirage> &themes)
{
    QStringList codes;
    for (const ThemeTirage t : themes)
        if (EstUnSeulTheme(t))
            codes << CodeTheme(t);
    return codes.join(QLatin1Char(' '));
}

std::vector<ThemeTirage> ThemesDuTexte(const QString &texte)
{
    std::vector<ThemeTirage> themes;
    for (const QString &code : texte.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (const ThemeTirage t = ThemeDuCode(code); EstUnSeulTheme(t))
            themes.push_back(t);
    return themes;
}
