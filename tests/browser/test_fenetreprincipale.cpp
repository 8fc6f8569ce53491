// The main window driven as a user would: browsing the cards, the
// background colour, the menus and their commands, the layout.
#include "navigateur.h"
#include "regles.h"

// Double-clicking the text or the picture jumps to card 1. The bar first moves back to card 22 so
// that the click on the picture starts from a card other than 1; otherwise it could not be seen to
// do anything.
TEST_F(Navigateur, DoubleClicSurTexteOuImage_Carte22PuisCarte1)
{
    Demarre(20);  // start card 21: card 22 shown
    ASSERT_EQ(CarteAffichee(), 22);
    // The double-click is sent to the viewport because a QTextEdit receives its mouse events
    // through its viewport widget, not through the editor itself.
    QTest::mouseDClick(fenetre_->TxtCentrale->viewport(), Qt::LeftButton);
    EXPECT_EQ(CarteAffichee(), 1);
    fenetre_->HScroll1->setValue(22);
    QTest::mouseDClick(fenetre_->ImgCentrale, Qt::LeftButton);
    EXPECT_EQ(CarteAffichee(), 1);
    EXPECT_EQ(fenetre_->LabNomCarte->text(), QStringLiteral("I - Le Bateleur"));
    // script_ collects the messages the window would show, so an empty list means neither jump
    // raised one.
    EXPECT_TRUE(script_->messages.empty());
}

// The keys in the table below are played in order, and each one acts from the card the previous
// key left. The run starts from card 5.
TEST_F(Navigateur, BarreDesCartes_AuClavier)
{
    Demarre(0);
    fenetre_->HScroll1->setValue(5);
    ASSERT_EQ(CarteAffichee(), 5);
    // Without tab focus a keyboard user could not reach the bar to press these keys at all.
    EXPECT_TRUE(fenetre_->HScroll1->focusPolicy() & Qt::TabFocus);
    // The expected cards show a range of 1..22 and a page step of 1. QAbstractSlider maps PageUp
    // to adding a page step, so from card 1 it lands on 2, and PageDown brings it back to 1.
    const struct {
        Qt::Key touche;
        int carte;
    } cas[] = {{Qt::Key_Right, 6}, {Qt::Key_Left, 5},   {Qt::Key_End, 22},
               {Qt::Key_Home, 1},  {Qt::Key_PageUp, 2}, {Qt::Key_PageDown, 1}};
    for (const auto &c : cas) {
        QTest::keyClick(fenetre_->HScroll1, c.touche);
        EXPECT_EQ(CarteAffichee(), c.carte) << c.touche;
        // The name label is checked on every step, so it must follow keyboard moves as well as
        // setValue.
        EXPECT_EQ(fenetre_->LabNomCarte->text(), LibelleLame(static_cast<qint16>(c.carte))) << c.touche;
    }
}

// Choosing the lesson of the card already shown must not display it again. The temporary file is
// deleted first, so if it is missing afterwards, nothing was rewritten.
TEST_F(Navigateur, PetitCours_EntreeDeLaCarteMontreeNeFaitRien)
{
    Demarre(4);  // card 6 shown
    ASSERT_EQ(CarteAffichee(), 6);
    ASSERT_TRUE(QFile::remove(Temporaire()));
    // MenuLecon is zero-based: entry 5 is card 6 and entry 21 is card 22.
    fenetre_->MenuLecon[5]->trigger();
    EXPECT_FALSE(QFile::exists(Temporaire()));  // nothing was displayed again
    EXPECT_EQ(CarteAffichee(), 6);

    fenetre_->MenuLecon[21]->trigger();
    EXPECT_EQ(CarteAffichee(), 22);
    EXPECT_EQ(fenetre_->LabNomCarte->text(), QStringLiteral("Le Mat"));
    // The title carries the number "22" even though the name label shows no numeral for this card.
    EXPECT_EQ(fenetre_->LabTitreTexteCarte->text(), QStringLiteral("Symbolique de la Lame : 22 Le Mat"));
}

