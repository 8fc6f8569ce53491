/*
 * Drives the real TarotCours1 course window in a temporary program folder. Each test opens it on a
 * spread kind and a tab, then works its scroll bars, tabs, menus and keys. It checks the labels,
 * the section written to the work file, the enlarged card window FrmBMP and the PDF printed.
 * Printing goes to the file named by VELARCANE_IMPRESSION, and ImagesDuCours, installed as the
 * print image source, logs every header picture asked for. Controls are found by object names made
 * of a control name and a tab index. The FrmGestCry author dialog behind MenCry is answered by a
 * timer while it runs modally.
 */
#include "boiterichtexte.h"
#include "couleurs.h"
#include "dossiercours.h"
#include "feuilles.h"
#include "frmbmp.h"
#include "frmgestcry.h"
#include "imprimante.h"
#include "tarotcours1.h"
#include "twips.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "sorties.h"

#include <gtest/gtest.h>

namespace {

// The title of each document printed, in order: the first line of its
// pages, its spaces simplified as the PDF reader gives them. Every page must
// carry its own number.
QStringList TitresDesDocuments(const QStringList &pages)
{
    QStringList titres;
    for (int p = 0; p < pages.size(); ++p) {
        // The page counter runs over the whole job, so page p (counted from 0) must show "Page
        // p+1".
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Page %1").arg(p + 1))) << p;
        const QString titre = pages[p].section(QLatin1Char('\n'), 0, 0).simplified();
        // Consecutive pages with the same first line are one document. Two documents in a row with
        // the same title therefore count once.
        if (titres.isEmpty() || titres.last() != titre)
            titres << titre;
    }
    return titres;
}

// The header picture comes from the enlarged card window: each page printed
// with a picture asks for its path once.
class ImagesDuCours : public ImagesImpression {
public:
    QStringList demandes;
    QImage image;
    QString CheminImageAgrandie() const override
    {
        // The path tagged on the current enlarged card window is both returned and logged.
        // const_cast is needed because the override is const while the log must grow.
        const QString chemin = Tag(FrmBMP::Existante());
        const_cast<ImagesDuCours *>(this)->demandes << chemin;
        return chemin;
    }
    QString CheminImageCentrale() const override { return {}; }
    void ChargeImageCentrale(const QString &chemin) override
    {
        // An empty path keeps the previous image.
        if (!chemin.isEmpty())
            image.load(chemin);
    }
    QImage ImageCentrale() const override { return image; }
};

class CoursTest : public DossierCours {
protected:
    void SetUp() override
    {
        DossierCours::SetUp();
        pdf = temp.filePath(QStringLiteral("cours.pdf"));
        // Print jobs go to this PDF instead of a printer. A test that unsets the variable gets the
        // print dialog instead.
        qputenv("VELARCANE_IMPRESSION", "pdf:" + pdf.toUtf8());
        DefinitImagesImpression(&images);
    }
    void TearDown() override
    {
        // The window may already have deleted itself, leaving the QPointer null, and deleting null
        // does nothing. It is deleted before the images and the platform are taken away, while
        // everything it uses is still installed.
        delete fenetre.data();
        DefinitImagesImpression(nullptr);
        qunsetenv("VELARCANE_IMPRESSION");
        DossierCours::TearDown();
    }

    TarotCours1 &Ouvre(qint16 cartes, qint16 onglet)
    {
        // The previous window goes first, taking its enlarged card with it, so FrmBMP::Existante
        // then belongs to the new window.
        delete fenetre.data();
        // The window reads its spread kind and starting tab from the session it is built on.
        session.TirageCourant.NombreDeCartes = SorteDesCartes(cartes);
        session.OngletCours = onglet;
        fenetre = new TarotCours1(session);
        return *fenetre;
    }

    template <class T>
    T *Controle(const QString &nom) const
    {
        return fenetre->findChild<T *>(nom);
    }
    QLabel *Etiquette(const char *nom, int i) const
    {
        // For example, Lab22 on tab 3 is Lab22_3.
        return Controle<QLabel>(QStringLiteral("%1_%2").arg(QLatin1String(nom)).arg(i));
    }
    QScrollBar *Defilement(int i) const { return Controle<QScrollBar>(QStringLiteral("HScroll1_%1").arg(i)); }
    BoiteRichTexte *Texte(int i) const { return Controle<BoiteRichTexte>(QStringLiteral("RichTextBox2_%1").arg(i)); }
    QAction *Menu(int i) const { return Controle<QAction>(QStringLiteral("MenFichier_%1").arg(i)); }
    QTabWidget *Onglets() const { return Controle<QTabWidget>(QStringLiteral("SSTab1")); }

