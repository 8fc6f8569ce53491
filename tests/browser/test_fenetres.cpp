// The start-up, the main window, the enlarged card window and the About
// window, driven as a user would, under the offscreen platform.
#include "navigateur.h"
#include "regles.h"
#include "remplacementfichier.h"

#include <sys/stat.h>

namespace {

// Installed as TarotDemarre1::QuandAffiche, this callback copies what a visible splash shows into
// vueAccueil, since the splash may be gone by the time the test checks. It then logs "<accueil>"
// through journalAccueil, so the splash's place among other messages can be checked.
void RegardeAccueil()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *ecran = qobject_cast<TarotDemarre1 *>(w); ecran && ecran->isVisible()) {
            vueAccueil.vue = true;
            vueAccueil.societe = ecran->lblCompanyProduct->text();
            vueAccueil.produit = ecran->lblProductName->text();
            vueAccueil.version = ecran->lblVersion->text();
            vueAccueil.image = !ecran->ImageLogo->pixmap().isNull();
            vueAccueil.policeProduit = ecran->lblProductName->font().family();
            vueAccueil.pointsProduit = ecran->lblProductName->font().pointSizeF();
            vueAccueil.type = ecran->windowType();
        }
    // The marker is pushed whether or not a splash was found, so it records each call itself.
    if (journalAccueil)
        journalAccueil->messages.push_back({QStringLiteral("<accueil>"), {}, Boutons::Ok, Icone::Aucune});
}

}  // namespace

TEST_F(Navigateur, DemarrageEnModeTrace_MessagesDansLOrdreAvecLAccueilAuMilieu)
{
    // This command line turns trace mode on, making each start-up step post a message. The
    // expected list fixes their order, with the splash inside the Init steps.
    plateforme_->ligneCommande = QStringLiteral("xstopx");
    TarotDemarre1::IntervalleImpose = 20;
    TarotDemarre1::QuandAffiche = RegardeAccueil;
    // journalAccueil points at the same log as the trace messages, so the marker lands in order
    // among them.
    journalAccueil = script_;
    ASSERT_TRUE(Charge());
    const QStringList attendus = {
        QStringLiteral("00"),     QStringLiteral("01"),     QStringLiteral("Main 1"), QStringLiteral("Main 2"),
        QStringLiteral("Main 3"), QStringLiteral("Main 4"), QStringLiteral("Main 5"), QStringLiteral("Main 6"),
        QStringLiteral("Init01"), QStringLiteral("Init02"), QStringLiteral("Init03"), QStringLiteral("<accueil>"),
        QStringLiteral("Init04"), QStringLiteral("Main 7"), QStringLiteral("Main 8"), QStringLiteral("99")};
    EXPECT_EQ(script_->TextesMessages(), attendus);
    EXPECT_TRUE(session_.ModeTrace);
}

