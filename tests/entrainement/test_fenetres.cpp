/*
 * Drives the training window and the progress window through Qt Test the way a user would, and
 * checks what they show, save and report. The fixture points the training clock at its own `jour`
 * member, so a test can move the program to another day just by assigning it. Helpers send keys to
 * whichever control has the focus and answer a whole session, checking each question's buttons,
 * picture and accessible names on the way. `script` collects the messages the program would have
 * shown, and tests read files back with the same readers the program uses. The free test checks
 * the picture heights computed for several window sizes.
 */
#include "bilan.h"
#include "chargementaverti.h"
#include "couleurs.h"
#include "dossierentrainement.h"
#include "fichierentraine.h"
#include "frmentrainement.h"
#include "frmprogres.h"
#include "mesuresentrainement.h"
#include "registreentraine.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>

#include <cerrno>

#include "sorties.h"

namespace {

// Every test starts on this day, and the dates the tests expect are derived from it with
// `addDays`.
const QDate kJour(2026, 12, 13);

class FenetresEntrainement : public DossierEntrainement {
protected:
    void SetUp() override
    {
        DossierEntrainement::SetUp();
        // The lambda captures `this` and reads `jour` at each call, so assigning `jour` later
        // moves the program's today without rebuilding any window.
        HorlogeEntrainement() = [this] { return jour; };
    }
    void TearDown() override
    {
        // Restored before the base teardown, so no later call reaches a lambda holding a fixture
        // that has been destroyed.
        HorlogeEntrainement() = [] { return QDate::currentDate(); };
        DossierEntrainement::TearDown();
    }

    // Keys go where the user's keys go: to the control with the focus.
    static void Touche(Qt::Key touche, Qt::KeyboardModifiers modificateurs = Qt::NoModifier)
    {
        QWidget *cible = QApplication::focusWidget();
        // `ASSERT_NE` returns from this void helper early, so no key is sent when nothing has the
        // focus.
        ASSERT_NE(cible, nullptr);
        QTest::keyClick(cible, touche, modificateurs);
    }

    // Answers every question from the keyboard, the ones listed wrongly;
    // returns the items missed.
    std::vector<Element> RepondTout(FrmEntrainement &f, std::set<int> manquees)
    {
        std::vector<Element> manques;
        std::set<Sorte> sortes;
        // Page 0 holds the questions; the form switches to page 1, the results, once the last
        // answer has been taken.
        while (f.Pages->currentIndex() == 0) {
            const Seance &s = *f.SeanceEnCours();
            const Question q = s.Courante();
            sortes.insert(q.element.sorte);
            SCOPED_TRACE(testing::Message() << "question " << s.Indice() + 1);
            VerifieNomsAccessibles(f, q);

            // `manquees` holds zero-based question indices; `Indice()` is compared as it stands.
            const bool manque = manquees.count(s.Indice());
            // The wrong choice is the next one round: with 4 choices and `bonne` 3, (3+1)%4 gives
            // 0. It differs from `bonne` whenever there are at least two choices.
            const int choix = manque ? (q.bonne + 1) % static_cast<int>(q.choix.size()) : q.bonne;
            // `Key_1 + choix` maps index 0 to key 1 and index 2 to key 3, matching the numbering
            // in the accessible names.
            Touche(static_cast<Qt::Key>(Qt::Key_1 + choix));
            EXPECT_EQ(s.Donnee(), choix);
            EXPECT_EQ(f.LabResultat->text(), LigneResultat(q, !manque));
            EXPECT_EQ(f.LabPourquoi->text(), q.pourquoi);
            EXPECT_EQ(f.CmdLecon->isVisible(), q.element.sorte != Sorte::Maison);
            // Focus must land on the next button, because the Return at the end of the loop relies
            // on it to advance.
            EXPECT_EQ(QApplication::focusWidget(), f.CmdSuivante);
            // A second key changes nothing.
            Touche(static_cast<Qt::Key>(Qt::Key_1 + q.bonne));
            EXPECT_EQ(s.Donnee(), choix);
            if (manque)
                manques.push_back(q.element);
            Touche(Qt::Key_Return);
        }
        // Checked over the whole session: at least three different `Sorte` values must have
        // appeared.
        EXPECT_GE(sortes.size(), 3u) << "the kinds take turns";
        return manques;
    }