    std::string Section(const char *fichier, const std::string &cle) const
    {
        // The section with its header and closing, plus the CRLF the window writes after it. This
        // is the byte form in which the work file is compared.
        return LitSection(QFile::encodeName(programme + QLatin1String(fichier)).toStdString(), cle, true, true) +
               "\r\n";
    }

    // A QPointer, so a window that closed and deleted itself reads as null.
    QPointer<TarotCours1> fenetre;
    ImagesDuCours images;
    QString pdf;
};

TEST_F(CoursTest, wheelExercisesOpenOnThreePositionsAndSingleTabsHideTheirScrollers)
{
    TarotCours1 &f = Ouvre(12, 3);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Le Tarot Astrologique"));
    EXPECT_TRUE(f.windowState() & Qt::WindowMaximized);
    ASSERT_EQ(Onglets()->currentIndex(), 3);
    EXPECT_EQ(session.OngletCours, 3);
    const QStringList legendes = {QStringLiteral("&Introduction"), QStringLiteral("&Méthode"), QStringLiteral("&Leçon"),
                                  QStringLiteral("&Exercices"), QStringLiteral("&Corrigés")};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Onglets()->tabText(i), legendes[i]);
    // Lab22 holds the total, three exercises on the wheel, and the scroll bar's maximum matches
    // it.
    EXPECT_EQ(Etiquette("Lab22", 3)->text(), QStringLiteral("3"));
    EXPECT_EQ(Defilement(3)->maximum(), 3);
    EXPECT_EQ(Etiquette("LabTitr", 3)->text(), QStringLiteral("Le Tarot Astrologique - Exercice n° 1"));
    // Opening writes exercise 1's section to the work file.
    EXPECT_EQ(LitOctets(Temporaire()).toStdString(), Section("Tar12Ex.Rtf", "EXERCICE 01"));
    EXPECT_FALSE(Texte(3)->toPlainText().trimmed().isEmpty());
    EXPECT_TRUE(Menu(1)->isVisible());
    EXPECT_EQ(Menu(1)->text(), QStringLiteral("Imprimer &tous les exercices et corrigés"));

    // The introduction and method tabs have one page each, so the chooser, both numbers and the
    // print-all entry hide.
    for (int i : {0, 1}) {
        Onglets()->setCurrentIndex(i);
        EXPECT_TRUE(Defilement(i)->isHidden()) << i;
        EXPECT_TRUE(Etiquette("Lab01", i)->isHidden()) << i;
        EXPECT_TRUE(Etiquette("Lab22", i)->isHidden()) << i;
        EXPECT_FALSE(Menu(1)->isVisible()) << i;
        EXPECT_EQ(Menu(0)->text(), QStringLiteral("&Imprimer"));
    }
    // The loop ends on tab 1, whose text is the wheel's own TIR12 INTRO.
    EXPECT_EQ(LitOctets(Temporaire()).toStdString(), Section("TarIntro.RTF", "TIR12 INTRO"));
    Onglets()->setCurrentIndex(0);
    // Tab 0 shows the general TAROT INTRO, whatever the spread.
    EXPECT_EQ(LitOctets(Temporaire()).toStdString(), Section("TarIntro.RTF", "TAROT INTRO"));
    EXPECT_EQ(Etiquette("LabTitr", 0)->text(), QStringLiteral("Le Tarot Astrologique - Présentation "));
}

TEST_F(CoursTest, exerciseFourThenTheCorrectionsTabShowsCorrectionFour)
{
    Ouvre(4, 3);
    Defilement(3)->setValue(4);
    EXPECT_EQ(Etiquette("Lab01", 3)->text(), QStringLiteral("4"));
    EXPECT_EQ(Menu(0)->text(), QStringLiteral("&Imprimer exercice 4"));
    EXPECT_EQ(LitOctets(Temporaire()).toStdString(), Section("Tar04Ex.Rtf", "EXERCICE 04"));

    // A real click, so the tab bar's own path for changing tabs runs.
    QTest::mouseClick(Onglets()->tabBar(), Qt::LeftButton, {}, Onglets()->tabBar()->tabRect(4).center());
    ASSERT_EQ(Onglets()->currentIndex(), 4);
    EXPECT_EQ(session.OngletCours, 4);
    // The corrections tab opens on the exercise's position.
    EXPECT_EQ(Defilement(4)->value(), 4);
    EXPECT_EQ(Etiquette("LabTitr", 4)->text(), QStringLiteral("Le Tirage en Croix - Corrigé n° 4"));
    EXPECT_EQ(Menu(0)->text(), QStringLiteral("&Imprimer corrigé 4"));
    EXPECT_EQ(LitOctets(Temporaire()).toStdString(), Section("Tar04Ex.Rtf", "CORRIGE 04"));

    // And back: the exercise follows the correction.
    Defilement(4)->setValue(2);
    // Moving either chooser moves the other. The position is noted for tab 4 under the cross.
    EXPECT_EQ(Defilement(3)->value(), 2);
    EXPECT_EQ(PositionCours(session.PositionsCours, 4, SorteTirage::Croix), 2);
}

