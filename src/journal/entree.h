// A journal entry and what hangs on it, as plain values: what the database
// stores, the windows show and the exports write.
#pragma once

#include "themetirage.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// What an entry records. The numbers are stored: never renumber them.
enum class GenreEntree {
    Abime = 0,       // a saved record whose cards make neither a cross nor a wheel
    LameDuJour = 1,  // the card of the day
    Croix = 4,
    Roue = 12,
};
// "Tirage en Croix", "Tarot Astrologique", "Lame du jour", "Tirage abîmé".
QString LibelleGenre(GenreEntree genre);
// The kind of a saved record with `nombre` cards.
GenreEntree GenreDuNombre(int nombre);
std::optional<GenreEntree> GenreDuCode(int code);

// What came of a reading, told without judging it. Stored numbers.
enum class Issue { Realise = 1, EnPartie = 2, Non = 3, TropTot = 4 };
inline constexpr Issue kIssues[] = {Issue::Realise, Issue::EnPartie, Issue::Non, Issue::TropTot};
// "réalisé", "en partie", "non", "trop tôt pour le dire".
QString LibelleIssue(Issue issue);
std::optional<Issue> IssueDuCode(int code);

// "Ce qui s'est passé": one dated follow-up of an entry.
struct Suite {
    qint64 id = 0;
    QDate date;
    QString texte;
    Issue issue = Issue::TropTot;
    bool operator==(const Suite &) const = default;
};

struct Entree {
    qint64 id = 0;    // 0: not stored yet
    QDateTime quand;  // invalid: the date is not known (an imported record)
    GenreEntree genre = GenreEntree::Croix;
    std::vector<qint16> cartes;  // the card in each position, in order; 0: none
    QString nom;
    std::vector<ThemeTirage> themes;  // each one theme alone (EstUnSeulTheme)
    QString question;
    QString notes;
    QString evocation;  // the card of the day: what the card evoked first
    QStringList etiquettes;
    std::vector<Suite> suites;    // by date
    QByteArray fiche;             // the record of TIRAGE.FIC it comes from, as stored
    QString cheminFiche;          // the file that record was saved in
    bool ficheSupprimee = false;  // that record was since deleted from its file
    bool operator==(const Entree &) const = default;
};

// One row of the journal's list: what it shows without reading the whole entry.
struct ResumeEntree {
    qint64 id = 0;
    QDateTime quand;  // the wall-clock time as stored, without zone (for showing)
    GenreEntree genre = GenreEntree::Croix;
    QString nom;
    std::vector<qint16> cartes;
    bool ficheSupprimee = false;
};

// Which entries to show or count. Every criterion that is set must hold.
struct Filtre {
    QString texte{};  // words searched in names, questions, notes, follow-ups, tags and card names
    std::optional<qint16> carte{};
    std::optional<int> position{};  // with `carte`: the card lies in that position (from 0)
    std::optional<GenreEntree> genre{};
    std::optional<ThemeTirage> theme{};  // one theme alone; any other: no criterion
    QString etiquette{};
    QDate du{};                    // inclusive; an entry of unknown date is outside any range
    QDate au{};                    // inclusive
    std::optional<Issue> issue{};  // has a follow-up with that outcome
    bool operator==(const Filtre &) const = default;
};

// The card names a search finds an entry by: "I Le Bateleur" ... .
QString NomsDesCartes(const std::vector<qint16> &cartes);
// "Sentiments", "Travail", "Finances"; "" for no theme or all three.
QString LibelleTheme(ThemeTirage theme);
// "Sentiments, Finances".
QString LibellesThemes(const std::vector<ThemeTirage> &themes);
// The themes as stored: "SEN FIN". Only a theme alone is written.
QString ThemesEnTexte(const std::vector<ThemeTirage> &themes);
// The themes of their stored form; a code this program does not know is left out.
std::vector<ThemeTirage> ThemesDuTexte(const QString &texte);