    static void VerifieNomsAccessibles(const FrmEntrainement &f, const Question &q)
    {
        for (std::size_t i = 0; i < f.CmdReponse.size(); ++i) {
            const BoutonReponse *b = f.CmdReponse[i];
            // Buttons past the number of choices must be hidden. It is an `ASSERT`, so the loop
            // stops at the first mismatch.
            ASSERT_EQ(b->isVisible(), i < q.choix.size());
            if (i < q.choix.size()) {
                // The accessible name is one-based, like the key, e.g. "2 : " followed by the
                // second choice's text.
                EXPECT_EQ(b->accessibleName(), QStringLiteral("%1 : %2").arg(i + 1).arg(q.choix[i].texte));
            }
        }
        EXPECT_EQ(f.ImgQuestion->isVisible(), q.illustration != Illustration::Aucune);
        EXPECT_EQ(f.LabIndice->text(), q.indice);
        if (q.illustration == Illustration::LameMasquee) {
            EXPECT_FALSE(f.ImgQuestion->pixmap().isNull());
            EXPECT_FALSE(f.ImgQuestion->accessibleName().isEmpty());
            // For a masked picture, the alternative text must not contain the card's name.
            EXPECT_FALSE(f.ImgQuestion->accessibleName().contains(NomCarte(q.Carte()))) << "gives the answer away";
        }
        for (std::size_t i = 0; i < q.choix.size(); ++i)
            EXPECT_EQ(f.CmdReponse[i]->Image->pixmap().isNull(), !q.reponsesEnImages);
    }