// Sixteen double-clicks on bare background step the colour through 1..15 and then wrap to 0. The
// last value is also what CENTRFON.FIC holds.
TEST_F(Navigateur, SeizeDoubleClicsSurLeFond_RetourAZeroDansCentrfon)
{
    Demarre();
    // The corner is first checked to have no child widget, so the clicks land on the background
    // itself.
    const QPoint coin(2, 2);
    ASSERT_EQ(Fond()->childAt(coin), nullptr);
    for (int i = 1; i <= 16; ++i) {
        QTest::mouseDClick(Fond(), Qt::LeftButton, {}, coin);
        // i % 16 yields 0 at i = 16, which is the wrap. ASSERT stops the loop at the first wrong
        // step, since every later step would fail with it.
        ASSERT_EQ(session_.CouleurCentrale, i % 16);
        EXPECT_EQ(Fond()->palette().color(QPalette::Window), CouleurPalette(i % 16)) << i;
    }
    QFile f(session_.DossierDocuments + QStringLiteral("CENTRFON.FIC"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file holds a 16-byte record: " 0" followed by 14 spaces.
    EXPECT_EQ(f.readAll(), QByteArray(" 0") + QByteArray(14, ' '));
    // A double-click on the labels is theirs, not the background's.
    QTest::mouseDClick(fenetre_->LabNomCarte, Qt::LeftButton);
    QTest::mouseDClick(fenetre_->LabTitreTexteCarte, Qt::LeftButton);
    // The label double-clicks must leave the colour at 0, just as the last background click set
    // it.
    EXPECT_EQ(session_.CouleurCentrale, 0);
}

// Card 5's picture is removed, and card 4's is rewritten at 60x120 instead of the 50x100 used
// elsewhere. This way a kept picture can be told apart by its size.
TEST_F(Navigateur, ImageAbsente_LaPrecedenteResteLesTextesChangent)
{
    QFile::remove(Image(5));
    EcritImage(4, QSize(60, 120));
    Demarre(2);  // card 4 shown
    // cacheKey identifies the pixmap. An unchanged key proves the label kept the very same pixmap
    // rather than loading another.
    const qint64 cle = fenetre_->ImgCentrale->pixmap().cacheKey();
    fenetre_->HScroll1->setValue(5);
    EXPECT_EQ(CarteAffichee(), 5);
    EXPECT_EQ(fenetre_->LabNomCarte->text(), QStringLiteral("V - Le Pape"));
    // Tag still holds card 4's path: the stored path follows the picture shown, not the card
    // number.
    EXPECT_EQ(Tag(fenetre_->ImgCentrale), Image(4));
    EXPECT_EQ(fenetre_->ImgCentrale->pixmap().cacheKey(), cle);
    EXPECT_EQ(fenetre_->ImgCentrale->size(), QSize(60, 120));

    // A picture file that is not a picture counts as missing.
    QFile abime(Image(6));
    ASSERT_TRUE(abime.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The bytes are not an image, so loading fails as for a missing file and card 4's picture
    // stays while card 6 is selected.
    abime.write("pas une image");
    abime.close();
    fenetre_->HScroll1->setValue(6);
    EXPECT_EQ(Tag(fenetre_->ImgCentrale), Image(4));
    EXPECT_EQ(CarteAffichee(), 6);
}

// Writing the lesson fails here, so the move is refused with one message. The card number and text
// stay as they were, yet the name label already shows card 9. Once the folder is restored, the
// next move must work normally.
TEST_F(Navigateur, DossierDeTravailInutilisable_MessageEtFenetreUtilisable)
{
    Demarre(0);  // card 2
    const QString travail = session_.DossierTravail;
    QFile fichier(dossier_.path() + QStringLiteral("/fichier"));
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.close();
    session_.DossierTravail = fichier.fileName() + QLatin1Char('/');  // a folder inside a file: never writable

    // The text is captured before the move, to show afterwards that the failed move left it
    // untouched.
    const QString texte = fenetre_->TxtCentrale->toPlainText();
    fenetre_->HScroll1->setValue(9);
    EXPECT_EQ(script_->TextesMessages(), QStringList{QStringLiteral("Fermer le fichier Temp.Rtf et recommencer")});
    EXPECT_EQ(CarteAffichee(), 2);
    EXPECT_EQ(fenetre_->TxtCentrale->toPlainText(), texte);
    EXPECT_EQ(fenetre_->LabNomCarte->text(), QStringLiteral("VIIII - L'Hermite"));
    // The error path must not leave a busy cursor behind.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    session_.DossierTravail = travail;
    fenetre_->HScroll1->setValue(10);
    EXPECT_EQ(CarteAffichee(), 10);
    // There is still only one message: the successful move to card 10 adds none.
    EXPECT_EQ(script_->messages.size(), 1u);
}

TEST_F(Navigateur, FichierDesLeconsAbsent_SonMessageEtUnTexteVide)
{
    QFile::remove(programme_ + QStringLiteral("TarLecon.RTF"));
    // With TarLecon.RTF gone, start-up must still reach card 2 and report the file by name.
    Demarre(0);
    // Once: start-up reads one lesson, that of the card shown.
    ASSERT_EQ(script_->messages.size(), 1u);
    EXPECT_TRUE(script_->messages.back().texte.contains(QStringLiteral("TarLecon.RTF")));
    EXPECT_EQ(CarteAffichee(), 2);
    // trimmed() lets whitespace alone count as an empty text.
    EXPECT_TRUE(fenetre_->TxtCentrale->toPlainText().trimmed().isEmpty());
}

// The table below records, for each action, its label, shortcut and whether it is enabled. Entries
// marked false exist in the menus but cannot be triggered yet.
TEST_F(Navigateur, Menus_LibellesRaccourcisEtEntreesAVenir)
{
    Demarre(0);
    struct Cas {
        const char *nom;
        const char *libelle;
        QKeySequence touche;
        bool actif;
    };
    const Cas cas[] = {
        {"MenuOuvrir", "&Ouvrir...", QKeySequence(Qt::Key_F2), false},
        {"MenuImprimer", "&Imprimer le Petit Cours : La Papesse", {}, false},
        {"MenuImprimerTout", "Imprimer le texte de &tout le Petit Cours", {}, false},
        {"MenuQuitter", "&Quitter", QKeySequence(Qt::CTRL | Qt::Key_Q), true},
        {"MenuCroixNouveau", "&Nouveau Tirage (Interprétation)", QKeySequence(Qt::Key_F4), false},
        {"MenuCroixMethode", "La &Méthode...", QKeySequence(Qt::CTRL | Qt::Key_F4), false},
        {"MenuCroixInterpretations", "Les &Interprétations...", {}, false},
        {"MenuCroixExercices", "Les &Exercices...", {}, false},
        {"MenuAstroNouveau", "&Nouveau Tirage (Interprétation)", QKeySequence(Qt::Key_F12), false},
        {"MenuAstroMethode", "La &Méthode...", QKeySequence(Qt::CTRL | Qt::Key_F12), false},
        {"MenuAstroInterpretations", "Les &Interprétations...", {}, false},
        {"MenuAstroExercices", "Les &Exercices...", {}, false},
        {"MenuManuel", "&Manuel d'utilisation pdf", {}, true},
        {"MenuAPropos", "&A propos de", QKeySequence(Qt::CTRL | Qt::Key_F11), true},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        // Actions are looked up by object name. A renamed action stops that case at ASSERT_NE, and
        // SCOPED_TRACE names it in the failure.
        auto *a = fenetre_->findChild<QAction *>(QLatin1String(c.nom));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), QString::fromUtf8(c.libelle));
        EXPECT_EQ(a->shortcut(), c.touche);
        EXPECT_EQ(a->isEnabled(), c.actif);
    }
    QStringList titres;
    // The titles are collected in menu-bar order, so the comparison also checks the order of the
    // menus.
    for (QMenu *m : {fenetre_->MenuFichier, fenetre_->MenuCroix, fenetre_->MenuAstro, fenetre_->MenuPetitCours,
                     fenetre_->MenuAide})
        titres << m->title();
    EXPECT_EQ(titres, (QStringList{QStringLiteral("&Fichier"), QStringLiteral("Tirage en &Croix"),
                                   QStringLiteral("Tarot &Astrologique"), QStringLiteral("&Petit cours"),
                                   QStringLiteral("&?")}));
    fenetre_->HScroll1->setValue(13);
    // The print label names the card shown: at start it is card 2, and after setValue(13) it names
    // card 13.
    EXPECT_EQ(fenetre_->Action(TarotCentrale1::Commande::Imprimer)->text(),
              QStringLiteral("&Imprimer le Petit Cours : L'Arcane sans Nom"));
}

TEST_F(Navigateur, MiseEnPage_ALaTailleDeLaFenetre)
{
    Demarre(0);
    // The window leaves the maximised state first so that resize sets its size.
    fenetre_->setWindowState(Qt::WindowNoState);
    fenetre_->resize(900, 640);
    // ATTEND waits because the new geometry reaches the background through events, not at once.
    ATTEND(Fond()->width() == 900);
    const QRect image = fenetre_->ImgCentrale->geometry();
    // The margins are computed in twips. One unit is EnTwips(900)/40 rounded to a whole number.
    // The picture's right margin is 1.5 units, and the text's bottom margin (checked further down)
    // is 1 unit. Both are converted back with EnPixels, with 1 px allowed for rounding.
    EXPECT_NEAR(image.right() + 1, Fond()->width() - EnPixels(1.5 * std::nearbyint(EnTwips(900) / 40)), 1);
    EXPECT_NEAR(image.top(), (Fond()->height() - image.height()) / 2, 1);
    // The name label sits directly above the picture and the bar directly below it at the same
    // width. The title sits above the text box, which stays left of the picture.
    EXPECT_EQ(fenetre_->LabNomCarte->geometry().bottom() + 1, image.top());
    EXPECT_EQ(fenetre_->LabNomCarte->x(), image.x());
    EXPECT_EQ(fenetre_->HScroll1->y(), image.bottom() + 1);
    EXPECT_EQ(fenetre_->HScroll1->width(), image.width());
    const QRect texte = fenetre_->TxtCentrale->geometry();
    EXPECT_EQ(fenetre_->LabTitreTexteCarte->geometry().bottom() + 1, texte.top());
    EXPECT_EQ(fenetre_->LabTitreTexteCarte->x(), texte.x());
    EXPECT_LT(texte.right(), image.left());
    EXPECT_NEAR(texte.bottom() + 1, Fond()->height() - EnPixels(std::nearbyint(EnTwips(900) / 40)), 1);

    // Too low for the text box: it keeps its height, the rest still moves.
    const QSize avant = fenetre_->TxtCentrale->size();
    // Subtracting the background's height from the window's leaves the height of the menus and
    // frame. Adding 40 makes the background exactly 40 px high.
    fenetre_->resize(700, fenetre_->height() - Fond()->height() + 40);
    ATTEND(Fond()->height() == 40);
    // The text box cannot fit in 40 px, so it keeps its old height, while its width still follows
    // the new 700 px width.
    EXPECT_EQ(fenetre_->TxtCentrale->height(), avant.height());
    EXPECT_NE(fenetre_->TxtCentrale->width(), avant.width());
    // The picture stays centred vertically even when taller than the area. A 100 px picture would
    // get y = (40 - 100) / 2 = -30.
    EXPECT_EQ(fenetre_->ImgCentrale->y(), (40 - fenetre_->ImgCentrale->height()) / 2);
}

TEST_F(Navigateur, Cours_RemplaceLaFenetreOuverte)
{
    int creees = 0;
    // The course factory is replaced by a stub that counts calls and records the tab and card
    // count the session held when each window was made. The stub's widget has no parent.
    annexes_.Cours = [this, &creees](QWidget *) {
        ++creees;
        auto *cours = new QWidget;
        cours->setObjectName(QStringLiteral("TarotCours1"));
        cours->setProperty("onglet", session_.OngletCours);
        cours->setProperty("cartes", CartesDuTirage(session_.TirageCourant.NombreDeCartes));
        return cours;
    };
    Demarre(0);
    // The course window has no parent, so it is searched for among the top-level widgets by object
    // name.
    auto ouverts = [] {
        QList<QWidget *> r;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("TarotCours1"))
                r << w;
        return r;
    };
    fenetre_->Action(TarotCentrale1::Commande::CroixMethode)->trigger();
    fenetre_->Action(TarotCentrale1::Commande::AstroExercices)->trigger();
    EXPECT_EQ(creees, 2);
    const auto cours = ouverts();
    // Two windows were made but only one remains, so opening the second course removed the first.
    ASSERT_EQ(cours.size(), 1);
    // Tab 3 and 12 cards come from the last command, AstroExercices.
    EXPECT_EQ(cours[0]->property("onglet").toInt(), 3);
    EXPECT_EQ(cours[0]->property("cartes").toInt(), 12);
    EXPECT_TRUE(cours[0]->isVisible());
    // The surviving window has no parent, so the test deletes it itself.
    delete cours[0];
}

