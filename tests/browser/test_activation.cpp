// Coming back to the main window shows the next card, but only when the user
// comes back to it from another window of the program.
#include "navigateur.h"

TEST_F(Navigateur, Activation_DepuisUneAutreFenetreDuProgramme_CarteSuivante)
{
    Demarre(0);
    ATTEND(fenetre_->isActiveWindow());
    ASSERT_EQ(CarteAffichee(), 2);

    QWidget autre;
    autre.setObjectName(QStringLiteral("AutreFenetre"));
    autre.show();
    autre.activateWindow();
    ATTEND(autre.isActiveWindow());
    EXPECT_EQ(CarteAffichee(), 2);
    fenetre_->activateWindow();
    ATTEND(fenetre_->isActiveWindow());
    EXPECT_EQ(CarteAffichee(), 3);
}

// The course window prints: its print dialog closes and the window manager
// hands the focus to the main window. The user never came back to it.
TEST_F(Navigateur, Activation_RendueParLeDialogueDUneAutreFenetre_LaCarteReste)
{
    Demarre(0);
    ATTEND(fenetre_->isActiveWindow());
    ASSERT_EQ(CarteAffichee(), 2);
    QWidget cours;
    cours.show();
    cours.activateWindow();
    ATTEND(cours.isActiveWindow());

    QMessageBox boite(&cours);
    boite.show();
    fenetre_->Activation->FenetreActiveChangee(boite.windowHandle());
    boite.hide();
    fenetre_->Activation->FenetreActiveChangee(fenetre_->windowHandle());
    EXPECT_EQ(CarteAffichee(), 2);

    // Then the user clicks from the course window to the main window.
    fenetre_->Activation->FenetreActiveChangee(cours.windowHandle());
    fenetre_->Activation->FenetreActiveChangee(fenetre_->windowHandle());
    EXPECT_EQ(CarteAffichee(), 3);
}

TEST_F(Navigateur, Activation_RetourDUneAutreApplication_LaCarteReste)
{
    Demarre(0);
    ATTEND(fenetre_->isActiveWindow());
    FrmBMP &agrandie = FrmBMP::Fenetre(session_.ImageAgrandieOuverte);
    agrandie.AfficheImageAgrandie(Image(3));
    agrandie.activateWindow();
    ATTEND(agrandie.isActiveWindow());
    ASSERT_EQ(CarteAffichee(), 2);

    // Another application takes the focus while the enlarged window has it;
    // then the user clicks the main window.
    fenetre_->Activation->FenetreActiveChangee(nullptr);
    fenetre_->activateWindow();
    ATTEND(fenetre_->isActiveWindow());
    EXPECT_EQ(CarteAffichee(), 2);

    // The same from the main window itself.
    fenetre_->Activation->FenetreActiveChangee(nullptr);
    fenetre_->Activation->FenetreActiveChangee(fenetre_->windowHandle());
    EXPECT_EQ(CarteAffichee(), 2);

    // Back in the program, a click from the enlarged window counts again.
    agrandie.activateWindow();
    ATTEND(agrandie.isActiveWindow());
    fenetre_->activateWindow();
    ATTEND(fenetre_->isActiveWindow());
    EXPECT_EQ(CarteAffichee(), 3);
}

TEST_F(Navigateur, Activation_FenetreModaleFermee_CarteSuivante)
{
    int nombre = 0;
    annexes_.Tirage = [this, &nombre](QWidget *parent) {
        nombre = CartesDuTirage(session_.TirageCourant.NombreDeCartes);
        QDialog tirage(parent);
        tirage.setObjectName(QStringLiteral("TarotTirage"));
        QTimer::singleShot(0, &tirage, &QDialog::accept);
        tirage.exec();
    };
    Demarre(0);
    ATTEND(fenetre_->isActiveWindow());
    QAction *croix = fenetre_->Action(TarotCentrale1::Commande::CroixNouveau);
    QAction *roue = fenetre_->Action(TarotCentrale1::Commande::AstroNouveau);
    ASSERT_TRUE(croix->isEnabled());
    ASSERT_TRUE(roue->isEnabled());

    croix->trigger();
    EXPECT_EQ(nombre, 4);
    ATTEND(CarteAffichee() == 3);
    roue->trigger();
    EXPECT_EQ(nombre, 12);
    ATTEND(CarteAffichee() == 4);
    EXPECT_EQ(CarteAffichee(), 4);
}
