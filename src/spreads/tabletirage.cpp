/*
 * Holds the spread on the table. The look of the 22 places, which slots are shown and which
 * buttons are passive live here, while cards, slots, the count taken and the heading are written
 * through a reference into the session's current spread. A click goes through ChoisitLaCarte, and
 * a drag through PeutPrendre then LacheLaCarte; both end in Prend, and reaching the count calls
 * TermineLeTirage. The two commands reset the table through NouveauTirage, VideLesCases and
 * MarqueLesBoutonsPassifs.
 */
#include "tabletirage.h"

#include "boutonstirage.h"
#include "casestirage.h"
#include "fichetirage.h"
#include "melange.h"

namespace {

bool EstPlace(int place)
{
    return place >= 1 && place <= kNombrePlaces;
}

std::size_t I(int n)
{
    return static_cast<std::size_t>(n);
}

}  // namespace

// tirage_ is a reference, so every change below lands in the session. Slots start hidden and
// buttons not passive until Charge.
TableDeTirage::TableDeTirage(Session &session) : session_(session), tirage_(session.TirageCourant)
{
    places_.fill(EtatPlace::Cachee);
}

void TableDeTirage::Charge()
{
    Tirage &t = tirage_;
    if (t.NombreDeCartes == SorteTirage::Aucune)
        t.NombreDeCartes = SorteTirage::Croix;
    t.NombreChoisies = 0;
    t.Theme = ThemeTirage::Aucun;
    t.Cases.fill(0);
    t.PlacePrise.fill(false);
    MelangeJeu(session_, kNombrePlaces);
    t.ModeManuel = false;  // the shuffle clears it on the current spread; this may be another
    for (int place = 1; place <= kNombrePlaces; ++place) {
        CacheLaCarte(place);
        t.Jeu[I(place - 1)] = session_.JeuMelange[I(place - 1)];
    }
    // All twelve marks are cleared, then VideUneCase empties and shows only the kind's slots,
    // leaving the rest hidden.
    casesMontrees_.fill(false);
    for (int slot = 0; slot < NombreDeCases(); ++slot)
        VideUneCase(slot);
    MarqueLesBoutonsPassifs();
    t.Intitule = InviteDuTirage(t.NombreDeCartes);
}

// Numbers out of range read as face down, card 0, not taken, hidden or not passive.
EtatPlace TableDeTirage::Place(int place) const
{
    return EstPlace(place) ? places_[I(place - 1)] : EtatPlace::Cachee;
}

qint16 TableDeTirage::CarteDeLaPlace(int place) const
{
    return EstPlace(place) ? tirage_.Jeu[I(place - 1)] : qint16(0);
}

bool TableDeTirage::PlacePrise(int place) const
{
    return EstPlace(place) && tirage_.PlacePrise[I(place - 1)];
}

qint16 TableDeTirage::CarteDeLaCase(int slot) const
{
    return slot >= 0 && slot < NombreDeCases() ? tirage_.Cases[I(slot)] : qint16(0);
}

bool TableDeTirage::CaseMontree(int slot) const
{
    return slot >= 0 && slot < NombreDeCases() && casesMontrees_[I(slot)];
}

bool TableDeTirage::Passif(int bouton) const
{
    return bouton >= 0 && bouton < kNombreBoutons && passifs_[I(bouton)];
}

// Clears PlacePrise too, so the place may be taken again; its card stays in Jeu.
void TableDeTirage::CacheLaCarte(int place)
{
    if (!EstPlace(place))
        return;
    places_[I(place - 1)] = EtatPlace::Cachee;
    tirage_.PlacePrise[I(place - 1)] = false;
}

// False gives the taken look, not face down; it leaves Jeu unchanged and leaves PlacePrise to
// Prend.
void TableDeTirage::MontreLaCarte(bool montre, int place, qint16 carte)
{
    if (!EstPlace(place))
        return;
    places_[I(place - 1)] = montre ? EtatPlace::Visible : EtatPlace::Prise;
    if (montre)
        tirage_.Jeu[I(place - 1)] = carte;
}

// A card of 0 means empty, which is what CaseLibre tests; emptying a slot also shows it.
void TableDeTirage::VideUneCase(int slot)
{
    if (slot < 0 || slot >= NombreDeCases())
        return;
    tirage_.Cases[I(slot)] = 0;
    casesMontrees_[I(slot)] = true;
}

void TableDeTirage::PlaceLaCarte(int slot, qint16 carte)
{
    if (carte == 0 || slot < 0 || slot >= NombreDeCases())
        return;
    tirage_.Cases[I(slot)] = carte;
    casesMontrees_[I(slot)] = true;
}

// Place i shows card i, replacing the shuffled deck.
void TableDeTirage::TirageManuel()
{
    for (int i = 1; i <= kNombrePlaces; ++i)
        MontreLaCarte(true, i, static_cast<qint16>(i));
}

void TableDeTirage::NouveauTirage()
{
    for (int place = 1; place <= kNombrePlaces; ++place) {
        CacheLaCarte(place);
        tirage_.Jeu[I(place - 1)] = 0;
    }
    for (int slot = 0; slot < NombreDeCases(); ++slot)
        VideUneCase(slot);
    session_.Echange.FicheChoisie.clear();
    tirage_.NombreChoisies = 0;
    MelangeJeu(session_, kNombrePlaces);
    tirage_.ModeManuel = false;
    for (int place = 1; place <= kNombrePlaces; ++place)
        tirage_.Jeu[I(place - 1)] = session_.JeuMelange[I(place - 1)];
}