TEST_F(Navigateur, Manuel_MessageQuandAucunLecteurPdf)
{
    Demarre(0);
    struct Cas {
        int reponse;
        const char *lecteur;
        bool message;
    };
    // reponse is the value the fake platform returns when asked to open the manual, and lecteur
    // fills CheminAcrobat. Responses 2 and 31 give the message with any reader. Response 8 gives
    // it only when the path is empty. Response 42 gives none, even with an empty path.
    const Cas cas[] = {{2, "/usr/bin/xdg-open", true},
                       {31, "/usr/bin/xdg-open", true},
                       {8, "", true},
                       {8, "/usr/bin/xdg-open", false},
                       {42, "", false}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.reponse);
        script_->messages.clear();
        plateforme_->documents.clear();
        plateforme_->reponseDocument = c.reponse;
        session_.CheminAcrobat = QString::fromLatin1(c.lecteur);
        fenetre_->Action(TarotCentrale1::Commande::Manuel)->trigger();
        ASSERT_EQ(plateforme_->documents.size(), 1);
        // The manual is opened by file name together with the program folder as the second element
        // of the pair.
        EXPECT_EQ(plateforme_->documents[0].first, QStringLiteral("ManuelTarots.pdf"));
        EXPECT_EQ(plateforme_->documents[0].second, programme_);
        // ASSERT keeps messages[0] from being read when no message is expected.
        ASSERT_EQ(script_->messages.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(script_->messages[0].texte, MessageLecteurPdfAbsent());
        }
    }
}

