// The spread window: the deck face down on the left, the slots of the cross
// or of the wheel in the middle, the command buttons on the right.
#pragma once

#include "fenetrestirage.h"
#include "tabletirage.h"

#include <QColor>
#include <QDialog>
#include <QElapsedTimer>
#include <QPoint>
#include <QSize>

#include <array>
#include <vector>

class Etiquette;
class Forme;
class ImageCarte;

// Control arrays are named with their index: "Shape1(7)", "LabZonBout(3)".
class TarotTirage : public QDialog {
    Q_OBJECT
public:
    // Loads the window for the session's TirageCourant.NombreDeCartes: new
    // shuffle, all places face down, all slots empty, the colours of
    // TAROTFON.FIC. Everything it reads and changes is in `contexte`.
    explicit TarotTirage(const ContexteTirage &contexte, QWidget *parent = nullptr);
    ~TarotTirage() override;

    TableDeTirage &Table() { return table_; }

    // Places 1..22 (index 0 unused).
    std::array<Forme *, 23> Shape1{};
    std::array<ImageCarte *, 23> Image1{};
    std::array<Etiquette *, 23> LabImage1{};
    // Slots 0..S-1.
    std::vector<ImageCarte *> PictureSel;
    std::vector<Forme *> ShapeSel;
    std::vector<Etiquette *> LabelSel;
    Etiquette *Label1 = nullptr;  // Label1(0)
    Etiquette *LabelRef = nullptr;
    Forme *ShapeRef = nullptr;
    std::array<Forme *, 9> ShapeBout{};
    std::array<Etiquette *, 9> LabZonBout{};
    std::array<Etiquette *, 9> LabBout{};

    QColor CouleurFond() const { return fond_; }
    QColor CouleurAccent() const;

    void PositionneToutesLesCartes();
    void PositionneLesBoutons();
    void ColoreLesBoutons();
    // Runs the command of button 0..8, as a click or its shortcut does.
    void ExecuteCommande(int bouton);

    // A click, a press, a move and a release on a table place (positions in
    // pixels within its click zone).
    void ChoisitLaCarte(int place);
    bool PrendLaCarte(int place, QPoint point);
    void DeplaceLaCarte(QPoint point);
    bool LacheLaCarte(QPoint point);

    // The double-click on the background: the colour of record 1 or 2.
    void ChangeCouleur(qint16 zone);

protected:
    void showEvent(QShowEvent *evenement) override;
    void resizeEvent(QResizeEvent *evenement) override;
    void keyPressEvent(QKeyEvent *evenement) override;
    void keyReleaseEvent(QKeyEvent *evenement) override;
    void changeEvent(QEvent *evenement) override;
    void mousePressEvent(QMouseEvent *evenement) override;
    void mouseDoubleClickEvent(QMouseEvent *evenement) override;

public:
    void done(int resultat) override;

private:
    void CreePlaces();
    void CreeCases();
    void CreeBoutons();
    void AppliqueCouleursDuFichier();
    void DefinitFond(const QColor &couleur);
    void DefinitAccent(const QColor &couleur, int indiceTexte);
    void PremierAffichage();
    // Where everything goes for the window's present size.
    void Dispose();
    void DisposePlace(int place);
    // Shows what the table holds.
    void Rafraichit();
    void RafraichitPlace(int place);
    void RafraichitCase(int slot);
    void ApresTermine();
    void AjusteIntitule();
    // The keyboard mark on the deck: the place that has the focus.
    void MarqueLaPlace(int place, bool prendLeFocus = true);
    void RemetLaMarque();
    bool ToucheSurLePaquet(int place, int touche);
    // A card asked for when the spread is complete.
    void SignaleTirageComplet();
    void Imprime();
    void Interprete(int bouton);
    double Largeur() const;  // inner size, in twips
    double Hauteur() const;

    const ContexteTirage contexte_;
    Session &session_;
    TableDeTirage table_;
    QColor fond_{0x00, 0x00, 0x40};
    bool premierAffichageFait_ = false;
    QSize tailleCase_;  // a slot's picture box, in pixels
    QSizeF tailleCaseTwips_;

    struct Glisse {
        int place = 0;         // 0: no drag
        QPoint prise;          // the grab point within the click zone
        QPoint coin;           // the click zone's top-left corner at the press
        QPoint decalageImage;  // the picture's offset from that corner
        QSize tailleCadre;     // the frame at the press
        QElapsedTimer changementCurseur;
        bool curseurGlisser = false;
    } glisse_;
    bool dansDeplacement_ = false;
    bool lacheSurUneCase_ = false;
    bool clicPermis_ = false;
    int marque_ = 1;
    // The shortcut pressed in this window, until its key is released.
    struct {
        int touche = 0;
        int commande = 0;
    } raccourciPresse_;
};
