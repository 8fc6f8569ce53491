#include "bilan.h"
#include "couleurs.h"
#include "dossierentrainement.h"
#include "fichierentraine.h"
#include "frmentrainement.h"
#include "frmprogres.h"
#include "registreentraine.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include <cerrno>

#include "sorties.h"

namespace {

const QDate kJour(2026, 12, 13);

class FenetresEntrainement : public DossierEntrainement {
protected:
    void SetUp() override
    {
        DossierEntrainement::SetUp();
        HorlogeEntrainement() = [this] { return jour; };
    }
    void TearDown() override
    {
        HorlogeEntrainement() = [] { return QDate::currentDate(); };
        DossierEntrainement::TearDown();
    }

    // Keys go where the user's keys go: to the control with the focus.
    static void Touche(Qt::Key touche, Qt::KeyboardModifiers modificateurs = Qt::NoModifier)
    {
        QWidget *cible = QApplication::focusWidget();
        ASSERT_NE(cible, nullptr);
        QTest::keyClick(cible, touche, modificateurs);
    }

    // Answers every question from the keyboard, the ones listed wrongly;
    // returns the items missed.
    std::vector<Element> RepondTout(FrmEntrainement &f, std::set<int> manquees)
    {
        std::vector<Element> manques;
        std::set<Sorte> sortes;
        while (f.Pages->currentIndex() == 0) {
            const Seance &s = *f.SeanceEnCours();
            const Question q = s.Courante();
            sortes.insert(q.element.sorte);
            SCOPED_TRACE(testing::Message() << "question " << s.Indice() + 1);
            VerifieNomsAccessibles(f, q);

            const bool manque = manquees.count(s.Indice());
            const int choix = manque ? (q.bonne + 1) % static_cast<int>(q.choix.size()) : q.bonne;
            Touche(static_cast<Qt::Key>(Qt::Key_1 + choix));
            EXPECT_EQ(s.Donnee(), choix);
            const QString nom = NomCarte(q.Carte());
            EXPECT_TRUE(f.LabResultat->text().startsWith(manque ? QStringLiteral("Non") : QStringLiteral("Juste")));
            EXPECT_TRUE(f.LabResultat->text().contains(nom));
            EXPECT_EQ(f.LabPourquoi->text(), q.pourquoi);
            EXPECT_TRUE(f.CmdLecon->isVisible());
            EXPECT_EQ(QApplication::focusWidget(), f.CmdSuivante);
            // A second key changes nothing.
            Touche(static_cast<Qt::Key>(Qt::Key_1 + q.bonne));
            EXPECT_EQ(s.Donnee(), choix);
            if (manque)
                manques.push_back(q.element);
            Touche(Qt::Key_Return);
        }
        EXPECT_EQ(sortes.size(), 3u) << "the three kinds of questions";
        return manques;
    }

    static void VerifieNomsAccessibles(const FrmEntrainement &f, const Question &q)
    {
        for (std::size_t i = 0; i < f.CmdReponse.size(); ++i) {
            const BoutonReponse *b = f.CmdReponse[i];
            ASSERT_EQ(b->isVisible(), i < q.choix.size());
            if (i < q.choix.size()) {
                EXPECT_EQ(b->accessibleName(), QStringLiteral("%1 : %2").arg(i + 1).arg(q.choix[i].texte));
            }
        }
        EXPECT_EQ(f.ImgQuestion->isVisible(), q.element.sorte != Sorte::MotsCles);
        if (q.element.sorte == Sorte::Image) {
            EXPECT_FALSE(f.ImgQuestion->pixmap().isNull());
            EXPECT_FALSE(f.ImgQuestion->accessibleName().isEmpty());
            EXPECT_FALSE(f.ImgQuestion->accessibleName().contains(NomCarte(q.Carte()))) << "gives the answer away";
        } else if (q.element.sorte == Sorte::MotsCles) {
            EXPECT_EQ(f.LabIndice->text(), q.indice);
            for (std::size_t i = 0; i < q.choix.size(); ++i)
                EXPECT_FALSE(f.CmdReponse[i]->Image->pixmap().isNull());
        }
    }