TEST_F(Navigateur, DemarrageSansTrace_AccueilPuisFenetrePrete)
{
    TarotDemarre1::QuandAffiche = RegardeAccueil;
    // A compteur of 6 means start card 7, the card whose picture the splash shows.
    plateforme_->compteur = 6;  // start card 7
    ASSERT_TRUE(Charge());
    EXPECT_TRUE(script_->messages.empty());
    ASSERT_TRUE(vueAccueil.vue);
    EXPECT_EQ(vueAccueil.societe, QStringLiteral("Solvane présente"));
    EXPECT_EQ(vueAccueil.produit, QStringLiteral("Vez Irirad"));
    EXPECT_EQ(vueAccueil.version, QStringLiteral("Version 2.5.0"));
    EXPECT_EQ(vueAccueil.policeProduit, QStringLiteral("Arial"));
    // The point size is a double, so EXPECT_DOUBLE_EQ compares it.
    EXPECT_DOUBLE_EQ(vueAccueil.pointsProduit, 26.25);
    EXPECT_TRUE(vueAccueil.image);                 // TARO07.Bmp exists
    EXPECT_EQ(vueAccueil.type, Qt::SplashScreen);  // out of the task bar

    EXPECT_EQ(fenetre_->windowTitle(), QStringLiteral("Didizi Orvelia #2.5"));
    EXPECT_TRUE(fenetre_->windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(fenetre_->TxtCentrale->isReadOnly());
    // The start sets the current draw to 4 cards.
    EXPECT_EQ(session_.TirageCourant.NombreDeCartes, 4);
    EXPECT_EQ(session_.ValeurLigneCommande, 0);
    EXPECT_EQ(session_.DossierProgramme, programme_);
    EXPECT_EQ(plateforme_->annonces, QStringList{QStringLiteral("Velarcane.exe")});
    // These heights are given in twips, so 300 twips is converted with EnPixels before comparing.
    EXPECT_EQ(fenetre_->LabNomCarte->height(), EnPixels(300));
    EXPECT_EQ(fenetre_->HScroll1->height(), EnPixels(300));

    // The lesson menu has 22 entries, one per card. The last one carries a name with no numeral.
    ASSERT_EQ(fenetre_->MenuLecon.size(), 22);
    EXPECT_EQ(fenetre_->MenuPetitCours->actions().size(), 22);
    EXPECT_EQ(fenetre_->MenuLecon[0]->text(), QStringLiteral("I - Le Bateleur"));
    EXPECT_EQ(fenetre_->MenuLecon[20]->text(), QStringLiteral("XXI - Le Monde"));
    EXPECT_EQ(fenetre_->MenuLecon[21]->text(), QStringLiteral("Le Mat"));
}

TEST_F(Navigateur, AccueilSansImage_LeDemarrageContinue)
{
    QFile::remove(Image(1));
    TarotDemarre1::QuandAffiche = RegardeAccueil;
    // The splash's picture is missing, yet the window still opens on the card after the start
    // card.
    Demarre(0);  // start card 1, whose picture is missing
    EXPECT_TRUE(vueAccueil.vue);
    EXPECT_FALSE(vueAccueil.image);
    EXPECT_EQ(CarteAffichee(), 2);
}

TEST_F(Navigateur, LigneDeCommande_AdministrateurEtAnnonce)
{
    struct Cas {
        const char *ligne;
        bool administrateur;
        bool demarre;
        int questions;
        bool annonce;
    };
    // From the cases: "15" asks the administrator question and starts only for an administrator.
    // "14" and "14.5" skip both the question and the announcement. Every other line, including "",
    // "100" and "99999999", asks once and announces once.
    const Cas cas[] = {
        {"", false, true, 1, true},    {"1", false, true, 1, true},        {"14", false, true, 0, false},
        {"15", true, true, 1, true},   {"15", false, false, 1, false},     {"14.5", false, true, 0, false},
        {"100", false, true, 1, true}, {"99999999", false, true, 1, true},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.ligne);
        // The session and the fake platform are reset in each case so that nothing carries over
        // from the previous line.
        session_ = Session{};
        script_->messages.clear();
        plateforme_->annonces.clear();
        plateforme_->questionsAdministrateur = 0;
        plateforme_->ligneCommande = QString::fromLatin1(c.ligne);
        plateforme_->administrateur = c.administrateur;
        EXPECT_EQ(Charge(), c.demarre);
        EXPECT_EQ(plateforme_->questionsAdministrateur, c.questions);
        EXPECT_EQ(plateforme_->annonces.size(), c.annonce ? 1 : 0);
        const QStringList attendus =
            c.demarre ? QStringList{} : QStringList{QStringLiteral("Ne fonctionne pas avec un compe invité")};
        EXPECT_EQ(script_->TextesMessages(), attendus);
    }
}

TEST_F(Navigateur, DeuxiemeInstance_RefuseeAvecLeTitreDeConception)
{
    plateforme_->autreInstance = true;
    TarotDemarre1::QuandAffiche = RegardeAccueil;
    // A second instance is refused before the splash, the window and the documents folder are set
    // up.
    EXPECT_FALSE(Charge());
    ASSERT_EQ(script_->messages.size(), 1u);
    EXPECT_EQ(script_->messages[0].texte, QStringLiteral("L'Application est déjà en cours de fonctionnement."));
    EXPECT_EQ(script_->messages[0].titre, QStringLiteral("Didizi Orvelia"));
    EXPECT_FALSE(vueAccueil.vue);
    EXPECT_EQ(fenetre_, nullptr);
    // The documents folder is still empty, so the refusal comes before that folder is chosen.
    EXPECT_TRUE(session_.DossierDocuments.isEmpty());
}

TEST_F(Navigateur, CarteDeDepart_LaFenetreMontreLaSuivante)
{
    // Each pair gives a compteur and the card expected on screen. The cases match the start card
    // being compteur mod 22, kept in 0..21, plus 1, and the window showing the next card, wrapping
    // after 22. For example, 21 gives start card 22 and shows card 1, and -1 also shows card 1.
    const std::pair<qint64, qint16> cas[] = {{0, 2}, {21, 1}, {22, 2}, {-1, 1}, {(qint64(1) << 31) + 5, 5}};
    for (const auto &[compteur, montree] : cas) {
        SCOPED_TRACE(compteur);
        session_ = Session{};
        // Casting through quint32 keeps the low 32 bits, so 2^31 + 5 becomes -2147483643. That is
        // 3 mod 22, giving start card 4 and card 5 shown.
        Demarre(static_cast<qint32>(static_cast<quint32>(compteur)));
        EXPECT_EQ(CarteAffichee(), montree);
        EXPECT_EQ(fenetre_->HScroll1->value(), montree);
        EXPECT_EQ(fenetre_->LabNomCarte->text(), LibelleLame(montree));
        EXPECT_EQ(fenetre_->LabTitreTexteCarte->text(),
                  QStringLiteral("Symbolique de la Lame : ") + TitreLame(montree));
        EXPECT_TRUE(fenetre_->TxtCentrale->toPlainText().contains(
            QStringLiteral("Lecon de la carte %1").arg(montree, 2, 10, QLatin1Char('0'))));
        EXPECT_EQ(Tag(fenetre_->ImgCentrale), Image(montree));
        // 50x100 is the size of the test pictures unless a test writes another.
        EXPECT_EQ(fenetre_->ImgCentrale->size(), QSize(50, 100));
        // The window is dropped so that the next case's Demarre builds a fresh one.
        fenetre_.reset();
    }
}

