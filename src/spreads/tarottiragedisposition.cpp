// Where the spread window puts its places, slots, buttons and heading for
// its present size, and how it shows what the table holds.
#include "tarottirage.h"

#include "accessibilitetirage.h"
#include "boutonstirage.h"
#include "casestirage.h"
#include "catalogue.h"
#include "controles.h"
#include "dessintirage.h"
#include "feuilles.h"
#include "session.h"
#include "tarottirageinterne.h"

#include <algorithm>
#include <vector>

// Layout follows a resize only once premierAffichageFait_ is set.
void TarotTirage::resizeEvent(QResizeEvent *evenement)
{
    QDialog::resizeEvent(evenement);
    if (premierAffichageFait_)
        Dispose();
}

// The slots are emptied first, so Dispose and Rafraichit draw every place back at its home and
// every slot empty.
void TarotTirage::PositionneToutesLesCartes()
{
    table_.VideLesCases();
    Dispose();
    Rafraichit();
}

// The geometry is recomputed from the current height. The frame and its click zone share one
// rectangle, while the image gets its own rectangle inside it.
void TarotTirage::DisposePlace(int place)
{
    const GeometrieTable g = CalculeTable(Hauteur());
    const QRect cadre = EnPixels(CadrePlace(place, g));
    Shape1[I(place)]->setGeometry(cadre);
    LabImage1[I(place)]->setGeometry(cadre);
    Image1[I(place)]->setGeometry(EnPixels(ImagePlace(place, g)));
}

void TarotTirage::Dispose()
{
    // The place being dragged is skipped so that a layout does not snap it back under the pointer.
    // glisse_.place is 0 when nothing is dragged, and places start at 1, so then every place is
    // laid out.
    for (int place = 1; place <= kNombrePlaces; ++place)
        if (place != glisse_.place)
            DisposePlace(place);

    const SorteTirage sorte = table_.tirage().NombreDeCartes;
    for (const CaseEcran &c : CasesEcran(sorte, Largeur(), Hauteur())) {
        // Screen slots beyond the table's count of slots are ignored.
        if (c.slot < 0 || c.slot >= table_.NombreDeCases())
            continue;
        const QRect r = EnPixels(c.rectangle);
        PictureSel[I(c.slot)]->setGeometry(r);
        ShapeSel[I(c.slot)]->setGeometry(r);
        Etiquette *legende = LabelSel[I(c.slot)];
        // The caption sits just above its slot, as wide as the slot, at its own height.
        legende->setGeometry(r.left(), r.top() - legende->height(), r.width(), legende->height());
        // Caption texts are rewritten only for the cross.
        if (table_.Croix())
            legende->DefinitTexte(LegendeCase(c.slot, sorte, session_.ClasseEcran));
        // Slot 0's size in twips is kept for printing, which is handed tailleCaseTwips_.
        if (c.slot == 0)
            tailleCaseTwips_ = c.rectangle.size();
    }
    PositionneLesBoutons();
    AjusteIntitule();
}

// The oval size comes from button 0, converted to twips. `rang` counts only the shown buttons, so
// a hidden button leaves no gap in the row.
void TarotTirage::PositionneLesBoutons()
{
    const QSizeF ovale(EnTwips(ShapeBout[0]->width()), EnTwips(ShapeBout[0]->height()));
    int rang = 0;
    for (int bouton = 0; bouton < kNombreBoutons; ++bouton) {
        if (!BoutonMontre(bouton, table_.tirage().NombreDeCartes))
            continue;
        const QPointF coin = PositionBouton(bouton, rang++, ovale, Largeur(), Hauteur());
        const QPoint p(::EnPixels(coin.x()), ::EnPixels(coin.y()));
        ShapeBout[I(bouton)]->move(p);
        LabZonBout[I(bouton)]->move(p);
        Etiquette *legende = LabBout[I(bouton)];
        // The caption is centred in its click zone: a 36 px zone and a 20 px caption put it 8 px
        // down.
        legende->move(p.x(), p.y() + (LabZonBout[I(bouton)]->height() - legende->height()) / 2);
        for (QWidget *w : {static_cast<QWidget *>(ShapeBout[I(bouton)]), static_cast<QWidget *>(LabZonBout[I(bouton)]),
                           static_cast<QWidget *>(legende)})
            w->show();
    }
}

// Redraws every place except the dragged one, every slot and the heading. The button captions are
// raised last so that no slot or place covers them.
void TarotTirage::Rafraichit()
{
    for (int place = 1; place <= kNombrePlaces; ++place)
        if (place != glisse_.place)
            RafraichitPlace(place);
    for (int slot = 0; slot < table_.NombreDeCases(); ++slot)
        RafraichitCase(slot);
    LabelRef->DefinitTexte(table_.tirage().Intitule);
    AjusteIntitule();
    for (Etiquette *legende : LabBout)
        legende->raise();
}

