#include "tarottirage.h"

#include "catalogue.h"
#include "controles.h"
#include "couleurs.h"
#include "dessintirage.h"
#include "dialogues.h"
#include "dossiers.h"
#include "fenetrestirage.h"
#include "feuilles.h"
#include "fichetirage.h"
#include "impressiontirage.h"
#include "imprimante.h"
#include "twips.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

const QColor kGrisFond(0xC0, 0xC0, 0xC0);
const QColor kGrisFace(0xE0, 0xE0, 0xE0);
const QColor kAccentConception(0x80, 0x80, 0xFF);
const QColor kTexteLegendeConception(0x00, 0x00, 0x80);

constexpr double kLargeurOvale = 1800;
constexpr double kHauteurOvale = 540;
constexpr double kLargeurIntitule = 3225;
constexpr double kHauteurIntitule = 1125;

QString Nom(const char *controle, int indice)
{
    return QString::fromLatin1(controle) + QLatin1Char('(') + QString::number(indice) + QLatin1Char(')');
}

QRect EnPixels(const QRectF &twips)
{
    return RectangleEnPixels(twips.left(), twips.top(), twips.width(), twips.height());
}

std::size_t I(int n)
{
    return static_cast<std::size_t>(n);
}

}  // namespace

TarotTirage::TarotTirage(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("TarotTirage"));
    setWindowTitle(QStringLiteral("Tarot"));
    setFont(PoliceSansSerif(8.25, false));
    // Not a Tab stop: the keyboard goes round the deck and the buttons.
    setFocusPolicy(Qt::ClickFocus);
    setAutoFillBackground(true);
    DefinitFond(fond_);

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
    LabelRef->resize(EnPixels(QRectF(0, 0, kLargeurIntitule, kHauteurIntitule)).size());

    ShapeRef = new Forme(Forme::Contour::RectangleArrondi, this);
    ShapeRef->setObjectName(QStringLiteral("ShapeRef"));
    ShapeRef->setGeometry(EnPixels(kZoneAccent));
    ShapeRef->DefinitRemplissage(Forme::Remplissage::Plein, kAccentConception, kAccentConception);
    ShapeRef->hide();

    CreeBoutons();

    // The heading: the prompt, left of the middle of the screen.
    const QScreen *ecran = screen() ? screen() : QGuiApplication::primaryScreen();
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
        zone->SurAppui = [this, place](QPoint p) { PrendLaCarte(place, p); };
        zone->SurDeplacement = [this](QPoint p) { DeplaceLaCarte(p); };
        zone->SurRelache = [this](QPoint p) { LacheLaCarte(p); };
        zone->SurClic = [this, place] {
            if (clicPermis_ && !lacheSurUneCase_)
                ChoisitLaCarte(place);
        };
        zone->SurTouche = [this, place](int touche) { return ToucheSurLePaquet(place, touche); };
        // A screen reader draws a card as Enter does.
        zone->SurPression = [this, place] { ToucheSurLePaquet(place, Qt::Key_Return); };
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
        legende->DefinitTexte(LegendeCase(slot, table_.tirage().NombreDeCartes, Etat().ClasseEcran));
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
    const QSize ovale =
        EnPixels(QRectF(0, 0, kLargeurOvale * FacteurLargeurBouton(Etat().ClasseEcran), kHauteurOvale)).size();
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
            if (touche != Qt::Key_Return && touche != Qt::Key_Enter && touche != Qt::Key_Space)
                return false;
            ExecuteCommande(bouton);
            return true;
        };
        zone->setFocusPolicy(Qt::TabFocus);
        zone->DefinitBouton(true);
        zone->setAccessibleName(SansMnemonique(LegendeBouton(bouton, Etat().ClasseEcran)));
        auto *legende = new Etiquette(this);
        legende->setObjectName(Nom("LabBout", bouton));
        legende->setFont(PoliceSansSerif(8.25, true));
        legende->DefinitOpaque(false);
        legende->DefinitTexte(LegendeBouton(bouton, Etat().ClasseEcran));
        legende->resize(ovale.width(), ovale.height() / 2);
        legende->SurClic = [this, bouton] { ExecuteCommande(bouton); };
        ShapeBout[I(bouton)] = forme;
        LabZonBout[I(bouton)] = zone;
        LabBout[I(bouton)] = legende;
        const bool montre = BoutonMontre(bouton, table_.tirage().NombreDeCartes);
        for (QWidget *w :
             {static_cast<QWidget *>(forme), static_cast<QWidget *>(zone), static_cast<QWidget *>(legende)})
            w->setVisible(montre);
        legende->raise();
    }
    // Tab goes down the buttons as they stand: the three at the top, then
    // the column at the bottom from its top.
    QWidget *precedent = LabZonBout[I(BoutonQuitter)];
    for (int bouton = kNombreBoutons - 1; bouton > BoutonQuitter; --bouton) {
        setTabOrder(precedent, LabZonBout[I(bouton)]);
        precedent = LabZonBout[I(bouton)];
    }
}

