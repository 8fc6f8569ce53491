// The course window: five tabs (presentation, method, the card lessons,
// exercises, corrections) on the cross spread or the astrological wheel.
//
// Control arrays are named with their index after an underscore:
// RichTextBox2_0..4, Frame1_0..4, LabTitr_0..4, Lab01_0..4, HScroll1_0..4,
// Lab22_0..4, BQuitter_0..4, MenFichier_0..3.
#pragma once

#include "modetexte.h"
#include "sortetirage.h"

#include <QColor>
#include <QMainWindow>

#include <array>

class BoiteRichTexte;
class FondDeFenetre;
class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QScrollBar;
class QTabWidget;

struct Session;

class TarotCours1 : public QMainWindow {
    Q_OBJECT
public:
    // Reads TirageCourant.NombreDeCartes and OngletCours and loads the tab
    // asked for; the window is left hidden. While open it reads the program
    // and work folders and ImageAgrandieOuverte (which the enlarged card
    // window keeps), and keeps OngletCours, PositionsCours and
    // CouleurCentrale up to date.
    explicit TarotCours1(Session &session, QWidget *parent = nullptr);
    ~TarotCours1() override;

    // Shows a tab's text at the position of its scroll bar (nothing while
    // the window is setting a position), in text mode `modeTexte` (Ecran on
    // screen; "print all" asks for the others).
    void ChargeOnglet(int onglet, ModeTexte modeTexte = ModeTexte::Ecran);
    // Places the foot strip and the text box of a tab.
    void DisposeOnglet(int onglet);
    // The background colour kept in CENTRFON.FIC.
    void CouleurDeFond();
    // MenFichier(0): the text shown.
    void Imprime();
    // MenFichier(1): every text of the tab.
    void ImprimeTout();

    SorteTirage Sorte() const { return sorte_; }
    QColor CouleurFond() const;

    QTabWidget *SSTab1 = nullptr;
    std::array<BoiteRichTexte *, 5> RichTextBox2{};
    std::array<QGroupBox *, 5> Frame1{};
    std::array<QLabel *, 5> LabTitr{};
    std::array<QLabel *, 5> Lab01{};
    std::array<QScrollBar *, 5> HScroll1{};
    std::array<QLabel *, 5> Lab22{};
    std::array<QPushButton *, 5> BQuitter{};
    QMenu *MenuFichier = nullptr;
    std::array<QAction *, 4> MenFichier{};
    QAction *MenCry = nullptr;

protected:
    void resizeEvent(QResizeEvent *evenement) override;
    void showEvent(QShowEvent *evenement) override;
    bool event(QEvent *evenement) override;
    void closeEvent(QCloseEvent *evenement) override;

private:
    void ConstruitOnglet(int onglet);
    void CreeMenus();
    void Ouvre();
    void ClicOnglet(int onglet);
    // Moves a scroll bar without loading anything.
    void PlacePosition(int onglet, int position);
    // The enlarged card window shows card `carte`.
    void MontreImageAgrandie(int carte);
    void Redimensionne();
    void FermeImageAgrandie();
    void AmeneAgrandieDevant();

    Session &session_;
    FondDeFenetre *fond_ = nullptr;
    SorteTirage sorte_ = SorteTirage::Croix;
    bool placement_ = false;
    bool dejaMontree_ = false;
    bool agrandieAAmener_ = false;  // until the first activation
};

// The main window's hook: a new course window, not yet shown. It goes with
// `parent` but stays a window of its own.
QWidget *NouveauTarotCours1(Session &session, QWidget *parent);
