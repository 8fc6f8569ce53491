// The main window: browses the 22 cards and opens every other window.
#pragma once

#include <QMainWindow>

#include "fenetresannexes.h"
#include "modetexte.h"
#include "sortetirage.h"

#include <map>

class BoiteRichTexte;
class QAction;
class QLabel;
class QMenu;
class QScrollBar;
class SuiviActivation;
struct Session;

class TarotCentrale1 : public QMainWindow {
    Q_OBJECT
public:
    // Runs the start-up on `session` and keeps it: the folders, the start
    // card, the colours and the screen class it reads; ClasseEcran,
    // CouleurCentrale, TirageCourant.NombreDeCartes and OngletCours it sets
    // for the windows it opens through `annexes`.
    TarotCentrale1(Session &session, FenetresAnnexes annexes, QWidget *parent = nullptr);
    ~TarotCentrale1() override;

    // The load: the start-up sequence and the window's last preparations.
    // False when the program must end now (nothing was shown).
    bool Charge();
    // The window's last preparations, once the start-up sequence has run.
    void FinitChargement();
    // The caption before the load: the start-up sequence's title.
    static QString TitreConception();

    // Shows one card: picture, title, name and lesson. A number outside
    // 1..22 becomes 1, in the caller's variable too. Printing the small
    // course asks for its introduction and for the lessons as printed.
    void SymboliqueCarte(qint16 &CarteDemarre, ModeTexte mode = ModeTexte::Ecran);
    // Shows the card after the one shown (1 after 22).
    void CarteSuivante();
    void MiseEnPage();
    // The background's colour step, saved in CENTRFON.FIC.
    void ChangeCouleurCentrale();
    void OuvreManuel();
    void MontreAPropos();
    // A new course window in place of the one open, if any.
    void OuvreCours();
    // Brings the window up on card `carte`'s lesson, for another window that
    // sends the user there. The card stays when the user comes back from that
    // window soon after (the window would otherwise move on to the next).
    void MontreLecon(qint16 carte);

    // The menu entries that do something.
    enum class Commande {
        Ouvrir,
        Imprimer,
        ImprimerTout,
        Quitter,
        CroixNouveau,
        CroixMethode,
        CroixInterpretations,
        CroixExercices,
        AstroNouveau,
        AstroMethode,
        AstroInterpretations,
        AstroExercices,
        Manuel,
        APropos,
        SeanceEntrainement,
        ProgresEntrainement,
        Journal,
        LameDuJour,
    };
    QAction *Action(Commande c) const;

    QScrollBar *HScroll1;
    BoiteRichTexte *TxtCentrale;
    QLabel *LabTitreTexteCarte;
    QLabel *ImgCentrale;
    QLabel *LabNomCarte;
    QMenu *MenuFichier;
    QMenu *MenuCroix;
    QMenu *MenuAstro;
    QMenu *MenuPetitCours;
    QMenu *MenuEntrainement;
    QMenu *MenuJournal;
    QMenu *MenuAide;
    QList<QAction *> MenuLecon;  // 0 to 21: cards 1 to 22
    SuiviActivation *Activation;

Q_SIGNALS:
    // The window was closed: the program ends.
    void Fermee();

protected:
    void showEvent(QShowEvent *evenement) override;
    void closeEvent(QCloseEvent *evenement) override;
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    void CreeMenus();
    void ConstruitMenuLecons();
    void DevientActive();
    void Prepare();
    void AppliqueCouleur(int indice);
    void NouveauTirage(SorteTirage sorte);
    void Cours(SorteTirage sorte, qint16 onglet);
    // After a modal window of the program, the main window takes the focus
    // back even where no window manager hands it over.
    void Reprend();

    Session &session_;
    const FenetresAnnexes annexes_;
    std::map<Commande, QAction *> actions_;
    bool occupe_ = false;
    bool prepare_ = false;
    bool sansLecon_ = false;  // SymboliqueCarte leaves the lesson text as it is
};