TEST_F(Navigateur, Manuel_OuvreurSansLecteurPdfDonneLeMessage)
{
    // The desktop's opener starts, then says by its exit status that no
    // program can show a PDF.
    Demarre(0);
    session_.CheminAcrobat = QStringLiteral("/usr/bin/xdg-open");
    // Here the message must come from the opener's exit status 3 alone. The platform response is
    // left as the fixture set it.
    plateforme_->statutOuvreur = 3;
    // Messages from start-up are cleared so that only this command's message is counted.
    script_->messages.clear();
    fenetre_->Action(TarotCentrale1::Commande::Manuel)->trigger();
    ASSERT_EQ(script_->messages.size(), 1u);
    EXPECT_EQ(script_->messages[0].texte, MessageLecteurPdfAbsent());
}

TEST_F(Navigateur, Quitter_EtFermeture_FinDuProgramme)
{
    Demarre(0);
    // The spy counts Fermee emissions: one for the menu command and one for the window's close.
    QSignalSpy fin(fenetre_.get(), &TarotCentrale1::Fermee);
    fenetre_->Action(TarotCentrale1::Commande::Quitter)->trigger();
    EXPECT_EQ(fin.count(), 1);
    EXPECT_FALSE(fenetre_->isVisible());
    // The window's own close button does the same.
    fenetre_->show();
    fenetre_->close();
    EXPECT_EQ(fin.count(), 2);
}