    QDate jour = kJour;
};

TEST_F(FenetresEntrainement, WholeSessionFromTheKeyboardThenTheDueItemsTheNextDay)
{
    FrmEntrainement f(session);
    QSignalSpy lecons(&f, &FrmEntrainement::LeconDemandee);
    f.Commence();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.activateWindow();
    ASSERT_EQ(f.SeanceEnCours()->Nombre(), 10);

    // Questions 1 and 5 are answered wrongly, so 8 of the 10 are right.
    const std::vector<Element> manques = RepondTout(f, {0, 4});
    EXPECT_EQ(f.Pages->currentIndex(), 1);
    EXPECT_EQ(f.LabScore->text(), QStringLiteral("Score\u00A0: 8 sur 10"));
    QStringList aRevoir;
    for (int i = 0; i < f.LstARevoir->count(); ++i)
        aRevoir << f.LstARevoir->item(i)->text();
    QStringList attendus;
    for (const Element &e : manques)
        if (!attendus.contains(LibelleCarte(e.carte)))
            attendus << LibelleCarte(e.carte);
    EXPECT_EQ(aRevoir, attendus);
    // Enter on a card to review opens its lesson.
    Touche(Qt::Key_Return);
    ASSERT_EQ(lecons.size(), 1);
    // First argument of the first emission, i.e. the card number of the first miss.
    EXPECT_EQ(lecons.at(0).at(0).value<qint16>(), manques.front().carte);

    const LectureEntrainement lu = LitEntrainement(FichierEntrainement(session.DossierDocuments));
    // All ten answered items are in the progress file once the session ends.
    EXPECT_EQ(lu.progres.size(), 10u);
    EXPECT_TRUE(script->messages.empty()) << script->TextesMessages().join(u'|').toStdString();

    // The next day the two missed items come first.
    jour = kJour.addDays(1);
    Touche(Qt::Key_N, Qt::AltModifier);
    // A mnemonic clicks the button a moment later.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.Pages->currentIndex() == 0; }));
    const Seance &demain = *f.SeanceEnCours();
    std::set<Element> debut;
    debut.insert(demain.Courante().element);
    // Only the first item is answered, with key 1 whether right or not, to reach the second item.
    Touche(Qt::Key_1);
    Touche(Qt::Key_Return);
    debut.insert(demain.Courante().element);
    // The first two items of the new day's session must be exactly the two items missed the day
    // before, in either order.
    EXPECT_EQ(debut, std::set<Element>(manques.begin(), manques.end()));
}

// Tab to an answer and Enter: that answer is given. The answer with the
// keyboard wears a frame in the highlight colour; the others none.
TEST_F(FenetresEntrainement, EnterAnswersTheFocusedAnswerWhichShowsAThickFrame)
{
    FrmEntrainement f(session);
    f.Commence();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    const Question q = f.SeanceEnCours()->Courante();
    ASSERT_EQ(QApplication::focusWidget(), f.CmdReponse[0]);
    // Assumes the answer buttons follow each other in tab order, so `bonne` Tabs move from button
    // 0 to button `bonne`.
    for (int i = 0; i < q.bonne; ++i)
        Touche(Qt::Key_Tab);
    BoutonReponse *choisie = f.CmdReponse[static_cast<std::size_t>(q.bonne)];
    ASSERT_EQ(QApplication::focusWidget(), choisie);
    const QRgb surligne = f.palette().color(QPalette::Active, QPalette::Highlight).rgb();
    // Samples the grabbed pixel at x=1, half-way down; the mask drops alpha so only the RGB values
    // are compared.
    const auto bord = [](QWidget *w) { return w->grab().toImage().pixel(1, w->height() / 2) & 0xFFFFFF; };
    EXPECT_EQ(bord(choisie), surligne & 0xFFFFFF);
    for (BoutonReponse *b : f.CmdReponse) {
        // Hidden buttons are skipped, since they are not drawn.
        if (b != choisie && b->isVisible()) {
            EXPECT_NE(bord(b), surligne & 0xFFFFFF);
        }
    }
    Touche(Qt::Key_Return);
    EXPECT_EQ(f.SeanceEnCours()->Donnee(), q.bonne);
    EXPECT_EQ(QApplication::focusWidget(), f.CmdSuivante);
}

TEST_F(FenetresEntrainement, UnwritableFolderSessionRunsAndSaysProgressIsNotKept)
{
    const QString pasUnDossier = temp.filePath(QStringLiteral("pas-un-dossier"));
    // A plain file named like a folder: with the trailing slash, every path inside it fails with
    // `ENOTDIR`.
    ASSERT_TRUE(EcritOctets(pasUnDossier, "x"));
    session.DossierDocuments = pasUnDossier + QLatin1Char('/');
    FrmEntrainement f(session);
    f.Commence();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.activateWindow();
    RepondTout(f, {});
    EXPECT_EQ(f.LabScore->text(), QStringLiteral("Score\u00A0: 10 sur 10"));
    EXPECT_FALSE(f.ProgresGarde());
    // Exactly one message, built from the log file's path and that error, while the session itself
    // still scores 10 out of 10.
    EXPECT_EQ(script->TextesMessages(),
              QStringList{MessageProgresNonGarde(FichierRegistre(session.DossierDocuments), {ENOTDIR})});
    EXPECT_TRUE(script->TextesMessages().value(0).contains(QStringLiteral("le dossier est introuvable")));
}

TEST_F(FenetresEntrainement, DamagedLineIsToldOnceAndTheRestIsKept)
{
    // Three CRLF lines, the middle one unreadable. Item 12 is due on the 10th, before `kJour`;
    // item 5 is due on the 20th, so it is not due yet.
    ASSERT_TRUE(EcritOctets(FichierEntrainement(session.DossierDocuments),
                            "12;MOTS;3;2026-12-10\r\nabimee\r\n05;IMAGE;2;2026-12-20\r\n"));
    {
        FrmEntrainement f(session);
        f.Commence();
        EXPECT_EQ(script->TextesMessages(), QStringList{MessageLignesEtrangeres(1)});
        // The one due item first.
        EXPECT_EQ(f.SeanceEnCours()->Courante().element, (Element{12, Sorte::MotsCles}));
        f.Repond(f.SeanceEnCours()->Courante().bonne);
        // The answer is logged at once, from where the item stood.
        const LectureRegistre log = LitRegistre(FichierRegistre(session.DossierDocuments));
        // A starting line recording box 3, then the answer marked right.
        ASSERT_EQ(log.lignes.size(), 2u);
        EXPECT_TRUE(log.lignes[0].depart);
        EXPECT_EQ(log.lignes[0].boite, 3);
        EXPECT_TRUE(log.lignes[1].juste);
    }
    // Closed: the progress file follows, the damaged line kept at its end.
    const LectureEntrainement lu = LitEntrainement(FichierEntrainement(session.DossierDocuments));
    EXPECT_EQ(lu.progres.at({5, Sorte::Image}).echeance, QDate(2026, 12, 20));
    EXPECT_GE(lu.progres.at({12, Sorte::MotsCles}).boite, 4);
    // A right answer from box 3 pushes item 12 to box 4 or higher and more than 8 days past
    // `kJour`; item 5 keeps its date.
    EXPECT_GT(lu.progres.at({12, Sorte::MotsCles}).echeance, kJour.addDays(8));
    EXPECT_TRUE(LitOctets(FichierEntrainement(session.DossierDocuments)).endsWith("abimee\r\n"));
    EXPECT_EQ(script->messages.size(), 1u);
}

TEST_F(FenetresEntrainement, OversizedFilesAreAnnouncedOnceBeforeTheyAreRead)
{
    const auto avertissements = [&](const QString &fichier) {
        int n = 0;
        for (const QString &m : script->TextesMessages())
            n += m.contains(fichier) && m.contains(QStringLiteral("bien plus qu'"));
        return n;
    };
    const std::pair<QString, qint64> cas[] = {
        {FichierEntrainement(session.DossierDocuments), kOctetsPourUnGrosFichierEntrainement},
        {FichierRegistre(session.DossierDocuments), kOctetsPourUnGrosRegistreEntrainement}};
    for (const auto &[fichier, plafond] : cas) {
        SCOPED_TRACE(fichier.toStdString());
        // Both files are removed before each case, so the other file's earlier content cannot add
        // a warning.
        QFile::remove(FichierEntrainement(session.DossierDocuments));
        QFile::remove(FichierRegistre(session.DossierDocuments));
        // A boundary check: the limit itself gives no warning, one byte more gives exactly one.
        for (const qint64 taille : {plafond, plafond + 1}) {
            SCOPED_TRACE(taille);
            ASSERT_TRUE(EcritOctets(fichier, QByteArray(taille, 'x')));
            const int attendus = taille > plafond ? 1 : 0;
            script->messages.clear();
            {
                FrmEntrainement f(session);
                f.Commence();
                EXPECT_EQ(avertissements(fichier), attendus);
                if (attendus) {
                    // The warning must be the very first message and contain the size as the
                    // French locale formats it.
                    EXPECT_TRUE(script->messages.front().texte.contains(QLocale(QLocale::French).toString(taille)))
                        << "told before anything else, with the size";
                }
            }
            script->messages.clear();
            // The progress window reads the files in its constructor, since the warnings are
            // counted right after it is built.
            FrmProgres p(session);
            EXPECT_EQ(avertissements(fichier), attendus);
            // Read again for new settings: not told twice.
            p.SpnRetention->setValue(p.SpnRetention->value() - 1);
            EXPECT_EQ(avertissements(fichier), attendus);
        }
    }
}

// The pictures fill the window they are in and never push the answers out
// of a small one.
TEST(MesuresEntrainement, PicturesFollowTheWindowsSize)
{
    HauteursImages avant;
    for (const QSize fenetre : {QSize(640, 480), QSize(1024, 700), QSize(1280, 900), QSize(1900, 1100)}) {
        SCOPED_TRACE(testing::Message() << fenetre.width() << 'x' << fenetre.height());
        const HauteursImages h = HauteursPourFenetre(fenetre);
        EXPECT_GE(h.question, avant.question);
        EXPECT_GE(h.reponse, avant.reponse);
        // Above 700 pixels of height, four answers side by side must fit: at 1024 wide,
        // (1024-120)/4 = 226, so the answer height may be at most (226-30)/0.56 = 350.
        if (fenetre.height() >= 700) {
            // Four answers side by side fit the width, and the pictures the height.
            EXPECT_LE(4 * (h.reponse * 0.56 + 30) + 120, fenetre.width());
            EXPECT_LE(h.reponse + 330, fenetre.height());
            EXPECT_LE(h.question + 330, fenetre.height());
        }
        avant = h;
    }
    // Between the smallest and the largest window, the answer pictures more than double.
    EXPECT_GT(HauteursPourFenetre({1900, 1100}).reponse, 2 * HauteursPourFenetre({640, 480}).reponse);
}

TEST_F(FenetresEntrainement, PicturesGrowWithTheWindow)
{
    FrmEntrainement f(session);
    f.resize(800, 600);
    f.Commence();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // Up to a question with a picture.
    for (int i = 0; i < 10 && f.ImgQuestion->isHidden(); ++i) {
        f.Repond(f.SeanceEnCours()->Courante().bonne);
        f.Suivante();
    }
    ASSERT_FALSE(f.ImgQuestion->isHidden());
    const int petite = f.ImgQuestion->pixmap().height();
    f.resize(1600, 1000);
    // Lets the resize reach the form before the new picture is read.
    QApplication::processEvents();
    EXPECT_GT(f.ImgQuestion->pixmap().height(), petite);
    EXPECT_EQ(f.ImgQuestion->pixmap().height(), HauteursPourFenetre(f.size()).question);
}

TEST_F(FenetresEntrainement, BackgroundTakesTheCourseWindowsColour)
{
    ASSERT_TRUE(EcritEnregistrementCouleur(FichierCouleurCentrale(session.DossierDocuments), 1, 3));
    FrmEntrainement f(session);
    EXPECT_EQ(f.CouleurFond(), CouleurPalette(3));
    // Changed meanwhile from the main window: read again when the window
    // becomes active coming from another window of the program.
    ASSERT_TRUE(EcritEnregistrementCouleur(FichierCouleurCentrale(session.DossierDocuments), 1, 9));
    // Called directly, in place of the window becoming active again.
    f.CouleurDeFond();
    EXPECT_EQ(f.CouleurFond(), CouleurPalette(9));
}

TEST_F(FenetresEntrainement, ProgressWindowShowsWhatIsDueAndWhatIsRememberedAndPrintsIt)
{
    Progres p;
    // Item 1's picture is in box 3 and due in two days, its reading in box 1 and due today; item
    // 22's keywords are in box 5 and overdue by one day.
    p[{1, Sorte::Image}] = EtapeDeBoite(3, kJour.addDays(2));
    p[{1, Sorte::Lecture}] = EtapeDeBoite(1, kJour);
    p[{22, Sorte::MotsCles}] = EtapeDeBoite(5, kJour.addDays(-1));
    ASSERT_TRUE(EcritEntrainement(FichierEntrainement(session.DossierDocuments), p));
    // A new item answered right, then on its due day, then early and wrong:
    // one answer when due, right.
    QByteArray log;
    // Only the answer given on day -7 was given on its due day, hence "1 sur 1". The three answers
    // fall on three different days, hence "Jours … : 3".
    for (const auto &[jours, juste] : {std::pair{-10, true}, {-7, true}, {-6, false}}) {
        LigneRegistre l;
        l.jour = kJour.addDays(jours);
        l.element = {5, Sorte::Image};
        l.juste = juste;
        log += FormateLigne(l);
    }
    ASSERT_TRUE(EcritOctets(FichierRegistre(session.DossierDocuments), log));

    FrmProgres f(session);
    EXPECT_EQ(f.LabDus->text(),
              QStringLiteral("À revoir aujourd’hui\u00A0: 3 – demain\u00A0: 3 – d’ici 7 jours\u00A0: 4 – "
                             "d’ici 30 jours\u00A0: 4"));
    EXPECT_EQ(f.LabJustes->text(), QStringLiteral("Réponses justes à l’échéance ces 30 derniers jours\u00A0: "
                                                  "100\u00A0% (1 sur 1) – visé\u00A0: 90\u00A0%"));
    EXPECT_EQ(f.LabJours->text(), QStringLiteral("Jours d’entraînement ces 30 derniers jours\u00A0: 3"));
    struct Cas {
        qint16 carte;
        Sorte sorte;
        const char *nom;
    };
    const Cas cas[] = {
        {1, Sorte::Image, "Le Bateleur, Image\u00A0: 94\u00A0% de chances de s’en souvenir aujourd’hui"},
        {1, Sorte::MotsCles, "Le Bateleur, Mots clés\u00A0: pas encore vue"},
        {1, Sorte::Lecture, "Le Bateleur, Lecture\u00A0: 90\u00A0% de chances de s’en souvenir aujourd’hui"},
        {22, Sorte::MotsCles, "Le Mat, Mots clés\u00A0: 90\u00A0% de chances de s’en souvenir aujourd’hui"},
        {13, Sorte::Image, "L’Arcane sans Nom, Image\u00A0: pas encore vue"},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        const BarreMaitrise *b = f.Barre(c.carte, c.sorte);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->accessibleName(), QString::fromUtf8(c.nom));
    }
    // The bars fade as the days go by.
    EXPECT_GT(*f.Barre(1, Sorte::Image)->Souvenir(), *f.Barre(22, Sorte::MotsCles)->Souvenir() - 0.001);
    jour = kJour.addDays(60);
    f.Actualise();
    // Sixty days later the same bar must show less than 0.7.
    EXPECT_LT(*f.Barre(1, Sorte::Image)->Souvenir(), 0.7);
    jour = kJour;
    f.Actualise();
    // `ImgCarte` is indexed by card number, from 1 to 22.
    for (qint16 carte = 1; carte <= 22; ++carte) {
        EXPECT_EQ(f.ImgCarte[static_cast<std::size_t>(carte)]->accessibleName(), NomCarte(carte));
        EXPECT_FALSE(f.ImgCarte[static_cast<std::size_t>(carte)]->pixmap().isNull());
    }