QColor TarotTirage::CouleurAccent() const
{
    return ShapeRef->CouleurRemplissage();
}

void TarotTirage::DefinitFond(const QColor &couleur)
{
    fond_ = couleur;
    QPalette p = palette();
    p.setColor(QPalette::Window, couleur);
    setPalette(p);
}

void TarotTirage::DefinitAccent(const QColor &couleur, int indiceTexte)
{
    ShapeRef->DefinitRemplissage(Forme::Remplissage::Plein, couleur, couleur);
    for (Etiquette *legende : LabelSel)
        legende->DefinitCouleurs(CouleurPalette(indiceTexte), couleur);
}

void TarotTirage::AppliqueCouleursDuFichier()
{
    const QString fichier = FichierCouleurTirage();
    if (CompteFichiers(fichier) <= 0)
        return;
    auto &e = Etat();
    const qint16 fond = LitEnregistrementCouleur(fichier, 1);
    if (fond >= 0 && fond < 16)
        DefinitFond(CouleurPalette(fond));
    const qint16 accent = LitEnregistrementCouleur(fichier, 2);
    if (accent >= 0 && accent < 16)
        DefinitAccent(CouleurPalette(accent), IndiceTexteLegende(accent));
    e.IndiceCouleur = accent;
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
    if (!premierAffichageFait_)
        QTimer::singleShot(0, this, &TarotTirage::PremierAffichage);
}

void TarotTirage::PremierAffichage()
{
    if (premierAffichageFait_)
        return;
    premierAffichageFait_ = true;
    PositionneToutesLesCartes();
    PositionneLesBoutons();
    if (table_.tirage().DepuisFichier) {
        const std::vector<int> inconnues = table_.MontreLaFiche(EchangeTirage().FicheChoisie);
        Rafraichit();
        // A token that names no card: the slot stays empty.
        for (std::size_t i = 0; i < inconnues.size(); ++i)
            dialogues().Message(QString());
        ApresTermine();
    }
    Rafraichit();
    MarqueLaPlace(PlaceSuivante(1, [this](int p) { return !table_.PlacePrise(p); }));
}

void TarotTirage::MarqueLaPlace(int place, bool prendLeFocus)
{
    if (place < 1 || place > kNombrePlaces)
        return;
    // One stop for the whole deck in the Tab order: the marked place.
    for (int p = 1; p <= kNombrePlaces; ++p)
        LabImage1[I(p)]->setFocusPolicy(p == place ? Qt::StrongFocus : Qt::NoFocus);
    marque_ = place;
    if (prendLeFocus)
        LabImage1[I(place)]->setFocus(Qt::OtherFocusReason);
}

bool TarotTirage::ToucheSurLePaquet(int place, int touche)
{
    if (touche == Qt::Key_Return || touche == Qt::Key_Enter || touche == Qt::Key_Space) {
        // As a press of the mouse: one card too many is told, not taken for
        // the interpretation.
        if (table_.Complet()) {
            SignaleTirageComplet();
            return true;
        }
        ChoisitLaCarte(place);
        if (isVisible() && !table_.Complet() && table_.PlacePrise(place))
            MarqueLaPlace(PlaceSuivante(place, [this](int p) { return !table_.PlacePrise(p); }));
        return true;
    }
    switch (touche) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: MarqueLaPlace(PlaceApresTouche(place, touche)); return true;
    default: return false;
    }
}