TEST_F(Navigateur, APropos_NonModalFermeParEchap)
{
    Demarre(0);
    fenetre_->Action(TarotCentrale1::Commande::APropos)->trigger();
    // findChild finds the About window among the main window's children.
    FrmAPropos *apropos = fenetre_->findChild<FrmAPropos *>();
    ASSERT_NE(apropos, nullptr);
    ATTEND(apropos->isVisible());
    EXPECT_FALSE(apropos->isModal());
    EXPECT_EQ(apropos->findChild<QLabel *>(QStringLiteral("lblProductName"))->text(), QStringLiteral("Vez Irirad"));
    EXPECT_EQ(apropos->findChild<QLabel *>(QStringLiteral("lblVersion"))->text(), QStringLiteral("Version 2.5.1"));
    EXPECT_EQ(apropos->findChild<QLabel *>(QStringLiteral("lblCompany"))->text(), QStringLiteral("Solvane"));
    // The About picture must load; a null pixmap means the file was not found or could not be
    // read.
    EXPECT_FALSE(apropos->findChild<QLabel *>(QStringLiteral("ImageAPropos"))->pixmap().isNull());

    // The main window is still there to use.
    fenetre_->HScroll1->setValue(12);
    EXPECT_EQ(CarteAffichee(), 12);

    // Escape may delete the About window, so a QPointer guards it. The wait accepts it either
    // deleted or merely hidden.
    QPointer<FrmAPropos> garde(apropos);
    apropos->activateWindow();
    // The key must go to the About window, so the test waits for it to become active before
    // pressing Escape.
    ATTEND(apropos->isActiveWindow());
    QTest::keyClick(apropos, Qt::Key_Escape);
    ATTEND(garde.isNull() || !garde->isVisible());
}

