// The colours of the spread window: those of its colour file, the buttons
// painted against the accent, the double-click that changes a colour.
#include "tarottirage.h"

#include "boutonstirage.h"
#include "controles.h"
#include "couleurs.h"
#include "couleurstirage.h"
#include "dialogues.h"
#include "dossiers.h"
#include "feuilles.h"
#include "remplacementfichier.h"
#include "session.h"
#include "tarottirageinterne.h"

#include <QMouseEvent>

// The accent lives only as ShapeRef's fill colour, so DefinitAccent is the one place that sets it.
QColor TarotTirage::CouleurAccent() const
{
    return ShapeRef->CouleurRemplissage();
}

// fond_ is kept as well as put in the palette, because RafraichitPlace paints taken places with
// it.
void TarotTirage::DefinitFond(const QColor &couleur)
{
    fond_ = couleur;
    QPalette p = palette();
    p.setColor(QPalette::Window, couleur);
    setPalette(p);
}

// ShapeRef gets a plain fill of the accent, and every slot caption gets the accent as background
// with palette colour `indiceTexte` as text.
void TarotTirage::DefinitAccent(const QColor &couleur, int indiceTexte)
{
    ShapeRef->DefinitRemplissage(Forme::Remplissage::Plein, couleur, couleur);
    for (Etiquette *legende : LabelSel)
        legende->DefinitCouleurs(CouleurPalette(indiceTexte), couleur);
}

// A missing colour file leaves the colours as they are. Record 1 is the background and record 2
// the accent, and an index outside 0..15 skips that colour only. session_.IndiceCouleur takes the
// accent record as read, even when it is out of range.
void TarotTirage::AppliqueCouleursDuFichier()
{
    const QString fichier = FichierCouleurTirage(session_.DossierDocuments);
    if (CompteFichiers(fichier) <= 0)
        return;
    auto &e = session_;
    const qint16 fond = LitEnregistrementCouleur(fichier, 1);
    if (fond >= 0 && fond < 16)
        DefinitFond(CouleurPalette(fond));
    const qint16 accent = LitEnregistrementCouleur(fichier, 2);
    if (accent >= 0 && accent < 16)
        DefinitAccent(CouleurPalette(accent), IndiceTexteLegende(accent));
    e.IndiceCouleur = accent;
}

// For each button, its passive state sets the tag, the accessible description and the inactive
// state of the click zone. A button the spread does not show stops there. A shown one gets the
// accent as fill and as background, a text colour chosen from its active state, the colour index
// and the accent, and italics while it is passive. Its caption is raised above the oval.
void TarotTirage::ColoreLesBoutons()
{
    const QColor accent = CouleurAccent();
    const int indice = session_.IndiceCouleur;
    for (int bouton = 0; bouton < kNombreBoutons; ++bouton) {
        const bool passif = table_.Passif(bouton);
        DefinitTag(LabBout[I(bouton)], passif ? QStringLiteral("PASSIF") : QString());
        LabZonBout[I(bouton)]->setAccessibleDescription(
            passif ? QStringLiteral("Inactif tant que le tirage n'est pas complet") : QString());
        LabZonBout[I(bouton)]->DefinitInactif(passif);
        if (!BoutonMontre(bouton, table_.tirage().NombreDeCartes))
            continue;
        const QColor texte = CouleurTexteBouton(!passif, indice, accent);
        ShapeBout[I(bouton)]->DefinitRemplissage(Forme::Remplissage::Plein, accent, accent);
        LabZonBout[I(bouton)]->DefinitCouleurs(texte, accent);
        LabBout[I(bouton)]->DefinitCouleurs(texte, accent);
        QFont police = LabBout[I(bouton)]->font();
        police.setItalic(passif);
        LabBout[I(bouton)]->setFont(police);
        LabBout[I(bouton)]->raise();
    }
    update();
}

// Only zone 1 (background) and zone 2 (accent) are handled. ChangeLaCouleurDeFond updates
// session_.IndiceCouleur. The new colours are applied even when the write failed, and the error
// message comes only after the redraw.
void TarotTirage::ChangeCouleur(qint16 zone)
{
    if (zone != 1 && zone != 2)
        return;
    const ResultatEcriture r = ChangeLaCouleurDeFond(session_, zone);
    const int indice = session_.IndiceCouleur;
    // With an index outside 0..15 the background stays as it is, and the accent falls back to
    // kAccentConception.
    const bool palette = indice >= 0 && indice < 16;
    if (zone == 1) {
        // The heading's text colour follows the background index, so that it stays readable on the
        // new background.
        LabelRef->DefinitCouleurs(CouleurPalette(IndiceTexteIntitule(indice)), LabelRef->CouleurFond());
        if (palette)
            DefinitFond(CouleurPalette(indice));
    } else {
        DefinitAccent(palette ? CouleurPalette(indice) : kAccentConception, IndiceTexteLegende(indice));
        ColoreLesBoutons();
    }
    Rafraichit();
    if (!r)
        dialogues().Message(MessageEchecEcriture(FichierCouleurTirage(session_.DossierDocuments), r), Boutons::Ok,
                            Icone::Exclamation);
}

// The press only records the colour zone under the pointer, converted to twips, which is the unit
// ZoneCouleurDuPoint works in.
void TarotTirage::mousePressEvent(QMouseEvent *evenement)
{
    const QPointF p = evenement->position();
    session_.ZoneCouleur =
        ZoneCouleurDuPoint(QPointF(EnTwips(static_cast<int>(p.x())), EnTwips(static_cast<int>(p.y()))));
    evenement->accept();
}

void TarotTirage::mouseDoubleClickEvent(QMouseEvent *evenement)
{
    // The press handler runs first, so the zone changed is the one under the double-click itself.
    mousePressEvent(evenement);
    ChangeCouleur(session_.ZoneCouleur);
}