    QDate jour = kJour;
};

TEST_F(FenetresEntrainement, WholeSessionFromTheKeyboardThenTheDueItemsTheNextDay)
{
    FrmEntrainement f;
    QSignalSpy lecons(&f, &FrmEntrainement::LeconDemandee);
    f.Commence();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.activateWindow();
    ASSERT_EQ(f.SeanceEnCours()->Nombre(), 10);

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
    EXPECT_EQ(lecons.at(0).at(0).value<qint16>(), manques.front().carte);

    const LectureEntrainement lu = LitEntrainement(FichierEntrainement());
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
    Touche(Qt::Key_1);
    Touche(Qt::Key_Return);
    debut.insert(demain.Courante().element);
    EXPECT_EQ(debut, std::set<Element>(manques.begin(), manques.end()));
}

TEST_F(FenetresEntrainement, UnwritableFolderSessionRunsAndSaysProgressIsNotKept)
{
    const QString pasUnDossier = temp.filePath(QStringLiteral("pas-un-dossier"));
    ASSERT_TRUE(EcritOctets(pasUnDossier, "x"));
    Etat().DossierDocuments = pasUnDossier + QLatin1Char('/');
    FrmEntrainement f;
    f.Commence();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.activateWindow();
    RepondTout(f, {});
    EXPECT_EQ(f.LabScore->text(), QStringLiteral("Score\u00A0: 10 sur 10"));
    EXPECT_FALSE(f.ProgresGarde());
    EXPECT_EQ(script->TextesMessages(), QStringList{MessageProgresNonGarde(FichierRegistre(), {ENOTDIR})});
    EXPECT_TRUE(script->TextesMessages().value(0).contains(QStringLiteral("le dossier est introuvable")));
}

TEST_F(FenetresEntrainement, DamagedLineIsToldOnceAndTheRestIsKept)
{
    ASSERT_TRUE(EcritOctets(FichierEntrainement(), "12;MOTS;3;2026-12-10\r\nabimee\r\n05;IMAGE;2;2026-12-20\r\n"));
    {
        FrmEntrainement f;
        f.Commence();
        EXPECT_EQ(script->TextesMessages(), QStringList{MessageLignesEtrangeres(1)});
        // The one due item first.
        EXPECT_EQ(f.SeanceEnCours()->Courante().element, (Element{12, Sorte::MotsCles}));
        f.Repond(f.SeanceEnCours()->Courante().bonne);
        // The answer is logged at once, from where the item stood.
        const LectureRegistre log = LitRegistre(FichierRegistre());
        ASSERT_EQ(log.lignes.size(), 2u);
        EXPECT_TRUE(log.lignes[0].depart);
        EXPECT_EQ(log.lignes[0].boite, 3);
        EXPECT_TRUE(log.lignes[1].juste);
    }
    // Closed: the progress file follows, the damaged line kept at its end.
    const LectureEntrainement lu = LitEntrainement(FichierEntrainement());
    EXPECT_EQ(lu.progres.at({5, Sorte::Image}).echeance, QDate(2026, 12, 20));
    EXPECT_GE(lu.progres.at({12, Sorte::MotsCles}).boite, 4);
    EXPECT_GT(lu.progres.at({12, Sorte::MotsCles}).echeance, kJour.addDays(8));
    EXPECT_TRUE(LitOctets(FichierEntrainement()).endsWith("abimee\r\n"));
    EXPECT_EQ(script->messages.size(), 1u);
}

TEST_F(FenetresEntrainement, BackgroundTakesTheCourseWindowsColour)
{
    ASSERT_TRUE(EcritEnregistrementCouleur(FichierCouleurCentrale(), 1, 3));
    FrmEntrainement f;
    EXPECT_EQ(f.CouleurFond(), CouleurPalette(3));
    // Changed meanwhile from the main window: read again when the window
    // becomes active coming from another window of the program.
    ASSERT_TRUE(EcritEnregistrementCouleur(FichierCouleurCentrale(), 1, 9));
    f.CouleurDeFond();
    EXPECT_EQ(f.CouleurFond(), CouleurPalette(9));
}

TEST_F(FenetresEntrainement, ProgressWindowShowsBoxesAndDueItemsAndPrintsThem)
{
    Progres p;
    p[{1, Sorte::Image}] = EtapeDeBoite(3, kJour.addDays(2));
    p[{1, Sorte::Lecture}] = EtapeDeBoite(1, kJour);
    p[{22, Sorte::MotsCles}] = EtapeDeBoite(5, kJour.addDays(-1));
    ASSERT_TRUE(EcritEntrainement(FichierEntrainement(), p));

    FrmProgres f;
    EXPECT_EQ(f.LabDus->text(), QStringLiteral("Éléments à revoir aujourd'hui : 2"));
    struct Cas {
        qint16 carte;
        Sorte sorte;
        int boite;
        const char *nom;
    };
    const Cas cas[] = {
        {1, Sorte::Image, 3, "Le Bateleur, Image : boîte 3 sur 5"},
        {1, Sorte::MotsCles, 0, "Le Bateleur, Mots clés : pas encore vue"},
        {1, Sorte::Lecture, 1, "Le Bateleur, Lecture : boîte 1 sur 5"},
        {22, Sorte::MotsCles, 5, "Le Mat, Mots clés : boîte 5 sur 5"},
        {13, Sorte::Image, 0, "L'Arcane sans Nom, Image : pas encore vue"},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        const BarreMaitrise *b = f.Barre(c.carte, c.sorte);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->Boite(), c.boite);
        EXPECT_EQ(b->accessibleName(), QString::fromUtf8(c.nom));
    }
    for (qint16 carte = 1; carte <= 22; ++carte) {
        EXPECT_EQ(f.ImgCarte[static_cast<std::size_t>(carte)]->accessibleName(), NomCarte(carte));
        EXPECT_FALSE(f.ImgCarte[static_cast<std::size_t>(carte)]->pixmap().isNull());
    }

    const QString pdf = temp.filePath(QStringLiteral("progres.pdf"));
    qputenv("VELARCANE_IMPRESSION", "pdf:" + pdf.toUtf8());
    QTest::mouseClick(f.CmdImprimer, Qt::LeftButton);
    qunsetenv("VELARCANE_IMPRESSION");
    const QString texte = PagesPdf(pdf).join(u'\n');
    EXPECT_TRUE(texte.contains(QStringLiteral("Progrès de l'entraînement")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Éléments à revoir aujourd'hui : 2")));
    for (const char *ligne : {"I - Le Bateleur", "XXI - Le Monde", "Le Mat", "3/5", "5/5", "1/5"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(ligne))) << ligne;
    EXPECT_TRUE(script->messages.empty()) << script->TextesMessages().join(u'|').toStdString();
}

}  // namespace