void TarotTirage::resizeEvent(QResizeEvent *evenement)
{
    QDialog::resizeEvent(evenement);
    if (premierAffichageFait_)
        Dispose();
}

void TarotTirage::PositionneToutesLesCartes()
{
    table_.VideLesCases();
    Dispose();
    Rafraichit();
}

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
    for (int place = 1; place <= kNombrePlaces; ++place)
        if (place != glisse_.place)
            DisposePlace(place);

    const qint16 nombre = table_.tirage().NombreDeCartes;
    for (const CaseEcran &c : CasesEcran(nombre, Largeur(), Hauteur())) {
        if (c.slot < 0 || c.slot >= table_.NombreDeCases())
            continue;
        const QRect r = EnPixels(c.rectangle);
        PictureSel[I(c.slot)]->setGeometry(r);
        ShapeSel[I(c.slot)]->setGeometry(r);
        Etiquette *legende = LabelSel[I(c.slot)];
        legende->setGeometry(r.left(), r.top() - legende->height(), r.width(), legende->height());
        if (table_.Croix())
            legende->DefinitTexte(LegendeCase(c.slot, nombre, Etat().ClasseEcran));
        if (c.slot == 0)
            tailleCaseTwips_ = c.rectangle.size();
    }
    PositionneLesBoutons();
    AjusteIntitule();
}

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
        legende->move(p.x(), p.y() + (LabZonBout[I(bouton)]->height() - legende->height()) / 2);
        for (QWidget *w : {static_cast<QWidget *>(ShapeBout[I(bouton)]), static_cast<QWidget *>(LabZonBout[I(bouton)]),
                           static_cast<QWidget *>(legende)})
            w->show();
    }
}

void TarotTirage::ColoreLesBoutons()
{
    const QColor accent = CouleurAccent();
    const int indice = Etat().IndiceCouleur;
    for (int bouton = 0; bouton < kNombreBoutons; ++bouton) {
        const bool passif = table_.Passif(bouton);
        DefinitTag(LabBout[I(bouton)], passif ? QStringLiteral("PASSIF") : QString());
        LabZonBout[I(bouton)]->setAccessibleDescription(
            passif ? QStringLiteral("Inactif tant que le tirage n'est pas complet") : QString());
        LabZonBout[I(bouton)]->DefinitInactif(passif);
        if (!BoutonMontre(bouton, table_.tirage().NombreDeCartes))
            continue;
        const QColor texte = CouleurPalette(IndiceTexteBouton(!passif, indice));
        ShapeBout[I(bouton)]->DefinitRemplissage(Forme::Remplissage::Plein, accent, accent);
        LabZonBout[I(bouton)]->DefinitCouleurs(texte, accent);
        LabBout[I(bouton)]->DefinitCouleurs(texte, accent);
        LabBout[I(bouton)]->raise();
    }
    update();
}