TEST_F(Navigateur, DoubleClicSurTexteOuImage_Carte22PuisCarte1)
{
    // Starting from card 21 puts card 22 on screen, so the text click must wrap to card 1.
    Demarre(20);  // start card 21: card 22 shown
    ASSERT_EQ(CarteAffichee(), 22);
    QTest::mouseDClick(fenetre_->TxtCentrale->viewport(), Qt::LeftButton);
    EXPECT_EQ(CarteAffichee(), 1);
    fenetre_->HScroll1->setValue(22);
    // The bar goes back to 22 first, so this click on the picture must move back to card 1.
    QTest::mouseDClick(fenetre_->ImgCentrale, Qt::LeftButton);
    EXPECT_EQ(CarteAffichee(), 1);
    EXPECT_EQ(fenetre_->LabNomCarte->text(), QStringLiteral("I - Le Bateleur"));
    EXPECT_TRUE(script_->messages.empty());
}

TEST_F(Navigateur, BarreDesCartes_AuClavier)
{
    Demarre(0);
    fenetre_->HScroll1->setValue(5);
    ASSERT_EQ(CarteAffichee(), 5);
    // Tab focus is needed, or the bar could never receive these keys.
    EXPECT_TRUE(fenetre_->HScroll1->focusPolicy() & Qt::TabFocus);
    const struct {
        // Each key acts from the previous result. PageUp from 1 giving 2 shows a page step of 1
        // and that PageUp adds.
        Qt::Key touche;
        int carte;
    } cas[] = {{Qt::Key_Right, 6}, {Qt::Key_Left, 5},   {Qt::Key_End, 22},
               {Qt::Key_Home, 1},  {Qt::Key_PageUp, 2}, {Qt::Key_PageDown, 1}};
    for (const auto &c : cas) {
        QTest::keyClick(fenetre_->HScroll1, c.touche);
        EXPECT_EQ(CarteAffichee(), c.carte) << c.touche;
        EXPECT_EQ(fenetre_->LabNomCarte->text(), LibelleLame(static_cast<qint16>(c.carte))) << c.touche;
    }
}

TEST_F(Navigateur, PetitCours_EntreeDeLaCarteMontreeNeFaitRien)
{
    Demarre(4);  // card 6 shown
    ASSERT_EQ(CarteAffichee(), 6);
    // The temporary file's absence after the menu entry proves the lesson was not displayed again.
    ASSERT_TRUE(QFile::remove(Temporaire()));
    fenetre_->MenuLecon[5]->trigger();
    EXPECT_FALSE(QFile::exists(Temporaire()));  // nothing was displayed again
    EXPECT_EQ(CarteAffichee(), 6);

    // Entry 21 of the zero-based lesson menu is card 22.
    fenetre_->MenuLecon[21]->trigger();
    EXPECT_EQ(CarteAffichee(), 22);
    EXPECT_EQ(fenetre_->LabNomCarte->text(), QStringLiteral("Le Mat"));
    EXPECT_EQ(fenetre_->LabTitreTexteCarte->text(), QStringLiteral("Symbolique de la Lame : 22 Le Mat"));
}

