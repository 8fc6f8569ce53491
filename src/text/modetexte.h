// How a lesson's text is put together: for the screen, or for one page of a
// print run. The main window and the course window hand it down to the
// section keys.
#pragma once

enum class ModeTexte {
    SansIntroduction,  // a card's lesson without the general introduction
    Ecran,             // a card's lesson on screen, after the general introduction
    Introduction,      // the general introduction alone
    // The cross, printing: a card's lesson for one theme.
    LeconSentiments,
    LeconTravail,
    LeconFinances,
    // The cross, printing: the header of one theme.
    EnTeteSentiments,
    EnTeteTravail,
    EnTeteFinances,
};

inline constexpr ModeTexte kModesTexte[] = {
    ModeTexte::SansIntroduction, ModeTexte::Ecran,         ModeTexte::Introduction,
    ModeTexte::LeconSentiments,  ModeTexte::LeconTravail,  ModeTexte::LeconFinances,
    ModeTexte::EnTeteSentiments, ModeTexte::EnTeteTravail, ModeTexte::EnTeteFinances,
};

// Themes are numbered 0 Sentiments, 1 Travail, 2 Finances.
constexpr ModeTexte ModeLeconDuTheme(int theme)
{
    return theme == 0 ? ModeTexte::LeconSentiments : theme == 1 ? ModeTexte::LeconTravail : ModeTexte::LeconFinances;
}
constexpr ModeTexte ModeEnTeteDuTheme(int theme)
{
    return theme == 0 ? ModeTexte::EnTeteSentiments : theme == 1 ? ModeTexte::EnTeteTravail : ModeTexte::EnTeteFinances;
}