void TableDeTirage::VideLesCases()
{
    for (int slot = 0; slot < NombreDeCases(); ++slot)
        VideUneCase(slot);
    // VideUneCase showed the synthesis slot, so the cross hides it again until the spread is
    // complete.
    if (Croix())
        casesMontrees_[I(kCaseSynthese)] = false;
}

bool TableDeTirage::CaseLibre(int slot) const
{
    // The test slot < CartesAChoisir() keeps out the cross's synthesis slot 4, while all twelve of
    // the wheel's slots are drawn.
    return slot >= 0 && slot < CartesAChoisir() && slot < NombreDeCases() && tirage_.Cases[I(slot)] == 0;
}

// There is no range check here: callers check the place and the slot first.
void TableDeTirage::Prend(int place, int slot)
{
    ++tirage_.NombreChoisies;
    const qint16 carte = tirage_.Jeu[I(place - 1)];
    MontreLaCarte(false, place, carte);
    tirage_.PlacePrise[I(place - 1)] = true;
    PlaceLaCarte(slot, carte);
}

TableDeTirage::Choix TableDeTirage::ChoisitLaCarte(int place)
{
    // A complete spread answers any click, even on a place out of range, with Interpretation.
    if (Complet())
        return Choix::Interpretation;
    if (!EstPlace(place))
        return Choix::Rien;
    if (!tirage_.ModeManuel && Place(place) == EtatPlace::Visible)
        return Choix::Rien;  // a saved spread on show: its cards stay on the table
    if (PlacePrise(place))
        return Choix::Rien;
    // The first free slot in order takes the card: in a cross with slots 0 and 2 filled, it goes
    // to slot 1.
    int libre = 0;
    while (libre < CartesAChoisir() && !CaseLibre(libre))
        ++libre;
    if (libre >= CartesAChoisir())
        return Choix::Rien;  // every slot is filled: nothing more can be taken
    Prend(place, libre);
    if (tirage_.NombreChoisies == CartesAChoisir()) {
        TermineLeTirage();
        return Choix::Complete;
    }
    return Choix::Placee;
}

bool TableDeTirage::PeutPrendre(int place) const
{
    // Unlike a click, a press is not refused on a face-up place outside manual mode.
    return !Complet() && EstPlace(place) && !PlacePrise(place);
}

bool TableDeTirage::LacheLaCarte(int place, int slot)
{
    if (!PeutPrendre(place) || !CaseLibre(slot))
        return false;
    Prend(place, slot);
    if (tirage_.NombreChoisies == CartesAChoisir())
        TermineLeTirage();
    return true;
}

void TableDeTirage::TermineLeTirage()
{
    if (Croix())
        AfficheLaCarteSynthese();
    for (int bouton = 0; bouton < kNombreBoutons; ++bouton)
        if (BoutonAttendLeTirageComplet(bouton))
            passifs_[I(bouton)] = false;
}

void TableDeTirage::AfficheLaCarteSynthese()
{
    const auto &c = tirage_.Cases;
    // Sums slots 0..3: cards 10, 5, 4 and 6 give 25, which becomes 7.
    PlaceLaCarte(kCaseSynthese, CarteSynthese(c[0], c[1], c[2], c[3]));
}

void TableDeTirage::MarqueLesBoutonsPassifs()
{
    for (int bouton = 0; bouton < kNombreBoutons; ++bouton)
        passifs_[I(bouton)] = BoutonAttendLeTirageComplet(bouton);
}

void TableDeTirage::CommandeNouveauTirage()
{
    if (Croix())
        casesMontrees_[I(kCaseSynthese)] = false;
    tirage_.DepuisFichier = false;
    NouveauTirage();
    VideLesCases();
    MarqueLesBoutonsPassifs();
}

void TableDeTirage::CommandeTirageManuel()
{
    tirage_.DepuisFichier = false;
    NouveauTirage();
    VideLesCases();
    TirageManuel();
    // Set last because the shuffle in NouveauTirage clears it; while it holds, ChoisitLaCarte
    // accepts face-up places.
    tirage_.ModeManuel = true;
    MarqueLesBoutonsPassifs();
}

std::vector<int> TableDeTirage::MontreLaFiche(const QString &fiche)
{
    TirageManuel();
    tirage_.Intitule = NomDeFiche(fiche);
    std::vector<int> inconnues;
    const auto cartes = CartesDeFiche(fiche);
    // Token k goes to slot k, and a token past the drawn slots is dropped silently. Example: a
    // cross with tokens 5, unknown, 3, 7 fills slots 0, 2 and 3 and returns {1}.
    for (std::size_t k = 0; k < cartes.size(); ++k) {
        const int slot = static_cast<int>(k);
        if (!cartes[k])
            inconnues.push_back(slot);
        else if (slot < CartesAChoisir())
            PlaceLaCarte(slot, *cartes[k]);
    }
    // The spread counts as complete whatever was filled, so every later click answers
    // Interpretation.
    tirage_.NombreChoisies = static_cast<qint16>(CartesAChoisir());
    TermineLeTirage();
    return inconnues;
}
