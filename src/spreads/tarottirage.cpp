/*
 * Builds the spread window: the table is loaded first, then the widgets of the 22 deck places, the
 * slots and the command buttons, then the heading is placed and coloured. Layout waits for the
 * first show. showEvent queues PremierAffichage on a zero timer, and that call lays out cards and
 * buttons once. When the spread comes from a file, it also shows the chosen record. Closing by
 * done clears the spread's DepuisFichier flag.
 */
#include "tarottirage.h"

#include "accessibilitetirage.h"
#include "boutonstirage.h"
#include "casestirage.h"
#include "claviertirage.h"
#include "controles.h"
#include "couleurstirage.h"
#include "dialogues.h"
#include "feuilles.h"
#include "fichetirage.h"
#include "session.h"
#include "tarottirageinterne.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

TarotTirage::TarotTirage(const ContexteTirage &contexte, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), contexte_(contexte), session_(contexte.session),
      table_(contexte.session)
{
    setObjectName(QStringLiteral("TarotTirage"));
    setWindowTitle(QStringLiteral("Tarot"));
    setFont(PoliceSansSerif(8.25, false));
    // Not a Tab stop: the keyboard goes round the deck and the buttons.
    setFocusPolicy(Qt::ClickFocus);
    setAutoFillBackground(true);
    DefinitFond(fond_);

    // Must come before the Cree calls: CreeCases reads NombreDeCases, Croix and NombreDeCartes
    // from the table, and CreeBoutons reads NombreDeCartes.
    table_.Charge();
    CreePlaces();
    CreeCases();

    Label1 = new Etiquette(this);
    Label1->setObjectName(QStringLiteral("Label1(0)"));
    Label1->DefinitRetourALaLigne(true);
    Label1->hide();

    LabelRef = new Etiquette(this);
    LabelRef->setObjectName(QStringLiteral("LabelRef"));
    LabelRef->setFont(PoliceSansSerif(13.5, true));
    LabelRef->DefinitOpaque(false);
    LabelRef->DefinitRetourALaLigne(true);
    LabelRef->DefinitCouleurs(Qt::white, fond_);
    // The heading's size is given in twips and converted, so it follows the screen's pixel
    // density.
    LabelRef->resize(EnPixels(QRectF(0, 0, kLargeurIntitule, kHauteurIntitule)).size());

    ShapeRef = new Forme(Forme::Contour::RectangleArrondi, this);
    ShapeRef->setObjectName(QStringLiteral("ShapeRef"));
    ShapeRef->setGeometry(EnPixels(kZoneAccent));
    ShapeRef->DefinitRemplissage(Forme::Remplissage::Plein, kAccentConception, kAccentConception);
    ShapeRef->hide();

    CreeBoutons();

    // The heading: the prompt, left of the middle of the screen.
    const QScreen *ecran = screen() ? screen() : QGuiApplication::primaryScreen();
    // Without any screen, 12000 twips stands in for the width. With that width and a cross, the
    // heading's left edge is half of (6000 minus the heading width) twips; for a wheel, a third.
    const double largeurEcran = ecran ? EnTwips(ecran->geometry().width()) : 12000;
    const double facteur = table_.Croix() ? 0.5 : 0.33;
    LabelRef->move(::EnPixels((largeurEcran / 2 - kLargeurIntitule) * facteur), 0);
    LabelRef->show();

    AppliqueCouleursDuFichier();
    ColoreLesBoutons();
    Rafraichit();
}

TarotTirage::~TarotTirage() = default;

void TarotTirage::CreePlaces()
{
    for (int place = 1; place <= kNombrePlaces; ++place) {
        auto *cadre = new Forme(Forme::Contour::RectangleArrondi, this);
        cadre->setObjectName(Nom("Shape1", place));
        auto *image = new ImageCarte(this);
        image->setObjectName(Nom("Image1", place));
        image->hide();
        auto *zone = new Etiquette(this);
        zone->setObjectName(Nom("LabImage1", place));
        zone->DefinitOpaque(false);
        // Press, move and release drive a drag of the place's card; the matching members keep its
        // state between calls.
        zone->SurAppui = [this, place](QPoint p) { PrendLaCarte(place, p); };
        zone->SurDeplacement = [this](QPoint p) { DeplaceLaCarte(p); };
        zone->SurRelache = [this](QPoint p) { LacheLaCarte(p); };
        zone->SurClic = [this, place] {
            // A release that dropped the card on a slot sets lacheSurUneCase_, so the click that
            // follows it does not draw the card a second time.
            if (clicPermis_ && !lacheSurUneCase_)
                ChoisitLaCarte(place);
        };
        zone->SurTouche = [this, place](int touche) { return ToucheSurLePaquet(place, touche); };
        // A screen reader draws a card as Enter does.
        zone->SurPression = [this, place] { ToucheSurLePaquet(place, Qt::Key_Return); };
        // Places start out of the Tab order; MarqueLaPlace later gives StrongFocus to the marked
        // place alone.
        zone->setFocusPolicy(Qt::NoFocus);
        Shape1[I(place)] = cadre;
        Image1[I(place)] = image;
        LabImage1[I(place)] = zone;
        // Off-screen until the table is laid out.
        for (QWidget *w : {static_cast<QWidget *>(cadre), static_cast<QWidget *>(image), static_cast<QWidget *>(zone)})
            w->move(-5000, 0);
    }
}