TEST_F(Navigateur, SeizeDoubleClicsSurLeFond_RetourAZeroDansCentrfon)
{
    Demarre();
    const QPoint coin(2, 2);
    // The corner must be bare background, or a child widget would take the clicks.
    ASSERT_EQ(Fond()->childAt(coin), nullptr);
    for (int i = 1; i <= 16; ++i) {
        QTest::mouseDClick(Fond(), Qt::LeftButton, {}, coin);
        // At i = 16, i % 16 is 0: the colour wraps to its first value.
        ASSERT_EQ(session_.CouleurCentrale, i % 16);
        EXPECT_EQ(Fond()->palette().color(QPalette::Window), CouleurPalette(i % 16)) << i;
    }
    QFile f(session_.DossierDocuments + QStringLiteral("CENTRFON.FIC"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A 16-byte record: " 0" and 14 spaces of padding.
    EXPECT_EQ(f.readAll(), QByteArray(" 0") + QByteArray(14, ' '));
    // A double-click on the labels is theirs, not the background's.
    QTest::mouseDClick(fenetre_->LabNomCarte, Qt::LeftButton);
    QTest::mouseDClick(fenetre_->LabTitreTexteCarte, Qt::LeftButton);
    // The earlier label double-clicks leave the colour at the 0 of the last background click.
    EXPECT_EQ(session_.CouleurCentrale, 0);
}

TEST_F(Navigateur, CouleurDeDepart_CentrfonSinonTarotfon)
{
    struct Cas {
        int centre;  // -1: no file
        int tirage;
        QColor attendue;
    };
    // The application palette's window colour is what the background keeps when no file gives a
    // usable colour.
    const QColor conception = QApplication::palette().color(QPalette::Window);
    const Cas cas[] = {{-1, 9, CouleurPalette(9)},
                       {3, 9, CouleurPalette(3)},
                       {-1, -1, conception},
                       {-1, 16, conception},
                       {20, 9, conception}};
    for (const Cas &c : cas) {
        // The trace id joins both numbers: 309 means centre 3 with tirage 9, and -91 means no
        // centre file with tirage 9.
        SCOPED_TRACE(c.centre * 100 + c.tirage);
        session_ = Session{};
        ASSERT_TRUE(Charge());
        // The files are replaced after Charge and the colour is checked after show(), so the
        // expected colour comes from files written after loading.
        QFile::remove(FichierCouleurCentrale(session_.DossierDocuments));
        QFile::remove(FichierCouleurTirage(session_.DossierDocuments));
        if (c.centre >= 0) {
            EXPECT_TRUE(EcritEnregistrementCouleur(FichierCouleurCentrale(session_.DossierDocuments), 1, c.centre));
        }
        if (c.tirage >= 0) {
            EXPECT_TRUE(EcritEnregistrementCouleur(FichierCouleurTirage(session_.DossierDocuments), 1, c.tirage));
        }
        fenetre_->show();
        // A valid CENTRFON.FIC wins. Without it, TAROTFON.FIC decides. An absent TAROTFON.FIC, or
        // a value of 16, gives the default. A centre value of 20 also gives the default, even
        // though TAROTFON.FIC holds 9.
        EXPECT_EQ(Fond()->palette().color(QPalette::Window), c.attendue);
        fenetre_.reset();
    }
}

TEST_F(Navigateur, CentrfonIllisibleAuDemarrage_DitPourquoiUneFois)
{
    // A pipe named CENTRFON.FIC: the start neither waits for a writer nor
    // keeps quiet; the colour comes from TAROTFON.FIC, as without the file,
    // and the cause is told once.
    ASSERT_TRUE(Charge());
    fenetre_.reset();
    const QString centre = FichierCouleurCentrale(session_.DossierDocuments);
    QFile::remove(centre);
    // Opening a FIFO for reading blocks until a writer appears, so a start that opened it naively
    // would hang here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(centre).constData(), 0600), 0);
    ASSERT_TRUE(EcritEnregistrementCouleur(FichierCouleurTirage(session_.DossierDocuments), 1, 9));
    script_->messages.clear();
    Demarre();
    // The single message is built from the file path and kErreurPasUnFichier.
    EXPECT_EQ(script_->TextesMessages(), QStringList{MessageEchecLecture(centre, kErreurPasUnFichier)});
    // The colour falls back to TAROTFON.FIC's 9, just as when CENTRFON.FIC is absent.
    EXPECT_EQ(session_.CouleurCentrale, 9);
    EXPECT_EQ(Fond()->palette().color(QPalette::Window), CouleurPalette(9));
    // Coming back to the window reads nothing again.
    QWidget autre;
    autre.show();
    autre.activateWindow();
    fenetre_->activateWindow();
    // The wait lets the activation events arrive before the message count is checked.
    QTest::qWait(50);
    EXPECT_EQ(script_->messages.size(), 1u);
}

TEST_F(Navigateur, ImageAbsente_LaPrecedenteResteLesTextesChangent)
{
    QFile::remove(Image(5));
    // Card 4's picture is rewritten at 60x120, so keeping it can be seen from the label's size.
    EcritImage(4, QSize(60, 120));
    Demarre(2);  // card 4 shown
    const qint64 cle = fenetre_->ImgCentrale->pixmap().cacheKey();
    fenetre_->HScroll1->setValue(5);
    EXPECT_EQ(CarteAffichee(), 5);
    EXPECT_EQ(fenetre_->LabNomCarte->text(), QStringLiteral("V - Le Pape"));
    EXPECT_EQ(Tag(fenetre_->ImgCentrale), Image(4));
    // An unchanged cacheKey means the same pixmap object is still shown.
    EXPECT_EQ(fenetre_->ImgCentrale->pixmap().cacheKey(), cle);
    EXPECT_EQ(fenetre_->ImgCentrale->size(), QSize(60, 120));

    // A picture file that is not a picture counts as missing.
    QFile abime(Image(6));
    ASSERT_TRUE(abime.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Unreadable image bytes are handled like a missing file.
    abime.write("pas une image");
    abime.close();
    fenetre_->HScroll1->setValue(6);
    EXPECT_EQ(Tag(fenetre_->ImgCentrale), Image(4));
    EXPECT_EQ(CarteAffichee(), 6);
}

TEST_F(Navigateur, DossierDeTravailInutilisable_MessageEtFenetreUtilisable)
{
    Demarre(0);  // card 2
    const QString travail = session_.DossierTravail;
    QFile fichier(dossier_.path() + QStringLiteral("/fichier"));
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.close();
    // Nothing can be created under a regular file, so writing the lesson fails.
    session_.DossierTravail = fichier.fileName() + QLatin1Char('/');  // a folder inside a file: never writable

    const QString texte = fenetre_->TxtCentrale->toPlainText();
    fenetre_->HScroll1->setValue(9);
    EXPECT_EQ(script_->TextesMessages(), QStringList{QStringLiteral("Fermer le fichier Temp.Rtf et recommencer")});
    // The card and text stay as before, although the name label already shows card 9.
    EXPECT_EQ(CarteAffichee(), 2);
    EXPECT_EQ(fenetre_->TxtCentrale->toPlainText(), texte);
    EXPECT_EQ(fenetre_->LabNomCarte->text(), QStringLiteral("VIIII - L'Hermite"));
    // The error path must restore the cursor.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    session_.DossierTravail = travail;
    fenetre_->HScroll1->setValue(10);
    EXPECT_EQ(CarteAffichee(), 10);
    // The later successful move adds no message.
    EXPECT_EQ(script_->messages.size(), 1u);
}

TEST_F(Navigateur, FichierDesLeconsAbsent_SonMessageEtUnTexteVide)
{
    QFile::remove(programme_ + QStringLiteral("TarLecon.RTF"));
    // Exactly one message: start-up reads only the lesson of the card shown.
    Demarre(0);
    // Once: start-up reads one lesson, that of the card shown.
    ASSERT_EQ(script_->messages.size(), 1u);
    EXPECT_TRUE(script_->messages.back().texte.contains(QStringLiteral("TarLecon.RTF")));
    EXPECT_EQ(CarteAffichee(), 2);
    EXPECT_TRUE(fenetre_->TxtCentrale->toPlainText().trimmed().isEmpty());
}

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
        // A missing or renamed action stops this case, and SCOPED_TRACE names it.
        auto *a = fenetre_->findChild<QAction *>(QLatin1String(c.nom));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), QString::fromUtf8(c.libelle));
        EXPECT_EQ(a->shortcut(), c.touche);
        EXPECT_EQ(a->isEnabled(), c.actif);
    }
    QStringList titres;
    for (QMenu *m : {fenetre_->MenuFichier, fenetre_->MenuCroix, fenetre_->MenuAstro, fenetre_->MenuPetitCours,
                     fenetre_->MenuAide})
        titres << m->title();
    EXPECT_EQ(titres, (QStringList{QStringLiteral("&Fichier"), QStringLiteral("Tirage en &Croix"),
                                   QStringLiteral("Tarot &Astrologique"), QStringLiteral("&Petit cours"),
                                   QStringLiteral("&?")}));
    // The print label follows the card shown, here card 13.
    fenetre_->HScroll1->setValue(13);
    EXPECT_EQ(fenetre_->Action(TarotCentrale1::Commande::Imprimer)->text(),
              QStringLiteral("&Imprimer le Petit Cours : L'Arcane sans Nom"));
}