void TarotTirage::RafraichitPlace(int place)
{
    Forme *cadre = Shape1[I(place)];
    ImageCarte *image = Image1[I(place)];
    Etiquette *zone = LabImage1[I(place)];
    const qint16 carte = table_.CarteDeLaPlace(place);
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
        image->ChargeCarte(carte);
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
    if (!table_.CaseMontree(slot)) {
        image->hide();
        cadre->hide();
        legende->hide();
        return;
    }
    const qint16 carte = table_.CarteDeLaCase(slot);
    image->setAccessibleName(NomAccessibleCase(carte, legende->Texte()));
    cadre->setAccessibleName(image->accessibleName());
    if (carte != 0) {
        cadre->DefinitRemplissage(Forme::Remplissage::Plein, kGrisFace, kGrisFace);
        cadre->show();
        image->ChargeCarte(carte);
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

void TarotTirage::AjusteIntitule()
{
    // The heading grows downwards when its text needs more than its lines;
    // on a small screen, where it would run under the slots of the wheel,
    // its letters get smaller rather than be covered.
    std::vector<QRect> occupees;
    for (std::size_t slot = 0; slot < ShapeSel.size(); ++slot)
        if (table_.CaseMontree(static_cast<int>(slot)) && ShapeSel[slot]->x() >= 0)
            occupees.push_back(ShapeSel[slot]->geometry().united(LabelSel[slot]->geometry()));
    const int largeurNormale = EnPixels(QRectF(0, 0, kLargeurIntitule, kHauteurIntitule)).width();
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
        LabelRef->resize(largeur, std::max(::EnPixels(kHauteurIntitule), LabelRef->HauteurDuTexte()));
        const QRect texte(LabelRef->x(), LabelRef->y(), LabelRef->width(), LabelRef->HauteurDuTexte());
        const bool couverte =
            std::any_of(occupees.begin(), occupees.end(), [&](const QRect &r) { return r.intersects(texte); });
        if (!couverte || points <= 6.75)
            break;
    }
}

void TarotTirage::ApresTermine()
{
    ColoreLesBoutons();
    Rafraichit();
}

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
    cadre->resize(ShapeSel[1]->size());
    if (table_.tirage().ModeManuel) {
        ImageCarte *image = Image1[I(place)];
        image->resize(PictureSel[1]->size());
        image->ChargeCarte(table_.CarteDeLaPlace(place));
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
        for (int slot = 0; slot < table_.tirage().NombreDeCartes && slot < table_.NombreDeCases(); ++slot)
            cibles.push_back({slot, QRectF(ShapeSel[I(slot)]->geometry()), table_.CaseLibre(slot)});
        const std::optional<int> cible = CaseDuLacher(centre, cibles, QSizeF(g.tailleCadre));

        g.place = 0;
        unsetCursor();
        LabImage1[I(place)]->unsetCursor();
        Label1->hide();
        if (cible)
            lache = table_.LacheLaCarte(place, *cible);
        DisposePlace(place);
        if (lache && table_.Complet())
            ApresTermine();
        else
            Rafraichit();
    }
    lacheSurUneCase_ = lache;
    return lache;
}

void TarotTirage::ExecuteCommande(int bouton)
{
    if (bouton < 0 || bouton >= kNombreBoutons)
        return;
    // The caption fades into its oval while the command runs.
    Etiquette *legende = LabBout[I(bouton)];
    const QColor texte = legende->CouleurTexte();
    const QColor fond = legende->CouleurFond();
    legende->DefinitCouleurs(fond, texte);
    legende->repaint();

    switch (bouton) {
    case BoutonNouveau:
        table_.CommandeNouveauTirage();
        Dispose();
        ColoreLesBoutons();
        Rafraichit();
        RemetLaMarque();
        break;
    case BoutonManuel:
        table_.CommandeTirageManuel();
        Dispose();
        ColoreLesBoutons();
        Rafraichit();
        RemetLaMarque();
        break;
    case BoutonQuitter:
        table_.tirage().DepuisFichier = false;
        accept();
        return;
    default:
        if (!table_.Complet()) {
            dialogues().Message(MessageTirageIncomplet(bouton), Boutons::Ok, Icone::Aucune, TitreFenetrePrincipale());
        } else if (bouton == BoutonEnregistrer) {
            EnregistrerTirage(this);
            Rafraichit();
        } else if (bouton == BoutonImprimer) {
            Imprime();
        } else {
            Interprete(bouton);
        }
        break;
    }
    legende->DefinitCouleurs(texte, fond);
    legende->repaint();
}

void TarotTirage::RemetLaMarque()
{
    // The mark goes back to the deck only when the keyboard was there.
    const bool surLePaquet = focusWidget() == LabImage1[I(marque_)];
    MarqueLaPlace(PlaceSuivante(1, [this](int p) { return !table_.PlacePrise(p); }), surLePaquet);
}