TEST_F(CoursTest, lessonOfCard22AndTheEnlargedCard)
{
    Ouvre(4, 2);
    // Lesson 22 has no numeral in its title, and it opens the enlarged card on TARO22.
    Defilement(2)->setValue(22);
    EXPECT_EQ(Etiquette("LabTitr", 2)->text(), QStringLiteral("Le Tirage en Croix - Interprétations Lame "));
    EXPECT_EQ(Menu(0)->text(), QStringLiteral("&Imprimer Leçon Le Mat"));
    EXPECT_EQ(Menu(1)->text(), QStringLiteral("Imprimer le texte de &toutes les leçons"));
    FrmBMP *agrandie = FrmBMP::Existante();
    ASSERT_NE(agrandie, nullptr);
    EXPECT_TRUE(agrandie->isVisible());
    EXPECT_EQ(agrandie->windowTitle(), QStringLiteral("Le Mat"));
    EXPECT_EQ(Tag(agrandie), programme + QStringLiteral("BMP/TARO22.Bmp"));
    EXPECT_TRUE(session.ImageAgrandieOuverte);

    // Card 3 on screen: the lesson file's sections in order, the first with
    // the header, the last with the closing, a "\par " line before each
    // position.
    Defilement(2)->setValue(3);
    const std::string ecrit = LitOctets(Temporaire()).toStdString();
    const std::string fichier = QFile::encodeName(programme + QStringLiteral("Tar04Txt.Rtf")).toStdString();
    // rfind from 0 can only match at 0, so this checks the start of the work file. It must open
    // with the header section, then 03FIN00, then 00SEN00, each followed by CRLF, then a "\par "
    // line.
    EXPECT_EQ(ecrit.rfind(LitSection(fichier, "00XXX00", true, false) + "\r\n" +
                              LitSection(fichier, "03FIN00", false, false) + "\r\n" +
                              LitSection(fichier, "00SEN00", false, false) + "\r\n\\par \r\n",
                          0),
              0u);
    // The work file must end with the last position's section 03FIN04 and then the 03FIN-4
    // closing.
    const std::string fin = "\\par \r\n" + LitSection(fichier, "03FIN04", false, false) + "\r\n" +
                            LitSection(fichier, "03FIN-4", false, true) + "\r\n";
    EXPECT_EQ(ecrit.substr(ecrit.size() - fin.size()), fin);
    std::size_t lignesPar = 0;
    // Each search restarts one byte past the last match. Two "\par " lines in a row share their
    // CRLF, and both are still counted.
    for (std::size_t p = ecrit.find("\r\n\\par \r\n"); p != std::string::npos; p = ecrit.find("\r\n\\par \r\n", p + 1))
        ++lignesPar;
    EXPECT_EQ(lignesPar, 12u);
    // The enlarged card follows the lesson shown.
    EXPECT_EQ(Tag(FrmBMP::Existante()), programme + QStringLiteral("BMP/TARO03.Bmp"));
    EXPECT_EQ(FrmBMP::Existante()->windowTitle(), QStringLiteral("III - L'Impératrice"));
}

TEST_F(CoursTest, positionsAreRememberedPerSpreadKindWithFallback)
{
    Ouvre(12, 3);
    Defilement(3)->setValue(2);
    Ouvre(4, 3);
    // The cross has nothing noted for exercises yet, so it opens on 1.
    EXPECT_EQ(Defilement(3)->value(), 1);
    Defilement(3)->setValue(5);
    Ouvre(12, 3);
    EXPECT_EQ(Defilement(3)->value(), 2) << "the wheel's own value";
    EXPECT_EQ(Etiquette("Lab01", 3)->text(), QStringLiteral("2"));
    // Noted directly, beyond the wheel's range.
    NotePositionCours(session.PositionsCours, 3, SorteTirage::Roue, 5);
    Ouvre(12, 3);
    EXPECT_EQ(Defilement(3)->value(), 1) << "5 lies beyond the wheel's three exercises";
    Ouvre(4, 2);
    EXPECT_EQ(Defilement(3)->value(), 5) << "the cross remembers 5; the tab asked for opens first";
    EXPECT_EQ(Onglets()->currentIndex(), 2);
}