TEST_F(Navigateur, MiseEnPage_ALaTailleDeLaFenetre)
{
    Demarre(0);
    // The window leaves the maximised state first so that resize applies.
    fenetre_->setWindowState(Qt::WindowNoState);
    fenetre_->resize(900, 640);
    ATTEND(Fond()->width() == 900);
    const QRect image = fenetre_->ImgCentrale->geometry();
    // The picture's right margin is 1.5 units of EnTwips(900)/40 rounded, converted with EnPixels,
    // within 1 px.
    EXPECT_NEAR(image.right() + 1, Fond()->width() - EnPixels(1.5 * std::nearbyint(EnTwips(900) / 40)), 1);
    EXPECT_NEAR(image.top(), (Fond()->height() - image.height()) / 2, 1);
    EXPECT_EQ(fenetre_->LabNomCarte->geometry().bottom() + 1, image.top());
    EXPECT_EQ(fenetre_->LabNomCarte->x(), image.x());
    EXPECT_EQ(fenetre_->HScroll1->y(), image.bottom() + 1);
    EXPECT_EQ(fenetre_->HScroll1->width(), image.width());
    const QRect texte = fenetre_->TxtCentrale->geometry();
    EXPECT_EQ(fenetre_->LabTitreTexteCarte->geometry().bottom() + 1, texte.top());
    EXPECT_EQ(fenetre_->LabTitreTexteCarte->x(), texte.x());
    EXPECT_LT(texte.right(), image.left());
    // The text box's bottom margin is one such unit.
    EXPECT_NEAR(texte.bottom() + 1, Fond()->height() - EnPixels(std::nearbyint(EnTwips(900) / 40)), 1);

    // Too low for the text box: it keeps its height, the rest still moves.
    const QSize avant = fenetre_->TxtCentrale->size();
    // Fixes the background at exactly 40 px by keeping the window's other height.
    fenetre_->resize(700, fenetre_->height() - Fond()->height() + 40);
    ATTEND(Fond()->height() == 40);
    // The text box keeps its height when too tall but still follows the new width.
    EXPECT_EQ(fenetre_->TxtCentrale->height(), avant.height());
    EXPECT_NE(fenetre_->TxtCentrale->width(), avant.width());
    EXPECT_EQ(fenetre_->ImgCentrale->y(), (40 - fenetre_->ImgCentrale->height()) / 2);
}

