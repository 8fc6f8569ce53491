// The spread on the table, without a window: the 22 places, the selection
// slots and the passive marks of the buttons, over the current spread. The
// spread window shows what this holds after each operation.
#pragma once

#include "boutonstirage.h"
#include "casestirage.h"
#include "session.h"

#include <array>

// How a table place looks.
enum class EtatPlace {
    Cachee,   // face down
    Visible,  // face up, its card's picture shown
    Prise,    // taken into a slot: only the outline remains
};

class TableDeTirage {
public:
    // Works on the session's TirageCourant, its JeuMelange and the record
    // FicheChoisie it hands over.
    explicit TableDeTirage(Session &session);

    Tirage &tirage() { return tirage_; }
    const Tirage &tirage() const { return tirage_; }

    // The loading of the window: a spread kind other than the two is taken
    // as the cross; every field but NombreDeCartes and DepuisFichier reset;
    // a new shuffle, all places face down, all slots empty, buttons 3..8
    // passive, the heading the prompt of the kind.
    void Charge();

    int NombreDeCases() const { return ::NombreDeCases(tirage_.NombreDeCartes); }
    // The cards the spread takes: 4 or 12.
    int CartesAChoisir() const { return CartesDuTirage(tirage_.NombreDeCartes); }
    bool Croix() const { return EstCroix(tirage_.NombreDeCartes); }
    bool Complet() const { return tirage_.NombreChoisies >= CartesAChoisir(); }

    // Places are numbered 1..22, slots 0..NombreDeCases()-1; other numbers
    // are ignored.
    EtatPlace Place(int place) const;
    qint16 CarteDeLaPlace(int place) const;
    bool PlacePrise(int place) const;
    qint16 CarteDeLaCase(int slot) const;
    // The slot's frame and caption are on show (the synthesis slot is hidden
    // until the cross is complete).
    bool CaseMontree(int slot) const;
    bool Passif(int bouton) const;

    void CacheLaCarte(int place);
    void MontreLaCarte(bool montre, int place, qint16 carte);
    void VideUneCase(int slot);
    void PlaceLaCarte(int slot, qint16 carte);
    void TirageManuel();
    void NouveauTirage();
    // What laying the table out does to the slots: every slot emptied, and
    // the synthesis slot of the cross hidden.
    void VideLesCases();

    // A click on a place.
    enum class Choix { Rien, Interpretation, Placee, Complete };
    Choix ChoisitLaCarte(int place);
    // Whether a press on the place may start carrying its card.
    bool PeutPrendre(int place) const;
    // A card carried from `place` and dropped on `slot` (a free drawn slot).
    // False when the drop is refused.
    bool LacheLaCarte(int place, int slot);
    // The empty drawn slots (never the synthesis slot).
    bool CaseLibre(int slot) const;

    // The spread has just become complete: synthesis card, buttons active.
    void TermineLeTirage();
    void AfficheLaCarteSynthese();
    void MarqueLesBoutonsPassifs();

    // Commands 0 and 1 (the window lays the table out between the steps).
    void CommandeNouveauTirage();
    void CommandeTirageManuel();

    // A saved record on the table: all cards face up, the name as heading,
    // one card per token, the spread complete. Returns the slots whose token
    // named no card.
    std::vector<int> MontreLaFiche(const QString &fiche);

private:
    void Prend(int place, int slot);

    Session &session_;
    Tirage &tirage_;
    std::array<EtatPlace, kNombrePlaces> places_{};
    std::array<bool, 12> casesMontrees_{};
    std::array<bool, kNombreBoutons> passifs_{};
};