TEST_F(CoursTest, printAllEndsOnThePositionShownBefore)
{
    // From each starting position, printing all must print the three corrections in order and then
    // come back to where it started.
    for (int depart : {3, 2, 1}) {
        SCOPED_TRACE(depart);
        QFile::remove(pdf);
        Ouvre(12, 4);
        Defilement(4)->setValue(depart);
        Menu(1)->trigger();
        EXPECT_EQ(TitresDesDocuments(PagesPdf(pdf, false)),
                  (QStringList{QStringLiteral("Le Tarot Astrologique - Corrigé n° 1"),
                               QStringLiteral("Le Tarot Astrologique - Corrigé n° 2"),
                               QStringLiteral("Le Tarot Astrologique - Corrigé n° 3")}));
        EXPECT_EQ(TitrePdf(pdf), QStringLiteral("Le Tarot Astrologique - Tous les exercices et corrigés"));
        // The chooser, the title and the work file all return to the starting correction.
        EXPECT_EQ(Defilement(4)->value(), depart);
        EXPECT_EQ(Etiquette("LabTitr", 4)->text(), QStringLiteral("Le Tarot Astrologique - Corrigé n° %1").arg(depart));
        EXPECT_EQ(LitOctets(Temporaire()).toStdString(), Section("Tar12Ex.Rtf", "CORRIGE 0" + std::to_string(depart)));
        EXPECT_TRUE(images.demandes.isEmpty()) << "no card beside a correction";
        // The window changes no current folder through the platform.
        EXPECT_TRUE(plateformeTest->dossiersCourants.isEmpty()) << "files are reached by their full paths";
    }
}

TEST_F(CoursTest, printAllTheCrossLessonsThemeByThemeWithTheirCards)
{
    Ouvre(4, 2);
    // Set to 21 before printing, and checked again afterwards.
    Defilement(2)->setValue(21);
    Menu(1)->trigger();
    const QStringList pages = PagesPdf(pdf, false);
    ASSERT_GE(pages.size(), 70);
    // One title per document, the page counter running through the whole job.
    const QStringList titres = TitresDesDocuments(pages);
    const QString solvane = QStringLiteral("SOLVANE - Le Tirage en Croix");
    // The plan has 70 documents, but the introduction and the first theme header share the Solvane
    // title, which makes 69. Lessons 1 to 22 of Sentiments are at 1 to 22, the Travail header at
    // 23 and its lessons at 24 to 45, the Finances header at 46 and its lessons at 47 to 68.
    ASSERT_EQ(titres.size(), 69) << titres.join(QLatin1Char('|')).toStdString();  // the two first share a title
    EXPECT_EQ(titres[0], solvane);
    EXPECT_EQ(titres[1], QStringLiteral("Le Tirage en Croix - Interprétations Lame I - Sentiments"));
    // Lesson 22 has no numeral, so its title reads "Lame - Sentiments".
    EXPECT_EQ(titres[22], QStringLiteral("Le Tirage en Croix - Interprétations Lame - Sentiments"));
    EXPECT_EQ(titres[23], solvane);
    EXPECT_EQ(titres[24], QStringLiteral("Le Tirage en Croix - Interprétations Lame I - Travail"));
    EXPECT_EQ(titres[68], QStringLiteral("Le Tirage en Croix - Interprétations Lame - Finances"));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Le Tirage en Croix")));
    EXPECT_EQ(TitrePdf(pdf), QStringLiteral("Le Tirage en Croix - Toutes les leçons"));

    // 66 is 3 × 22. The introduction and the headers ask for no picture.
    ASSERT_EQ(images.demandes.size(), 66) << "each lesson with its card, nothing else";
    EXPECT_EQ(images.demandes.first(), programme + QStringLiteral("BMP/TARO01.Bmp"));
    EXPECT_EQ(images.demandes.last(), programme + QStringLiteral("BMP/TARO22.Bmp"));

    EXPECT_EQ(Defilement(2)->value(), 21);
    // After the job the enlarged card is back on lesson 21.
    EXPECT_EQ(Tag(FrmBMP::Existante()), programme + QStringLiteral("BMP/TARO21.Bmp"));
    // Only the first 200 bytes are compared: the work file again starts with the lesson header
    // section.
    EXPECT_EQ(LitOctets(Temporaire()).left(200),
              QByteArray::fromStdString(Section("Tar04Txt.Rtf", "00XXX00")).left(200));
    EXPECT_EQ(Menu(0)->text(), QStringLiteral("&Imprimer Leçon Le Monde"));
}