TEST_F(Navigateur, Activation_DepuisUneAutreFenetreDuProgramme_CarteSuivante)
{
    Demarre(0);
    // Waiting for activation first keeps the start-up activation from counting as a return.
    ATTEND(fenetre_->isActiveWindow());
    ASSERT_EQ(CarteAffichee(), 2);

    QWidget autre;
    autre.setObjectName(QStringLiteral("AutreFenetre"));
    autre.show();
    autre.activateWindow();
    ATTEND(autre.isActiveWindow());
    // Leaving the main window does not move the card; only coming back to it does.
    EXPECT_EQ(CarteAffichee(), 2);
    fenetre_->activateWindow();
    ATTEND(fenetre_->isActiveWindow());
    // Coming back from another window of the program advances by one, from 2 to 3.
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
    // FenetreActiveChangee is called directly to replay the order a window manager gives: the
    // dialog of the other window, then the main window. Focus handed over like this does not
    // count, so card 2 stays.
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
    // FrmBMP::Fenetre returns the enlarged-picture window; the session flag passed to it starts
    // false (checked in the enlarged-picture test below).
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
    qint16 nombre = 0;
    // The draw window is stubbed: it records the session's card count and runs a modal dialog. The
    // single-shot timer fires inside exec's event loop and accepts it, so exec returns at once.
    annexes_.Tirage = [this, &nombre](QWidget *parent) {
        nombre = session_.TirageCourant.NombreDeCartes;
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
    // The activation after the dialog closes arrives through events, hence ATTEND. Each closed
    // draw advances one card: 2 to 3, then 3 to 4.
    ATTEND(CarteAffichee() == 3);
    roue->trigger();
    // The astrology draw runs with 12 cards, while the cross draw ran with 4.
    EXPECT_EQ(nombre, 12);
    ATTEND(CarteAffichee() == 4);
    EXPECT_EQ(CarteAffichee(), 4);
}

TEST_F(Navigateur, Cours_RemplaceLaFenetreOuverte)
{
    int creees = 0;
    // The stub records the tab and the raw card count when each window is made. Its widget has no
    // parent, so the test deletes the survivor.
    annexes_.Cours = [this, &creees](QWidget *) {
        ++creees;
        auto *cours = new QWidget;
        cours->setObjectName(QStringLiteral("TarotCours1"));
        cours->setProperty("onglet", session_.OngletCours);
        cours->setProperty("cartes", session_.TirageCourant.NombreDeCartes);
        return cours;
    };
    Demarre(0);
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
    // Two windows were made but one remains: the second course replaced the first.
    ASSERT_EQ(cours.size(), 1);
    EXPECT_EQ(cours[0]->property("onglet").toInt(), 3);
    EXPECT_EQ(cours[0]->property("cartes").toInt(), 12);
    EXPECT_TRUE(cours[0]->isVisible());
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
    // reponse is what the fake platform answers when asked to open the manual. 2 and 31 always
    // give the message, 8 only with an empty path, and 42 never.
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
        EXPECT_EQ(plateforme_->documents[0].first, QStringLiteral("ManuelTarots.pdf"));
        // The manual is opened by file name with the program folder.
        EXPECT_EQ(plateforme_->documents[0].second, programme_);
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
    // Exit status 3 from the opener alone must produce the message.
    plateforme_->statutOuvreur = 3;
    script_->messages.clear();
    fenetre_->Action(TarotCentrale1::Commande::Manuel)->trigger();
    ASSERT_EQ(script_->messages.size(), 1u);
    EXPECT_EQ(script_->messages[0].texte, MessageLecteurPdfAbsent());
}

TEST_F(Navigateur, Quitter_EtFermeture_FinDuProgramme)
{
    Demarre(0);
    QSignalSpy fin(fenetre_.get(), &TarotCentrale1::Fermee);
    fenetre_->Action(TarotCentrale1::Commande::Quitter)->trigger();
    // Quitting emits Fermee once and hides the window.
    EXPECT_EQ(fin.count(), 1);
    EXPECT_FALSE(fenetre_->isVisible());
    // The window's own close button does the same.
    fenetre_->show();
    fenetre_->close();
    // Closing the window directly emits Fermee a second time.
    EXPECT_EQ(fin.count(), 2);
}

TEST_F(Navigateur, APropos_NonModalFermeParEchap)
{
    Demarre(0);
    fenetre_->Action(TarotCentrale1::Commande::APropos)->trigger();
    // The About window is a child of the main window.
    FrmAPropos *apropos = fenetre_->findChild<FrmAPropos *>();
    ASSERT_NE(apropos, nullptr);
    ATTEND(apropos->isVisible());
    EXPECT_FALSE(apropos->isModal());
    EXPECT_EQ(apropos->findChild<QLabel *>(QStringLiteral("lblProductName"))->text(), QStringLiteral("Vez Irirad"));
    EXPECT_EQ(apropos->findChild<QLabel *>(QStringLiteral("lblVersion"))->text(), QStringLiteral("Version 2.5.0"));
    EXPECT_EQ(apropos->findChild<QLabel *>(QStringLiteral("lblCompany"))->text(), QStringLiteral("Solvane"));
    EXPECT_FALSE(apropos->findChild<QLabel *>(QStringLiteral("ImageAPropos"))->pixmap().isNull());

    // The main window is still there to use.
    fenetre_->HScroll1->setValue(12);
    EXPECT_EQ(CarteAffichee(), 12);

    // Escape may delete the window, so the guard lets the wait accept either deleted or hidden.
    QPointer<FrmAPropos> garde(apropos);
    apropos->activateWindow();
    ATTEND(apropos->isActiveWindow());
    QTest::keyClick(apropos, Qt::Key_Escape);
    ATTEND(garde.isNull() || !garde->isVisible());
}

TEST_F(Navigateur, DialoguesStandard_EnFrancais)
{
    QMessageBox boite;
    boite.setStandardButtons(QMessageBox::Ok | QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // '&' is removed so that only the French wording is compared.
    auto texte = [&](QMessageBox::StandardButton b) { return boite.button(b)->text().remove(QLatin1Char('&')); };
    EXPECT_EQ(texte(QMessageBox::Ok), QStringLiteral("OK"));
    EXPECT_EQ(texte(QMessageBox::Yes), QStringLiteral("Oui"));
    EXPECT_EQ(texte(QMessageBox::No), QStringLiteral("Non"));
    EXPECT_EQ(texte(QMessageBox::Cancel), QStringLiteral("Annuler"));
}

TEST_F(Navigateur, Accueil_SeFermeSurUneToucheOuUnClicSurLeCadre)
{
    struct Cas {
        const char *nom;
        std::function<void(TarotDemarre1 &)> geste;
        bool ferme;
    };
    // Printable keys, Return, Escape and Backspace close the splash, while Shift and arrows do
    // not. Only a click on the frame closes it; clicks on the name or the picture do not.
    const Cas cas[] = {
        {"lettre", [](TarotDemarre1 &e) { QTest::keyClick(&e, Qt::Key_A); }, true},
        {"entree", [](TarotDemarre1 &e) { QTest::keyClick(&e, Qt::Key_Return); }, true},
        {"echap", [](TarotDemarre1 &e) { QTest::keyClick(&e, Qt::Key_Escape); }, true},
        {"retour arriere", [](TarotDemarre1 &e) { QTest::keyClick(&e, Qt::Key_Backspace); }, true},
        {"majuscule", [](TarotDemarre1 &e) { QTest::keyClick(&e, Qt::Key_Shift); }, false},
        {"fleche", [](TarotDemarre1 &e) { QTest::keyClick(&e, Qt::Key_Left); }, false},
        {"clic sur le cadre", [](TarotDemarre1 &e) { QTest::mouseClick(e.Frame1, Qt::LeftButton, {}, QPoint(4, 4)); },
         true},
        {"clic sur le nom", [](TarotDemarre1 &e) { QTest::mouseClick(e.lblProductName, Qt::LeftButton); }, false},
        {"clic sur l'image", [](TarotDemarre1 &e) { QTest::mouseClick(e.ImageLogo, Qt::LeftButton); }, false},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        TarotDemarre1 ecran;
        // The 2000 ms timer is already running from construction, before the splash is shown.
        EXPECT_EQ(ecran.Timer1->interval(), 2000);
        EXPECT_TRUE(ecran.Timer1->isActive());
        ecran.show();
        // Waiting for exposure makes sure key and mouse events reach the window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ecran));
        c.geste(ecran);
        EXPECT_EQ(ecran.isVisible(), !c.ferme);
        // The size stays fixed in twips in every case, whether the splash closed or not.
        EXPECT_EQ(ecran.size(), QSize(EnPixels(6525), EnPixels(4200)));
    }
}

TEST_F(Navigateur, ImageAgrandie_TailleFixePlaceInitialeEtRetour)
{
    Demarre(0);
    FrmBMP &f = FrmBMP::Fenetre(session_.ImageAgrandieOuverte);
    // The fixed size is derived from a height in twips, with the width being that height times
    // kRapport.
    const QSize fixe(EnPixels(FrmBMP::kHauteurTwips * FrmBMP::kRapport), EnPixels(FrmBMP::kHauteurTwips));
    const QRect ecran = QGuiApplication::primaryScreen()->geometry();
    // The first place is measured from the screen's right edge, 3800 twips in and 900 twips down.
    EXPECT_EQ(f.pos(), QPoint(ecran.width() - EnPixels(3800), EnPixels(900)));
    // The flag stays false until a picture is actually shown.
    EXPECT_FALSE(session_.ImageAgrandieOuverte);

    f.AfficheImageAgrandie(Image(7));
    DefinitTag(&f, Image(7));
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(session_.ImageAgrandieOuverte);
    // The inside keeps the size, whatever frame a window manager adds and
    // whenever it adds it; the window manager is told it cannot change it.
    EXPECT_EQ(f.size(), fixe);
    EXPECT_EQ(f.minimumSize(), fixe);
    EXPECT_EQ(f.maximumSize(), fixe);
    // Image() keeps the file's own 50x100 size; fitting happens only when painting.
    EXPECT_EQ(f.Image().size(), QSize(50, 100));

    // The resize request is undone once its events are processed.
    f.resize(400, 90);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.size(), fixe);
    EXPECT_EQ(f.Image().size(), QSize(50, 100));
    // Fitted into the inner area: it reaches two opposite sides.
    const QImage vue = f.grab().toImage();
    // The expected colour is the one the test expects card 7's picture to be filled with,
    // QColor::fromHsv(7 * 15, 200, 200).
    const QRgb sept = QColor::fromHsv(7 * 15, 200, 200).rgb();
    EXPECT_EQ(vue.pixel(vue.width() / 2, vue.height() / 2), sept);
    // A fitted picture touches either both side edges or both top and bottom edges, depending on
    // which one limits it.
    EXPECT_TRUE((vue.pixel(0, vue.height() / 2) == sept && vue.pixel(vue.width() - 1, vue.height() / 2) == sept) ||
                (vue.pixel(vue.width() / 2, 0) == sept && vue.pixel(vue.width() / 2, vue.height() - 1) == sept));

    // An empty path (the main window empties it while printing) keeps the
    // picture; a missing file leaves the window blank, without a message.
    DefinitTag(&f, QString());
    // A resize with an empty tag must not clear the picture already loaded.
    f.resize(200, 200);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.size(), fixe);
    EXPECT_FALSE(f.Image().isNull());
    f.AfficheImageAgrandie(programme_ + QStringLiteral("BMP/TARO99.Bmp"));
    // A missing file clears the picture without any message.
    EXPECT_TRUE(f.Image().isNull());
    EXPECT_TRUE(script_->messages.empty());
    f.AfficheImageAgrandie(Image(8));
    EXPECT_FALSE(f.Image().isNull());

    // A square picture keeps its proportion: fitted across, centred.
    EcritImage(9, QSize(80, 80));
    f.AfficheImageAgrandie(Image(9));
    const QImage carree = f.grab().toImage();
    EXPECT_EQ(carree.pixel(carree.width() / 2, carree.height() / 2), QColor::fromHsv(9 * 15, 200, 200).rgb());
    for (const QPoint p : {QPoint(carree.width() / 2, 2), QPoint(carree.width() / 2, carree.height() - 3)})
        EXPECT_NE(carree.pixel(p), QColor::fromHsv(9 * 15, 200, 200).rgb());

    QWidget cours;
    cours.setObjectName(QStringLiteral("TarotCours1"));
    cours.show();
    f.raise();
    f.activateWindow();
    ATTEND(f.isActiveWindow());
    // Double-clicking the enlarged window activates the window named TarotCours1.
    QTest::mouseDClick(&f, Qt::LeftButton);
    ATTEND(cours.isActiveWindow());

    f.close();
    EXPECT_FALSE(session_.ImageAgrandieOuverte);
    // Closing clears the flag and schedules deletion. Flushing deferred deletes lets Existante()
    // report that no window remains.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FrmBMP::Existante(), nullptr);
}

