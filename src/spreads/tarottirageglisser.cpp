// Taking a card from the deck: a click, or a drag onto a slot.
#include "tarottirage.h"

#include "boutonstirage.h"
#include "casestirage.h"
#include "catalogue.h"
#include "controles.h"
#include "dialogues.h"
#include "fenetrestirage.h"
#include "tarottirageinterne.h"

#include <algorithm>
#include <optional>
#include <vector>

// The table decides what a click on a place does. Interpretation runs that button's command,
// Complete recolours the buttons, Placee redraws, and Rien changes nothing.
void TarotTirage::ChoisitLaCarte(int place)
{
    switch (table_.ChoisitLaCarte(place)) {
    case TableDeTirage::Choix::Interpretation: ExecuteCommande(BoutonInterpretation); return;
    case TableDeTirage::Choix::Complete: ApresTermine(); return;
    case TableDeTirage::Choix::Placee: Rafraichit(); return;
    case TableDeTirage::Choix::Rien: return;
    }
}

void TarotTirage::SignaleTirageComplet()
{
    dialogues().Message(QStringLiteral("Vous dépassez le Nombre de Tirages autorisés"), Boutons::Ok, Icone::Aucune,
                        TitreFenetrePrincipale());
}

// A complete table refuses and warns, and clicPermis_ is cleared; otherwise clicks stay allowed
// even when the drag itself is refused. A drag needs a place in 1..kNombrePlaces that is not taken
// and at least two slots, since slot 1 gives the size. The grab point, the place's corner, the
// image's offset and the frame size are recorded for DeplaceLaCarte and LacheLaCarte.
bool TarotTirage::PrendLaCarte(int place, QPoint point)
{
    lacheSurUneCase_ = false;
    if (table_.Complet()) {
        clicPermis_ = false;
        SignaleTirageComplet();
        return false;
    }
    clicPermis_ = true;
    if (place < 1 || place > kNombrePlaces || table_.PlacePrise(place) || ShapeSel.size() < 2)
        return false;

    Glisse &g = glisse_;
    g.place = place;
    g.prise = point;
    g.coin = LabImage1[I(place)]->pos();
    g.decalageImage = Image1[I(place)]->pos() - g.coin;
    g.tailleCadre = Shape1[I(place)]->size();
    const QCursor curseur = CurseurGlisser();
    setCursor(curseur);
    LabImage1[I(place)]->setCursor(curseur);
    g.curseurGlisser = true;
    g.changementCurseur.start();

    Forme *cadre = Shape1[I(place)];
    // While it is dragged the frame takes a slot's size, so it is matched against the slots at
    // their own scale.
    cadre->resize(ShapeSel[1]->size());
    // In manual mode the card's face and, under it, its name in the slot caption style travel with
    // the frame.
    if (table_.tirage().ModeManuel) {
        ImageCarte *image = Image1[I(place)];
        image->resize(PictureSel[1]->size());
        image->ChargeCarte(session_.DossierProgramme, table_.CarteDeLaPlace(place));
        Label1->setGeometry(cadre->x(), cadre->y() + cadre->height(), cadre->width(), LabelSel[0]->height());
        Label1->setFont(LabelSel[0]->font());
        Label1->DefinitCouleurs(LabelSel[0]->CouleurTexte(), LabelSel[0]->CouleurFond());
        Label1->DefinitTexte(TitreLame(table_.CarteDeLaPlace(place)));
        // A long name goes on two lines rather than being cut.
        Label1->resize(Label1->width(), std::max(Label1->height(), Label1->HauteurDuTexte()));
        Label1->show();
        Label1->raise();
    }
    return true;
}

// dansDeplacement_ keeps a nested call from moving the card again. The new corner is the start
// corner plus the pointer's travel: a grab at (100,50) with corner (20,30) and the pointer now at
// (130,70) gives (50,50).
void TarotTirage::DeplaceLaCarte(QPoint point)
{
    if (dansDeplacement_)
        return;
    dansDeplacement_ = true;
    Glisse &g = glisse_;
    if (g.place != 0) {
        const QPoint coin = g.coin + (point - g.prise);
        Forme *cadre = Shape1[I(g.place)];
        cadre->move(coin);
        cadre->raise();
        if (table_.tirage().ModeManuel) {
            Image1[I(g.place)]->move(coin + g.decalageImage);
            Image1[I(g.place)]->raise();
            Label1->move(coin.x(), coin.y() + cadre->height());
            Label1->raise();
        }
        LabImage1[I(g.place)]->raise();
        // The cursor alternates between the drag cursor and the arrow every 250 ms while the card
        // moves.
        if (g.changementCurseur.elapsed() > 250) {
            g.curseurGlisser = !g.curseurGlisser;
            const QCursor curseur = g.curseurGlisser ? CurseurGlisser() : QCursor(Qt::ArrowCursor);
            setCursor(curseur);
            LabImage1[I(g.place)]->setCursor(curseur);
            g.changementCurseur.restart();
        }
    }
    dansDeplacement_ = false;
}

// The drop is judged by the centre of the image at the final corner. The candidates are the first
// CartesAChoisir slots with their free state, and CaseDuLacher picks one of them using the frame
// size from the drag. lacheSurUneCase_ keeps the outcome, which is false when nothing was dragged.
bool TarotTirage::LacheLaCarte(QPoint point)
{
    Glisse &g = glisse_;
    bool lache = false;
    if (g.place != 0) {
        const int place = g.place;
        const QPoint coin = g.coin + (point - g.prise);
        const ImageCarte *image = Image1[I(place)];
        const QPointF centre(coin.x() + image->width() / 2.0, coin.y() + image->height() / 2.0);
        std::vector<CaseCible> cibles;
        for (int slot = 0; slot < table_.CartesAChoisir() && slot < table_.NombreDeCases(); ++slot)
            cibles.push_back({slot, QRectF(ShapeSel[I(slot)]->geometry()), table_.CaseLibre(slot)});
        const std::optional<int> cible = CaseDuLacher(centre, cibles, QSizeF(g.tailleCadre));

        // The drag is ended before DisposePlace and Rafraichit, which skip the dragged place; the
        // place then goes back to its home position.
        g.place = 0;
        unsetCursor();
        LabImage1[I(place)]->unsetCursor();
        Label1->hide();
        if (cible)
            lache = table_.LacheLaCarte(place, *cible);
        DisposePlace(place);
        // A drop that completes the table recolours the buttons as well.
        if (lache && table_.Complet())
            ApresTermine();
        else
            Rafraichit();
    }
    lacheSurUneCase_ = lache;
    return lache;
}