TEST_F(CoursTest, printAllCancelledPrintsNothingAndRestoresTheTab)
{
    qunsetenv("VELARCANE_IMPRESSION");
    Ouvre(4, 2);
    Defilement(2)->setValue(7);
    Menu(1)->trigger();
    // Without the PDF variable the print dialog is shown once, and the scripted answer prints
    // nothing.
    EXPECT_EQ(script->dialoguesImpression, 1);
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_EQ(Defilement(2)->value(), 7);
    EXPECT_EQ(Etiquette("LabTitr", 2)->text(), QStringLiteral("Le Tirage en Croix - Interprétations Lame VII"));
    EXPECT_TRUE(LitOctets(Temporaire()).contains("07FIN") == false);
    // The text box still holds the lesson's text.
    EXPECT_GT(Texte(2)->toPlainText().size(), 1000);
}

TEST_F(CoursTest, printCarriesTheCardOnTheLessonsTabOnly)
{
    Ouvre(12, 2);
    Defilement(2)->setValue(12);
    Menu(0)->trigger();
    QStringList pages = PagesPdf(pdf, false);
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Le Tarot Astrologique - Interprétations Lame XII")));
    EXPECT_EQ(TitrePdf(pdf), QStringLiteral("Le Tarot Astrologique - Interprétations Lame XII"));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Page 1")));
    // A lesson prints one header picture, the enlarged card's path.
    EXPECT_EQ(images.demandes, QStringList{programme + QStringLiteral("BMP/TARO12.Bmp")});

    // Once the enlarged window is closed, the lesson prints without a card.
    FrmBMP::Existante()->close();
    // Closing the card window clears the session flag, and the next print asks for no picture.
    EXPECT_FALSE(session.ImageAgrandieOuverte);
    images.demandes.clear();
    Menu(0)->trigger();
    EXPECT_TRUE(images.demandes.isEmpty());

    Onglets()->setCurrentIndex(3);
    // Removed so that the pages read next come from this job only.
    QFile::remove(pdf);
    Menu(0)->trigger();
    pages = PagesPdf(pdf, false);
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Le Tarot Astrologique - Exercice n° 1")));
    // Exercises print without a picture.
    EXPECT_TRUE(images.demandes.isEmpty());
}

TEST_F(CoursTest, shrinkingBelow6000TwipsComesBack)
{
    TarotCours1 &f = Ouvre(4, 1);
    // The window opens maximized; it is taken out of that state so that resizing takes effect.
    f.setWindowState(Qt::WindowNoState);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // The minimum holds for the whole window, frame included.
    auto exterieur = [&] { return f.frameGeometry().size(); };
    // 3000 twips is below the 6000 minimum, so the frame width comes back to 6000 while the height
    // keeps 7000. The height case below works the same way.
    f.resize(EnPixels(3000), EnPixels(7000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return exterieur().width() == EnPixels(6000); })) << exterieur().width();
    EXPECT_EQ(f.height(), EnPixels(7000));
    f.resize(EnPixels(8000), EnPixels(2000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return exterieur().height() == EnPixels(6000); })) << exterieur().height();
    EXPECT_EQ(f.width(), EnPixels(8000));
    // The tab control follows the window, the text box stays above the strip.
    EXPECT_EQ(Onglets()->height(), f.centralWidget()->height() - EnPixels(250));
    const QWidget *cadre = Controle<QWidget>(QStringLiteral("Frame1_1"));
    EXPECT_LT(Texte(1)->geometry().bottom(), cadre->geometry().top());
    // The strip's bottom stays inside the window.
    EXPECT_LE(cadre->mapTo(&f, QPoint(0, cadre->height())).y(), f.height());
}

TEST_F(CoursTest, authoringMenuOnlyWith470)
{
    const struct {
        const char *ligne;
        bool visible;
    } cas[] = {{"", false}, {"/470", true}, {"STOP /470 /home/x", true}, {"14 /47", false}};
    for (const auto &c : cas) {
        plateformeTest->ligneCommande = QString::fromLatin1(c.ligne);
        // Reopened each time, since the command line is read when the window is built.
        Ouvre(4, 1);
        EXPECT_EQ(Controle<QAction>(QStringLiteral("MenCry"))->isVisible(), c.visible) << c.ligne;
    }
}

