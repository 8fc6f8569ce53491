// The start-up as a user meets it: the splash, the command line, a second
// instance, the first card and the colours shown, under the offscreen platform.
#include "navigateur.h"
#include "remplacementfichier.h"

#include <sys/stat.h>

namespace {

// Installed as TarotDemarre1::QuandAffiche, it scans the top-level widgets for a visible splash
// and copies its labels, product font, picture presence and window type into vueAccueil. The
// assertions then see what the splash showed while it was up, after it has gone.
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
    // journalAccueil is set only by the trace test, and TearDown clears it. The "<accueil>" entry
    // pushed among the scripted messages marks when the splash appeared relative to the trace
    // messages.
    if (journalAccueil)
        journalAccueil->messages.push_back({QStringLiteral("<accueil>"), {}, Boutons::Ok, Icone::Aucune});
}

}  // namespace

// The command line "xstopx" puts the start in trace mode, and every trace message goes through the
// scripted dialogs. The expected list places the splash marker after Init03 and before Init04.
TEST_F(Navigateur, DemarrageEnModeTrace_MessagesDansLOrdreAvecLAccueilAuMilieu)
{
    plateforme_->ligneCommande = QStringLiteral("xstopx");
    // SetUp forces the interval to 0; this test raises it to 20.
    TarotDemarre1::IntervalleImpose = 20;
    TarotDemarre1::QuandAffiche = RegardeAccueil;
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
    // SetUp wrote all 22 pictures, so TARO07.Bmp exists for the splash's picture check below.
    plateforme_->compteur = 6;  // start card 7
    ASSERT_TRUE(Charge());
    EXPECT_TRUE(script_->messages.empty());
    ASSERT_TRUE(vueAccueil.vue);
    EXPECT_EQ(vueAccueil.societe, QStringLiteral("Solvane présente"));
    EXPECT_EQ(vueAccueil.produit, QStringLiteral("Vez Irirad"));
    EXPECT_EQ(vueAccueil.version, QStringLiteral("Version 2.5.1"));
    EXPECT_EQ(vueAccueil.policeProduit, QStringLiteral("Arial"));
    EXPECT_DOUBLE_EQ(vueAccueil.pointsProduit, 26.25);
    EXPECT_TRUE(vueAccueil.image);                 // TARO07.Bmp exists
    EXPECT_EQ(vueAccueil.type, Qt::SplashScreen);  // out of the task bar

    EXPECT_EQ(fenetre_->windowTitle(), QStringLiteral("Didizi Orvelia #2.5"));
    EXPECT_TRUE(fenetre_->windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(fenetre_->TxtCentrale->isReadOnly());
    EXPECT_EQ(session_.TirageCourant.NombreDeCartes, SorteTirage::Croix);
    EXPECT_EQ(session_.ValeurLigneCommande, 0);
    EXPECT_EQ(session_.DossierProgramme, programme_);
    EXPECT_EQ(plateforme_->annonces, QStringList{QStringLiteral("Velarcane.exe")});
    // Both heights are 300 twips converted by EnPixels, so the check holds at any screen
    // resolution.
    EXPECT_EQ(fenetre_->LabNomCarte->height(), EnPixels(300));
    EXPECT_EQ(fenetre_->HScroll1->height(), EnPixels(300));

    ASSERT_EQ(fenetre_->MenuLecon.size(), 22);
    EXPECT_EQ(fenetre_->MenuPetitCours->actions().size(), 22);
    EXPECT_EQ(fenetre_->MenuLecon[0]->text(), QStringLiteral("I - Le Bateleur"));
    EXPECT_EQ(fenetre_->MenuLecon[20]->text(), QStringLiteral("XXI - Le Monde"));
    EXPECT_EQ(fenetre_->MenuLecon[21]->text(), QStringLiteral("Le Mat"));
}

TEST_F(Navigateur, AccueilSansImage_LeDemarrageContinue)
{
    // With the counter at 0 the start card is 1, so the splash has no picture. The window still
    // comes up and shows card 2.
    QFile::remove(Image(1));
    TarotDemarre1::QuandAffiche = RegardeAccueil;
    Demarre(0);  // start card 1, whose picture is missing
    EXPECT_TRUE(vueAccueil.vue);
    EXPECT_FALSE(vueAccueil.image);
    EXPECT_EQ(CarteAffichee(), 2);
}

// Each row gives the command line, whether the user is an administrator, whether the window comes
// up, how many times EstAdministrateur is asked, and whether the program is announced. Mode 14 and
// "14.5" skip both the question and the announcement. A non-administrator under 15 is refused with
// one message. "100" and "99999999" behave like an empty line.
TEST_F(Navigateur, LigneDeCommande_AdministrateurEtAnnonce)
{
    struct Cas {
        const char *ligne;
        bool administrateur;
        bool demarre;
        int questions;
        bool annonce;
    };
    const Cas cas[] = {
        {"", false, true, 1, true},    {"1", false, true, 1, true},        {"14", false, true, 0, false},
        {"15", true, true, 1, true},   {"15", false, false, 1, false},     {"14.5", false, true, 0, false},
        {"100", false, true, 1, true}, {"99999999", false, true, 1, true},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.ligne);
        // Each row starts from a fresh session and cleared records, because Charge fills session_
        // and the counters add up across loads.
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
    // A second instance is refused before the splash and before the documents folder is set, so
    // DossierDocuments stays empty.
    EXPECT_FALSE(Charge());
    ASSERT_EQ(script_->messages.size(), 1u);
    EXPECT_EQ(script_->messages[0].texte, QStringLiteral("L'Application est déjà en cours de fonctionnement."));
    EXPECT_EQ(script_->messages[0].titre, QStringLiteral("Didizi Orvelia"));
    EXPECT_FALSE(vueAccueil.vue);
    EXPECT_EQ(fenetre_, nullptr);
    EXPECT_TRUE(session_.DossierDocuments.isEmpty());
}

TEST_F(Navigateur, CarteDeDepart_LaFenetreMontreLaSuivante)
{
    // Each pair is a counter and the card the window shows: 0 shows 2, 21 wraps to 1, 22 shows 2
    // again, and a negative counter is handled.
    const std::pair<qint64, qint16> cas[] = {{0, 2}, {21, 1}, {22, 2}, {-1, 1}, {(qint64(1) << 31) + 5, 5}};
    for (const auto &[compteur, montree] : cas) {
        SCOPED_TRACE(compteur);
        session_ = Session{};
        // Converting through quint32 turns (1 << 31) + 5 into the qint32 -2147483643, a large
        // negative count.
        Demarre(static_cast<qint32>(static_cast<quint32>(compteur)));
        EXPECT_EQ(CarteAffichee(), montree);
        EXPECT_EQ(fenetre_->HScroll1->value(), montree);
        EXPECT_EQ(fenetre_->LabNomCarte->text(), LibelleLame(montree));
        EXPECT_EQ(fenetre_->LabTitreTexteCarte->text(),
                  QStringLiteral("Symbolique de la Lame : ") + TitreLame(montree));
        EXPECT_TRUE(fenetre_->TxtCentrale->toPlainText().contains(
            QStringLiteral("Lecon de la carte %1").arg(montree, 2, 10, QLatin1Char('0'))));
        EXPECT_EQ(Tag(fenetre_->ImgCentrale), Image(montree));
        // 50×100 is the size SetUp gave every picture, so the image is shown at its natural size.
        EXPECT_EQ(fenetre_->ImgCentrale->size(), QSize(50, 100));
        fenetre_.reset();
    }
}

TEST_F(Navigateur, CouleurDeDepart_CentrfonSinonTarotfon)
{
    struct Cas {
        int centre;  // -1: no file
        int tirage;
        QColor attendue;
    };
    // "conception" is the application palette's window colour, the one used when neither file
    // gives a usable colour.
    const QColor conception = QApplication::palette().color(QPalette::Window);
    // A centre file wins over the draw file (3 over 9). Without a centre file, the draw file's
    // colour 9 is used. A draw colour of 16 or a centre colour of 20 falls back to the design
    // colour, even when a valid draw colour is present.
    const Cas cas[] = {{-1, 9, CouleurPalette(9)},
                       {3, 9, CouleurPalette(3)},
                       {-1, -1, conception},
                       {-1, 16, conception},
                       {20, 9, conception}};
    for (const Cas &c : cas) {
        // The trace key packs both numbers: centre 3 with draw 9 gives 309, and no files gives
        // -101.
        SCOPED_TRACE(c.centre * 100 + c.tirage);
        session_ = Session{};
        // Charge runs first only to learn DossierDocuments. The files are written before show, so
        // the checked colour is the one read when the window is shown.
        ASSERT_TRUE(Charge());
        QFile::remove(FichierCouleurCentrale(session_.DossierDocuments));
        QFile::remove(FichierCouleurTirage(session_.DossierDocuments));
        if (c.centre >= 0) {
            EXPECT_TRUE(EcritEnregistrementCouleur(FichierCouleurCentrale(session_.DossierDocuments), 1, c.centre));
        }
        if (c.tirage >= 0) {
            EXPECT_TRUE(EcritEnregistrementCouleur(FichierCouleurTirage(session_.DossierDocuments), 1, c.tirage));
        }
        fenetre_->show();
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
    // The first load only gives the documents folder; the FIFO and the draw file must be in place
    // before the load that is tested.
    fenetre_.reset();
    const QString centre = FichierCouleurCentrale(session_.DossierDocuments);
    QFile::remove(centre);
    // mkfifo puts a named pipe where CENTRFON.FIC was, a path that exists but is not a regular
    // file.
    ASSERT_EQ(::mkfifo(QFile::encodeName(centre).constData(), 0600), 0);
    ASSERT_TRUE(EcritEnregistrementCouleur(FichierCouleurTirage(session_.DossierDocuments), 1, 9));
    // Messages from the first load are cleared, so exactly one message must come from the second
    // start.
    script_->messages.clear();
    Demarre();
    EXPECT_EQ(script_->TextesMessages(), QStringList{MessageEchecLecture(centre, kErreurPasUnFichier)});
    EXPECT_EQ(session_.CouleurCentrale, 9);
    EXPECT_EQ(Fond()->palette().color(QPalette::Window), CouleurPalette(9));
    // Coming back to the window reads nothing again.
    QWidget autre;
    autre.show();
    autre.activateWindow();
    fenetre_->activateWindow();
    QTest::qWait(50);
    // Still one message after reactivation: the failed read is not retried or reported again.
    EXPECT_EQ(script_->messages.size(), 1u);
}

TEST_F(Navigateur, Accueil_SeFermeSurUneToucheOuUnClicSurLeCadre)
{
    struct Cas {
        const char *nom;
        std::function<void(TarotDemarre1 &)> geste;
        bool ferme;
    };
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
        // Each gesture gets a fresh splash, so a case that closes the window cannot affect the
        // next one.
        TarotDemarre1 ecran;
        // Timer1 runs from construction with a 2000 ms interval. The gestures act right after
        // exposure, well before the timer fires.
        EXPECT_EQ(ecran.Timer1->interval(), 2000);
        EXPECT_TRUE(ecran.Timer1->isActive());
        ecran.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ecran));
        c.geste(ecran);
        // Letters, Return, Escape and Backspace close the splash, as does a click on the frame at
        // (4, 4). Shift, an arrow key, and clicks on the name or the picture leave it open.
        EXPECT_EQ(ecran.isVisible(), !c.ferme);
        // The fixed size of 6525×4200 twips is checked whether or not the splash has closed.
        EXPECT_EQ(ecran.size(), QSize(EnPixels(6525), EnPixels(4200)));
    }
}