TEST_F(Navigateur, DialoguesStandard_EnFrancais)
{
    QMessageBox boite;
    boite.setStandardButtons(QMessageBox::Ok | QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // Mnemonic markers are removed so that only the French wording is compared, wherever the '&'
    // falls.
    auto texte = [&](QMessageBox::StandardButton b) { return boite.button(b)->text().remove(QLatin1Char('&')); };
    EXPECT_EQ(texte(QMessageBox::Ok), QStringLiteral("OK"));
    EXPECT_EQ(texte(QMessageBox::Yes), QStringLiteral("Oui"));
    EXPECT_EQ(texte(QMessageBox::No), QStringLiteral("Non"));
    EXPECT_EQ(texte(QMessageBox::Cancel), QStringLiteral("Annuler"));
}

TEST_F(Navigateur, ModeTexte2_IntroductionDuPetitCours)
{
    Demarre(0);
    qint16 carte = 1;
    // ModeTexte::Introduction shows the course introduction instead of a lesson, while the name
    // label still follows the card passed in.
    fenetre_->SymboliqueCarte(carte, ModeTexte::Introduction);
    EXPECT_TRUE(fenetre_->TxtCentrale->toPlainText().contains(QStringLiteral("Introduction du petit cours")));
    EXPECT_EQ(fenetre_->LabNomCarte->text(), QStringLiteral("I - Le Bateleur"));

    // Asked for a card that does not exist, the window shows card 1 and says
    // so to the caller.
    carte = 0;
    // carte is taken by reference: 0 is not a card, so it is replaced by 1 and the caller sees the
    // new value.
    fenetre_->SymboliqueCarte(carte);
    EXPECT_EQ(carte, 1);
    EXPECT_EQ(CarteAffichee(), 1);
    // The test lesson file names each lesson with a two-digit card number, hence "01".
    EXPECT_TRUE(fenetre_->TxtCentrale->toPlainText().contains(QStringLiteral("Lecon de la carte 01")));
}

TEST_F(Navigateur, CentreFeuille_AuMilieuDeLEcranOuMessage)
{
    QWidget feuille;
    feuille.resize(300, 200);
    CentreFeuille(&feuille);
    const QRect ecran = QGuiApplication::primaryScreen()->geometry();
    // The widget's top-left is put at half the screen minus half its own size. On a 1920x1080
    // screen, a 300x200 widget lands at (810, 440).
    EXPECT_EQ(feuille.pos(), QPoint(ecran.width() / 2 - 150, ecran.height() / 2 - 100));
    EXPECT_TRUE(script_->messages.empty());

    // A null widget raises one critical message instead of crashing.
    CentreFeuille(nullptr);
    ASSERT_EQ(script_->messages.size(), 1u);
    EXPECT_EQ(script_->messages[0].texte, QStringLiteral("Erreur Routine CentreFeuille du Tarot"));
    EXPECT_EQ(script_->messages[0].icone, Icone::Critique);
}