TEST_F(CoursTest, backgroundFollowsCentrfonOnTabClickAndActivation)
{
    // No colour file: the main window's design background, not black strips
    // beside the tabs.
    session.CouleurCentrale = 0;
    QFile::remove(FichierCouleurCentrale(session.DossierDocuments));
    QFile::remove(FichierCouleurTirage(session.DossierDocuments));
    // With index 0 and neither file, the background is the application palette's window colour.
    EXPECT_EQ(Ouvre(4, 1).CouleurFond(), QApplication::palette().color(QPalette::Window));
    // Only the spread window's file: the colour the main window took from it.
    ASSERT_TRUE(EcritEnregistrementCouleur(FichierCouleurTirage(session.DossierDocuments), 1, 5));
    session.CouleurCentrale = 5;
    EXPECT_EQ(Ouvre(4, 1).CouleurFond(), CouleurPalette(5));

    TarotCours1 &f = Ouvre(4, 1);
    ASSERT_TRUE(EcritEnregistrementCouleur(FichierCouleurCentrale(session.DossierDocuments), 1, 9));
    // A tab change rereads the central colour file and copies its index into the session.
    Onglets()->setCurrentIndex(2);
    EXPECT_EQ(f.CouleurFond(), CouleurPalette(9));
    EXPECT_EQ(session.CouleurCentrale, 9);
    ASSERT_TRUE(EcritEnregistrementCouleur(FichierCouleurCentrale(session.DossierDocuments), 1, 4));
    // Activation from the program rereads the file as well.
    Q_EMIT f.findChild<SuiviActivation *>()->ActiveDepuisLeProgramme();
    EXPECT_EQ(f.CouleurFond(), CouleurPalette(4));
    ASSERT_TRUE(EcritEnregistrementCouleur(FichierCouleurCentrale(session.DossierDocuments), 1, 22));
    Onglets()->setCurrentIndex(3);
    EXPECT_EQ(f.CouleurFond(), CouleurPalette(4)) << "an index beyond the palette changes nothing";
}

TEST_F(CoursTest, missingTextFileIsToldOncePerLoad)
{
    ASSERT_TRUE(QFile::remove(programme + QStringLiteral("Tar04Txt.Rtf")));
    Ouvre(4, 2);
    const QString absent = QStringLiteral("Fichier ") + programme + QStringLiteral("Tar04Txt.Rtf absent !");
    // One message on opening, since the window's first load reads the missing file.
    EXPECT_EQ(script->TextesMessages(), QStringList{absent});
    EXPECT_TRUE(Texte(2)->toPlainText().trimmed().isEmpty());
    Defilement(2)->setValue(2);
    // Another on the next load: one message for each read, not one for each window.
    EXPECT_EQ(script->TextesMessages(), (QStringList{absent, absent}));
    // The title still follows the position without text.
    EXPECT_EQ(Etiquette("LabTitr", 2)->text(), QStringLiteral("Le Tirage en Croix - Interprétations Lame II"));
}

TEST_F(CoursTest, unwritableTempFileIsToldAndTheTextStays)
{
    Ouvre(4, 3);
    const QString avant = Texte(3)->toPlainText();
    ASSERT_FALSE(avant.isEmpty());
    // A folder that does not exist, so the work file cannot be written.
    session.DossierTravail = temp.filePath(QStringLiteral("nulle/part/"));
    Defilement(3)->setValue(2);
    // The message names the source and the key. The text box keeps its previous text.
    EXPECT_EQ(script->TextesMessages(), QStringList{QStringLiteral("Problème avec Tar04Ex.Rtf\n_EXERCICE 02")});
    EXPECT_EQ(Texte(3)->toPlainText(), avant);
    Onglets()->setCurrentIndex(2);
    EXPECT_EQ(script->TextesMessages().last(), QStringLiteral("Problème avec Tar04Txt.Rtf\n_"));
}