    // The share wanted moves the due dates.
    f.SpnRetention->setValue(95);
    // The spin box writes the share to the settings file at once, as 0.95, and the target shown
    // follows it.
    EXPECT_EQ(LitReglages(FichierReglages(session.DossierDocuments)).retention, 0.95);
    EXPECT_TRUE(f.LabJustes->text().endsWith(QStringLiteral("95\u00A0%")));

    const QString pdf = temp.filePath(QStringLiteral("progres.pdf"));
    // The variable sends printing to a PDF at the given path, and is unset right after the click
    // so later tests print normally.
    qputenv("VELARCANE_IMPRESSION", "pdf:" + pdf.toUtf8());
    QTest::mouseClick(f.CmdImprimer, Qt::LeftButton);
    qunsetenv("VELARCANE_IMPRESSION");
    const QString texte = PagesPdf(pdf).join(u'\n');
    EXPECT_TRUE(texte.contains(QStringLiteral("Progrès de l’entraînement")));
    EXPECT_TRUE(texte.contains(QStringLiteral("À revoir aujourd’hui")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Réponses justes à l’échéance")));
    for (const char *ligne : {"I - Le Bateleur", "XXI - Le Monde", "Le Mat", "94", "LMMJVSD"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(ligne))) << ligne;
    EXPECT_TRUE(script->messages.empty()) << script->TextesMessages().join(u'|').toStdString();
}

}  // namespace