void TarotTirage::RafraichitPlace(int place)
{
    Forme *cadre = Shape1[I(place)];
    ImageCarte *image = Image1[I(place)];
    Etiquette *zone = LabImage1[I(place)];
    const qint16 carte = table_.CarteDeLaPlace(place);
    // A hidden place is hatched. A visible one shows its card face with a tooltip naming it. A
    // taken place is painted in the window background so that it reads as empty.
    switch (table_.Place(place)) {
    case EtatPlace::Cachee:
        cadre->DefinitRemplissage(Forme::Remplissage::Hachure, Qt::white, kGrisFond);
        image->Efface();
        image->hide();
        image->setToolTip(QString());
        zone->setToolTip(QString());
        break;
    case EtatPlace::Visible:
        cadre->DefinitRemplissage(Forme::Remplissage::Plein, kGrisFace, kGrisFond);
        image->ChargeCarte(session_.DossierProgramme, carte);
        image->show();
        image->setToolTip(TitreLame(carte));
        zone->setToolTip(TitreLame(carte));
        image->raise();
        break;
    case EtatPlace::Prise:
        cadre->DefinitRemplissage(Forme::Remplissage::Plein, fond_, fond_);
        image->hide();
        if (table_.tirage().ModeManuel)
            image->Efface();
        break;
    }
    // The accessible name gets the card only when the place is visible and 0 otherwise. The image
    // copies the zone's name.
    zone->setAccessibleName(NomAccessiblePlace(place, table_.Place(place) == EtatPlace::Visible ? carte : qint16(0),
                                               table_.PlacePrise(place)));
    image->setAccessibleName(zone->accessibleName());
    cadre->show();
    zone->show();
    zone->raise();
}

void TarotTirage::RafraichitCase(int slot)
{
    ImageCarte *image = PictureSel[I(slot)];
    Forme *cadre = ShapeSel[I(slot)];
    Etiquette *legende = LabelSel[I(slot)];
    // A slot the table does not show hides its image, frame and caption together.
    if (!table_.CaseMontree(slot)) {
        image->hide();
        cadre->hide();
        legende->hide();
        return;
    }
    const qint16 carte = table_.CarteDeLaCase(slot);
    // The accessible name is built from the caption text, which Dispose sets for the cross.
    image->setAccessibleName(NomAccessibleCase(carte, legende->Texte()));
    cadre->setAccessibleName(image->accessibleName());
    // Card 0 means an empty slot: its image is cleared and hidden, and its hatched frame is raised
    // in its place.
    if (carte != 0) {
        cadre->DefinitRemplissage(Forme::Remplissage::Plein, kGrisFace, kGrisFace);
        cadre->show();
        image->ChargeCarte(session_.DossierProgramme, carte);
        image->setToolTip(TitreLame(carte));
        image->show();
        image->raise();
    } else {
        image->Efface();
        image->setToolTip(QString());
        image->hide();
        cadre->DefinitRemplissage(Forme::Remplissage::Hachure, Qt::white, kGrisFond);
        cadre->show();
        cadre->raise();
    }
    legende->show();
    legende->raise();
}

void TarotTirage::AjusteIntitule()
{
    // The heading grows downwards when its text needs more than its lines;
    // on a small screen, where it would run under the slots of the wheel,
    // its letters get smaller rather than be covered.
    std::vector<QRect> occupees;
    // The rectangles to avoid are those of the shown slots together with their captions. Slots at
    // a negative x are left out.
    for (std::size_t slot = 0; slot < ShapeSel.size(); ++slot)
        if (table_.CaseMontree(static_cast<int>(slot)) && ShapeSel[slot]->x() >= 0)
            occupees.push_back(ShapeSel[slot]->geometry().united(LabelSel[slot]->geometry()));
    const int largeurNormale = EnPixels(QRectF(0, 0, kLargeurIntitule, kHauteurIntitule)).width();
    // The size tried falls from 13.5 pt in steps of 0.75 pt. It stops at the first size whose text
    // nothing covers, or at 6.75 pt, which gives at most ten tries.
    for (double points = 13.5;; points -= 0.75) {
        LabelRef->setFont(PoliceSansSerif(points, true));
        LabelRef->resize(largeurNormale, LabelRef->height());
        // It stops short of a slot that stands to its right at its height.
        int largeur = largeurNormale;
        for (const QRect &r : occupees)
            if (r.left() > LabelRef->x() && r.left() < LabelRef->x() + largeur &&
                r.top() < LabelRef->y() + LabelRef->HauteurDuTexte())
                largeur = std::max(1, r.left() - LabelRef->x() - 4);
        LabelRef->resize(largeur, LabelRef->height());
        // The height is at least the designed height, and more when the text needs it.
        LabelRef->resize(largeur, std::max(::EnPixels(kHauteurIntitule), LabelRef->HauteurDuTexte()));
        const QRect texte(LabelRef->x(), LabelRef->y(), LabelRef->width(), LabelRef->HauteurDuTexte());
        const bool couverte =
            std::any_of(occupees.begin(), occupees.end(), [&](const QRect &r) { return r.intersects(texte); });
        if (!couverte || points <= 6.75)
            break;
    }
}