TEST_F(CoursTest, quitClosesTheWindowAndTheEnlargedCard)
{
    TarotCours1 &f = Ouvre(12, 2);
    f.show();
    ASSERT_NE(FrmBMP::Existante(), nullptr);
    Controle<QPushButton>(QStringLiteral("BQuitter_2"))->click();
    // Waited for, because the window's deletion happens through the event loop. The QPointer
    // turning null shows it is gone, and the enlarged card and its flag go with it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return fenetre.isNull(); }));
    EXPECT_EQ(FrmBMP::Existante(), nullptr);
    EXPECT_FALSE(session.ImageAgrandieOuverte);

    // A new window opens a new enlarged card window; the main window's way
    // of replacing a course window (deleting it) takes that one away too.
    Ouvre(12, 2);
    ASSERT_NE(FrmBMP::Existante(), nullptr);
    EXPECT_TRUE(FrmBMP::Existante()->isVisible());
    delete fenetre.data();
    EXPECT_EQ(FrmBMP::Existante(), nullptr);

    // The menu entry and the cancel key close it as well.
    Ouvre(4, 3);
    // Entry 3 of the file menu quits.
    Menu(3)->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return fenetre.isNull(); }));
    TarotCours1 &g = Ouvre(4, 3);
    g.show();
    g.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&g));
    // Escape on the active course window closes it.
    QTest::keyClick(&g, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fenetre.isNull(); }));
}

TEST_F(CoursTest, hookGivesAHiddenWindowThatGoesWithItsParent)
{
    session.TirageCourant.NombreDeCartes = SorteTirage::Croix;
    session.OngletCours = 1;
    auto *parent = new QWidget;
    // The hook builds the window hidden and top-level, but owned by parent, so deleting parent
    // deletes it.
    QPointer<QWidget> cours = NouveauTarotCours1(session, parent);
    ASSERT_TRUE(cours);
    EXPECT_EQ(cours->objectName(), QStringLiteral("TarotCours1"));
    EXPECT_FALSE(cours->isVisible());
    EXPECT_TRUE(cours->isWindow());
    delete parent;
    EXPECT_TRUE(cours.isNull());
}

// Answers FrmGestCry once it is up: ticks the boxes named and presses Ok,
// or closes it.
void RepondGestCry(QList<int> cases, bool valide)
{
    // trigger() blocks in the modal dialog's own event loop until the dialog closes. The answer
    // must therefore come from a timer that fires inside that loop, polling every 10 ms.
    auto *minuterie = new QTimer;
    QObject::connect(minuterie, &QTimer::timeout, minuterie, [=] {
        auto *g = qobject_cast<FrmGestCry *>(QApplication::activeModalWidget());
        // Keeps polling until the modal dialog is up and shown.
        if (!g || !g->isVisible())
            return;
        minuterie->stop();
        // deleteLater, not delete, because the timer is still inside its own timeout slot.
        minuterie->deleteLater();
        // cases are box indexes 0 to 4, named Check1_0 to Check1_4.
        for (int i : cases)
            g->findChild<QCheckBox *>(QStringLiteral("Check1_%1").arg(i))->setChecked(true);
        if (valide)
            g->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        else
            g->close();
    });
    minuterie->start(10);
}

TEST_F(CoursTest, gestCryTagListsTheTickedFilesInOrder)
{
    FrmGestCry g;
    EXPECT_EQ(g.windowTitle(), QStringLiteral("Form1"));
    const QStringList legendes = {QStringLiteral("TarLecon.Rtf"), QStringLiteral("Tar04Txt.Rtf"),
                                  QStringLiteral("Tar04Ex.Rtf"), QStringLiteral("Tar12Txt.Rtf"),
                                  QStringLiteral("Tar12Ex.Rtf")};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(g.Check1[i]->text(), legendes[i]);
        EXPECT_FALSE(g.Check1[i]->isChecked());
        if (i > 0) {
            EXPECT_GT(g.Check1[i]->y(), g.Check1[i - 1]->y());
        }
    }
    g.show();
    g.Check1[4]->setChecked(true);
    g.Check1[1]->setChecked(true);
    g.Command1->click();
    // Ticked 4 then 1, yet the Tag lists them in box order, each followed by a bar. Ok also hides
    // the dialog.
    EXPECT_EQ(Tag(&g), QStringLiteral("Tar04Txt.Rtf|Tar12Ex.Rtf|"));
    EXPECT_FALSE(g.isVisible());
}