void TarotTirage::Imprime()
{
    if (!ChoisitImprimante())
        return;
    Sablier sablier;
    ImprimeLeTirage(Imprimante(), table_.tirage(), tailleCaseTwips_);
}

void TarotTirage::Interprete(int bouton)
{
    // The hourglass while the interpretation window loads; it goes once that
    // window waits for the user.
    auto sablier = std::make_shared<std::unique_ptr<Sablier>>(std::make_unique<Sablier>());
    QTimer::singleShot(0, this, [sablier] { sablier->reset(); });
    table_.tirage().Theme = ThemeDuBouton(bouton).value_or(QString());
    if (const auto &ouvre = OuvreInterpretation())
        ouvre(this);
    sablier->reset();
}

void TarotTirage::ChangeCouleur(qint16 zone)
{
    if (zone != 1 && zone != 2)
        return;
    const ResultatEcriture r = ChangeLaCouleurDeFond(zone);
    const int indice = Etat().IndiceCouleur;
    const bool palette = indice >= 0 && indice < 16;
    if (zone == 1) {
        LabelRef->DefinitCouleurs(CouleurPalette(IndiceTexteIntitule(indice)), LabelRef->CouleurFond());
        if (palette)
            DefinitFond(CouleurPalette(indice));
    } else {
        DefinitAccent(palette ? CouleurPalette(indice) : kAccentConception, IndiceTexteLegende(indice));
        ColoreLesBoutons();
    }
    Rafraichit();
    if (!r)
        dialogues().Message(MessageEchecEcriture(FichierCouleurTirage(), r), Boutons::Ok, Icone::Exclamation);
}

void TarotTirage::keyPressEvent(QKeyEvent *evenement)
{
    // No Esc here: the window closes by its Quitter command.
    if (evenement->key() == Qt::Key_Escape) {
        evenement->accept();
        return;
    }
    if (!evenement->isAutoRepeat()) {
        // The command is that of the press (Alt held then), run on the key's
        // release, whichever of Alt and the letter is let go first.
        const Qt::KeyboardModifiers m = evenement->modifiers() & ~Qt::KeypadModifier;
        raccourciPresse_ = {};
        if (const auto commande = CommandeDuRaccourci(evenement->key(), m & Qt::AltModifier, m & ~Qt::AltModifier)) {
            raccourciPresse_ = {evenement->key(), *commande};
            evenement->accept();
            return;
        }
    }
    QDialog::keyPressEvent(evenement);
}

void TarotTirage::keyReleaseEvent(QKeyEvent *evenement)
{
    // Only a key pressed here: the release of a key whose press closed
    // another window (Alt+Q there) or ran a dialog (Alt+P) is not a command.
    if (!evenement->isAutoRepeat() && raccourciPresse_.touche != 0 && evenement->key() == raccourciPresse_.touche) {
        const int commande = raccourciPresse_.commande;
        raccourciPresse_ = {};
        evenement->accept();
        ExecuteCommande(commande);
        return;
    }
    QDialog::keyReleaseEvent(evenement);
}

void TarotTirage::changeEvent(QEvent *evenement)
{
    // A key held while another window takes over is forgotten.
    if (evenement->type() == QEvent::ActivationChange && !isActiveWindow())
        raccourciPresse_ = {};
    QDialog::changeEvent(evenement);
}

void TarotTirage::mousePressEvent(QMouseEvent *evenement)
{
    const QPointF p = evenement->position();
    Etat().ZoneCouleur =
        ZoneCouleurDuPoint(QPointF(EnTwips(static_cast<int>(p.x())), EnTwips(static_cast<int>(p.y()))));
    evenement->accept();
}

void TarotTirage::mouseDoubleClickEvent(QMouseEvent *evenement)
{
    mousePressEvent(evenement);
    ChangeCouleur(Etat().ZoneCouleur);
}

void TarotTirage::done(int resultat)
{
    table_.tirage().DepuisFichier = false;
    QDialog::done(resultat);
}