void TarotTirage::CreeCases()
{
    // The caption's height is 1.2 times a line of the window's font, so that one line of bold text
    // fits.
    const int hauteurLegende = static_cast<int>(1.2 * QFontMetrics(font()).height());
    for (int slot = 0; slot < table_.NombreDeCases(); ++slot) {
        auto *image = new ImageCarte(this);
        image->setObjectName(Nom("PictureSel", slot));
        auto *cadre = new Forme(Forme::Contour::RectangleArrondi, this);
        cadre->setObjectName(Nom("ShapeSel", slot));
        auto *legende = new Etiquette(this);
        legende->setObjectName(Nom("LabelSel", slot));
        legende->setFont(PoliceSansSerif(table_.Croix() ? 10 : 8.25, true));
        legende->DefinitCouleurs(kTexteLegendeConception, kAccentConception);
        // The caption depends on the slot, the number of cards in the spread and the screen class.
        legende->DefinitTexte(LegendeCase(slot, table_.tirage().NombreDeCartes, session_.ClasseEcran));
        legende->resize(legende->width(), hauteurLegende);
        for (QWidget *w :
             {static_cast<QWidget *>(image), static_cast<QWidget *>(cadre), static_cast<QWidget *>(legende)})
            w->move(-5000, 0);
        PictureSel.push_back(image);
        ShapeSel.push_back(cadre);
        LabelSel.push_back(legende);
    }
}

void TarotTirage::CreeBoutons()
{
    // Only the width scales with the screen class; the height stays kHauteurOvale twips.
    const QSize ovale =
        EnPixels(QRectF(0, 0, kLargeurOvale * FacteurLargeurBouton(session_.ClasseEcran), kHauteurOvale)).size();
    for (int bouton = 0; bouton < kNombreBoutons; ++bouton) {
        auto *forme = new Forme(Forme::Contour::Ovale, this);
        forme->setObjectName(Nom("ShapeBout", bouton));
        forme->resize(ovale);
        auto *zone = new Etiquette(this);
        zone->setObjectName(Nom("LabZonBout", bouton));
        zone->DefinitOpaque(false);
        zone->resize(ovale);
        zone->SurClic = [this, bouton] { ExecuteCommande(bouton); };
        zone->SurTouche = [this, bouton](int touche) {
            // Return, Enter and Space run the command; any other key returns false and is left to
            // the caller.
            if (touche != Qt::Key_Return && touche != Qt::Key_Enter && touche != Qt::Key_Space)
                return false;
            ExecuteCommande(bouton);
            return true;
        };
        zone->setFocusPolicy(Qt::TabFocus);
        zone->DefinitBouton(true);
        // The mnemonic marker is stripped so a screen reader does not speak it.
        zone->setAccessibleName(SansMnemonique(LegendeBouton(bouton, session_.ClasseEcran)));
        auto *legende = new Etiquette(this);
        legende->setObjectName(Nom("LabBout", bouton));
        legende->setFont(PoliceSansSerif(8.25, true));
        legende->DefinitOpaque(false);
        legende->DefinitTexte(LegendeBouton(bouton, session_.ClasseEcran));
        legende->resize(ovale.width(), ovale.height() / 2);
        legende->SurClic = [this, bouton] { ExecuteCommande(bouton); };
        // The visible caption is muted for accessibility, since the click zone already carries the
        // name; a mouse click on it still runs the command.
        legende->DefinitMuette(true);
        ShapeBout[I(bouton)] = forme;
        LabZonBout[I(bouton)] = zone;
        LabBout[I(bouton)] = legende;
        // The card count decides which of the buttons exist for this spread, and all three widgets
        // of a button share that state.
        const bool montre = BoutonMontre(bouton, table_.tirage().NombreDeCartes);
        for (QWidget *w :
             {static_cast<QWidget *>(forme), static_cast<QWidget *>(zone), static_cast<QWidget *>(legende)})
            w->setVisible(montre);
        // Raised so the caption is drawn above the oval and its click zone.
        legende->raise();
    }
    // Tab goes down the buttons as they stand: the three at the top, then
    // the column at the bottom from its top.
    QWidget *precedent = LabZonBout[I(BoutonQuitter)];
    // The chain runs from Quitter to the last button, then down by index to the one just after
    // Quitter.
    for (int bouton = kNombreBoutons - 1; bouton > BoutonQuitter; --bouton) {
        setTabOrder(precedent, LabZonBout[I(bouton)]);
        precedent = LabZonBout[I(bouton)];
    }
}

double TarotTirage::Largeur() const
{
    return EnTwips(width());
}

double TarotTirage::Hauteur() const
{
    return EnTwips(height());
}

void TarotTirage::showEvent(QShowEvent *evenement)
{
    QDialog::showEvent(evenement);
    // The layout call is queued rather than run here, so it runs after the show has been handled.
    if (!premierAffichageFait_)
        QTimer::singleShot(0, this, &TarotTirage::PremierAffichage);
}

void TarotTirage::PremierAffichage()
{
    // Two shows before the timer fires queue two calls; this flag lets only the first one lay out.
    if (premierAffichageFait_)
        return;
    premierAffichageFait_ = true;
    PositionneToutesLesCartes();
    PositionneLesBoutons();
    if (table_.tirage().DepuisFichier) {
        // The record is the one the file window handed back in Echange; the returned list holds
        // one entry per token that names no card.
        const std::vector<int> inconnues = table_.MontreLaFiche(session_.Echange.FicheChoisie);
        Rafraichit();
        // A token that names no card: the slot stays empty.
        for (std::size_t i = 0; i < inconnues.size(); ++i)
            dialogues().Message(QString());
        ApresTermine();
    }
    Rafraichit();
    // The keyboard mark starts on the first place, from place 1, that PlaceSuivante finds still
    // free.
    MarqueLaPlace(PlaceSuivante(1, [this](int p) { return !table_.PlacePrise(p); }));
}

void TarotTirage::done(int resultat)
{
    // The flag is cleared on every close, accepted or rejected, so it only holds for the window
    // that was opened from a record.
    table_.tirage().DepuisFichier = false;
    QDialog::done(resultat);
}