TEST_F(CoursTest, menCryConvertsTheTickedFilesOfTheProgramFolder)
{
    plateformeTest->ligneCommande = QStringLiteral("/470");
    Ouvre(4, 3);
    QAction *menCry = Controle<QAction>(QStringLiteral("MenCry"));

    RepondGestCry({0, 2}, false);
    menCry->trigger();
    EXPECT_TRUE(QDir(programme).entryList({QStringLiteral("*.Ryy")}).isEmpty()) << "closed without Ok";

    RepondGestCry({}, true);
    menCry->trigger();
    EXPECT_TRUE(QDir(programme).entryList({QStringLiteral("*.Ryy")}).isEmpty()) << "nothing ticked";

    RepondGestCry({0, 2}, true);
    menCry->trigger();
    // Boxes 0 and 2 are TarLecon.Rtf and Tar04Ex.Rtf, and their twins appear in the program
    // folder.
    EXPECT_EQ(QDir(programme).entryList({QStringLiteral("*.Ryy")}, QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("Tar04Ex.Ryy"), QStringLiteral("TarLecon.Ryy")}));
    EXPECT_TRUE(script->messages.empty());

    // With the plain file gone, the window reads the twin.
    ASSERT_TRUE(QFile::remove(programme + QStringLiteral("Tar04Ex.Rtf")));
    // Forgets the files the section reader found before, so it looks again and can only find the
    // twin.
    OublieFichiersSections();
    Onglets()->setCurrentIndex(4);
    EXPECT_EQ(Etiquette("LabTitr", 4)->text(), QStringLiteral("Le Tirage en Croix - Corrigé n° 1"));
    // The corrections tab still shows text, and no file is reported missing.
    EXPECT_TRUE(Texte(4)->toPlainText().size() > 100);
    EXPECT_TRUE(script->messages.empty());
}

}  // namespace

TEST_F(CoursTest, printAllOfTheWheelCorrectionsCarriesTheEnlargedCardWhenItIsOpen)
{
    Ouvre(12, 2);  // the lesson tab opens the enlarged card
    ASSERT_TRUE(session.ImageAgrandieOuverte);
    Onglets()->setCurrentIndex(4);
    images.demandes.clear();
    Menu(1)->trigger();
    // The wheel's three corrections, each printed while the enlarged card is open, ask for its
    // picture three times.
    EXPECT_EQ(images.demandes.size(), 3);
}

// Past the first lesson without a mouse: the chooser is a Tab stop named for
// what it chooses, and Ctrl+arrows turn the pages from the text too. The
// enlarged card, shown meanwhile, leaves the focus to the course and closes
// by Esc.
TEST_F(CoursTest, theChooserIsReachedByTabAndCtrlArrowsTurnThePages)
{
    TarotCours1 &f = Ouvre(4, kOngletLecons);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QScrollBar *choix = Defilement(kOngletLecons);
    EXPECT_EQ(choix->accessibleName(), QStringLiteral("Lame 1 sur 22"));
    EXPECT_TRUE(choix->toolTip().contains(QStringLiteral("Ctrl+Droite")));
    Texte(kOngletLecons)->setFocus();
    // Ctrl+Right turns the page from the text box, and the chooser's accessible name follows.
    QTest::keyClick(Texte(kOngletLecons), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(choix->value(), 2);
    EXPECT_EQ(choix->accessibleName(), QStringLiteral("Lame 2 sur 22"));
    // Tab from the text box lands on the chooser.
    QTest::keyClick(Texte(kOngletLecons), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), choix);
    QTest::keyClick(choix, Qt::Key_Right);
    EXPECT_EQ(choix->value(), 3);
    QTest::keyClick(choix, Qt::Key_Left);
    EXPECT_EQ(choix->value(), 2);
    QTest::keyClick(choix, Qt::Key_Right);
    EXPECT_EQ(Etiquette("LabTitr", kOngletLecons)->text().contains(QStringLiteral("III")), true)
        << Etiquette("LabTitr", kOngletLecons)->text().toStdString();

    FrmBMP *agrandie = FrmBMP::Existante();
    ASSERT_NE(agrandie, nullptr);
    // The card window is shown without activation, so the course keeps the focus.
    EXPECT_TRUE(agrandie->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(QApplication::activeWindow(), &f);
    QPointer<FrmBMP> garde(agrandie);
    // Activated by hand so that Escape goes to the card window.
    agrandie->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(agrandie));
    QTest::keyClick(agrandie, Qt::Key_Escape);
    // Closing may either delete the card window or only hide it; both are accepted.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !garde || !garde->isVisible(); }));
    EXPECT_TRUE(f.isVisible());

    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    Onglets()->setCurrentIndex(kOngletExercices);
    Texte(kOngletExercices)->setFocus();
    QTest::keyClick(Texte(kOngletExercices), Qt::Key_Right, Qt::ControlModifier);
    // On the exercises tab, Ctrl+Right from the text also turns the page.
    EXPECT_EQ(Defilement(kOngletExercices)->accessibleName(), QStringLiteral("Exercice 2 sur 6"));
}