TEST_F(Navigateur, ModeTexte2_IntroductionDuPetitCours)
{
    Demarre(0);
    qint16 carte = 1;
    // The integer 2 selects the introduction, as ModeTexte::Introduction does.
    fenetre_->SymboliqueCarte(carte, 2);
    EXPECT_TRUE(fenetre_->TxtCentrale->toPlainText().contains(QStringLiteral("Introduction du petit cours")));
    EXPECT_EQ(fenetre_->LabNomCarte->text(), QStringLiteral("I - Le Bateleur"));

    // Asked for a card that does not exist, the window shows card 1 and says
    // so to the caller.
    carte = 0;
    // 0 is not a card: it is corrected to 1 through the reference.
    fenetre_->SymboliqueCarte(carte);
    EXPECT_EQ(carte, 1);
    EXPECT_EQ(CarteAffichee(), 1);
    EXPECT_TRUE(fenetre_->TxtCentrale->toPlainText().contains(QStringLiteral("Lecon de la carte 01")));
}

TEST_F(Navigateur, CentreFeuille_AuMilieuDeLEcranOuMessage)
{
    QWidget feuille;
    feuille.resize(300, 200);
    CentreFeuille(&feuille);
    const QRect ecran = QGuiApplication::primaryScreen()->geometry();
    // Centring puts the widget's top-left at half the screen minus half its size, for example
    // (810, 440) for a 300x200 widget on a 1920x1080 screen.
    EXPECT_EQ(feuille.pos(), QPoint(ecran.width() / 2 - 150, ecran.height() / 2 - 100));
    EXPECT_TRUE(script_->messages.empty());

    // A null widget produces one critical message.
    CentreFeuille(nullptr);
    ASSERT_EQ(script_->messages.size(), 1u);
    EXPECT_EQ(script_->messages[0].texte, QStringLiteral("Erreur Routine CentreFeuille du Tarot"));
    EXPECT_EQ(script_->messages[0].icone, Icone::Critique);
}
