/*
 * Checks the window that shows an interpretation. First it checks CalculeDisposition's integer
 * arithmetic in twips on its own. Then it builds TarotInterpretation on the fixture's session,
 * holding a Sentiments cross of cards 3, 8, 15, 21 and 11, and looks at its controls by object
 * name. The window's checks cover the title, state, text and layout, how the word-processor
 * buttons are enabled from session paths and platform entries, closing, and the read-only text.
 * They also cover rebuilding on each opening, printing to a PDF chosen through
 * VELARCANE_IMPRESSION, and export to Temp.Rtf with the recording platform's launches. A last test
 * runs on real texts only when VELARCANE_DOSSIER_PROGRAMME points at them.
 */
#include "environnement.h"

#include "boiterichtexte.h"
#include "dispositioninterpretation.h"
#include "tarotinterpretation.h"
#include "twips.h"

#include <QProcess>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <tuple>

#include "sorties.h"

#include <cerrno>

namespace {

TEST(DispositionInterpretation, ButtonsOnTheFifthsAndTheTextBesideThem)
{
    // The first argument is the height and the second the width, as the resize at the end of the
    // next test shows.
    const DispositionInterpretation d = CalculeDisposition(5670, 10620);
    // u = 1134, left = 265; each button centred on u, 2u, 3u, 4u.
    const std::array<int, 4> hauts = {734, 1868, 3002, 4136};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(d.boutons[i], QRect(265, hauts[i], 1400, 800)) << i;
    // The text starts one margin after the buttons: 265 + 1400 + 265 = 1930. Its width, 10620 −
    // 1930 − 265, is 8425.
    EXPECT_EQ(d.texte, QRect(1930, 189, 8425, 5292));
    // The right margin of the text equals the buttons' left margin.
    EXPECT_EQ(10620 - (d.texte.left() + d.texte.width()), d.boutons[0].left());

    // Integer parts, not rounding: 5699 / 5 = 1139.8 gives 1139.
    EXPECT_EQ(CalculeDisposition(5699, 10639).boutons[0], QRect(265, 739, 1400, 800));
    EXPECT_EQ(CalculeDisposition(5699, 10639).texte.height(), 5319);
    // A width of 1000 is less than the buttons and margins take. The text width is 0 rather than
    // negative.
    EXPECT_EQ(CalculeDisposition(3000, 1000).texte.width(), 0);
}

class FenetreInterpretation : public EnvironnementInterpretation {
protected:
    void SetUp() override
    {
        EnvironnementInterpretation::SetUp();
        EcritTextesFactices();
        auto &t = session.TirageCourant;
        t.NombreDeCartes = SorteTirage::Croix;
        t.Cases = {3, 8, 15, 21, 11};
        t.Theme = ThemeTirage::Sentiments;
        // A file named like the word processor in a folder of its own, used as a registered
        // word-processor path.
        writer = Dossier(QStringLiteral("bin")) + QStringLiteral("lowriter");
        Ecrit(writer, "#!/bin/sh\n");
    }

    template <typename T>
    static T *Controle(QWidget &fenetre, const char *nom)
    {
        // Controls are found by object name. A wrong name gives null.
        return fenetre.findChild<T *>(QLatin1String(nom));
    }

    static QToolButton *Bouton(QWidget &fenetre, const char *nom) { return Controle<QToolButton>(fenetre, nom); }
    static QString Texte(QWidget &fenetre) { return Controle<BoiteRichTexte>(fenetre, "RTBInterprete")->toPlainText(); }

    QString writer;
};

TEST_F(FenetreInterpretation, ShowsTheInterpretationWithItsButtonsLaidOut)
{
    // Only the WordPad path is set, so only its button is enabled further down.
    session.CheminWordPad = writer;
    TarotInterpretation fenetre(session);
    fenetre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));

    EXPECT_TRUE(fenetre.windowTitle().isEmpty());
    EXPECT_FALSE(fenetre.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint));
    EXPECT_TRUE(fenetre.windowState() & Qt::WindowMaximized);
    // Card 21 sits in position 4 and card 11 in position 5, whose introduction is "LAM 11 INTRO".
    EXPECT_TRUE(Texte(fenetre).contains(QStringLiteral("S[21SEN-4]")));
    EXPECT_TRUE(Texte(fenetre).contains(QStringLiteral("S[LAM 11 INTRO]")));
    // Shown from its beginning.
    const auto *boite = Controle<BoiteRichTexte>(fenetre, "RTBInterprete");
    EXPECT_EQ(boite->textCursor().position(), 0);
    EXPECT_EQ(boite->verticalScrollBar()->value(), 0);

    const std::array<std::pair<const char *, const char *>, 4> boutons = {{{"BExportWordpad", "Word&Pad"},
                                                                           {"BExportWord", "&Word"},
                                                                           {"BImprimer", "&Imprimer"},
                                                                           {"BQuitter", "&Quitter"}}};
    // Whatever size the window takes, the controls follow the arithmetic.
    const DispositionInterpretation d = CalculeDisposition(static_cast<int>(std::lround(EnTwips(fenetre.height()))),
                                                           static_cast<int>(std::lround(EnTwips(fenetre.width()))));
    for (std::size_t i = 0; i < boutons.size(); ++i) {
        QToolButton *b = Bouton(fenetre, boutons[i].first);
        ASSERT_NE(b, nullptr) << boutons[i].first;
        EXPECT_EQ(b->text(), QString::fromUtf8(boutons[i].second));
        EXPECT_TRUE(b->isVisible()) << boutons[i].first;
        const QRect &r = d.boutons[i];
        EXPECT_EQ(b->geometry(), RectangleEnPixels(r.left(), r.top(), r.width(), r.height())) << boutons[i].first;
    }
    EXPECT_EQ(Controle<BoiteRichTexte>(fenetre, "RTBInterprete")->geometry(),
              RectangleEnPixels(d.texte.left(), d.texte.top(), d.texte.width(), d.texte.height()));
    // Each word processor's button needs its registered path.
    EXPECT_TRUE(Bouton(fenetre, "BExportWordpad")->isEnabled());
    EXPECT_FALSE(Bouton(fenetre, "BExportWord")->isEnabled());
    EXPECT_TRUE(Bouton(fenetre, "BImprimer")->isEnabled());

    // These are the twips of the first test. The Word button is the second, with top 1868, and
    // qWaitFor allows for the layout following the resize event.
    fenetre.resize(EnPixels(10620), EnPixels(5670));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return Bouton(fenetre, "BExportWord")->geometry() == RectangleEnPixels(265, 1868, 1400, 800); }));
}

TEST_F(FenetreInterpretation, HandOverButtonsSayWhyAndFindAWordProcessorInstalledMeanwhile)
{
    // The session has no word-processor paths, so both buttons start disabled.
    TarotInterpretation fenetre(session);
    fenetre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    QToolButton *word = Bouton(fenetre, "BExportWord");
    QToolButton *wordpad = Bouton(fenetre, "BExportWordpad");
    ASSERT_FALSE(word->isEnabled());
    ASSERT_FALSE(wordpad->isEnabled());
    // Greyed, each says what is looked for and how to install it.
    for (const auto &[bouton, cherche, paquet] :
         {std::tuple{word, "lowriter ou libreoffice", "apt-get install libreoffice-writer"},
          std::tuple{wordpad, "abiword ou lowriter", "apt-get install abiword"}}) {
        EXPECT_TRUE(bouton->toolTip().contains(QLatin1String(cherche))) << bouton->toolTip().toStdString();
        EXPECT_TRUE(bouton->toolTip().contains(QLatin1String(paquet))) << bouton->toolTip().toStdString();
    }

    // A word processor installed while the window is open, a path the user
    // chose for the other: coming back to the window finds the first and
    // keeps the second.
    plateformeTest->Inscrit(QStringLiteral("SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\APP PATHS\\WINWORD.EXE"), {},
                            writer);
    plateformeTest->Inscrit(QStringLiteral("SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\APP PATHS\\WORDPAD.EXE"), {},
                            QStringLiteral("/usr/bin/autre"));
    const QString choisi = Dossier(QStringLiteral("choisi")) + QStringLiteral("abiword");
    session.CheminWordPad = choisi;
    QEvent activation(QEvent::ActivationChange);
    fenetre.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenetre));
    // The activation change is what makes the window look again for word processors.
    QApplication::sendEvent(&fenetre, &activation);
    EXPECT_TRUE(word->isEnabled());
    EXPECT_TRUE(word->toolTip().contains(writer)) << word->toolTip().toStdString();
    EXPECT_EQ(session.CheminWordPad, choisi);
    EXPECT_TRUE(wordpad->isEnabled());
    EXPECT_TRUE(wordpad->toolTip().contains(choisi)) << wordpad->toolTip().toStdString();
}

TEST_F(FenetreInterpretation, EscapeAndQuitCloseTheWindow)
{
    // Escape and the Quit button both close the window as Rejected, each on a fresh window.
    for (const bool echap : {true, false}) {
        TarotInterpretation fenetre(session);
        fenetre.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
        if (echap)
            QTest::keyClick(&fenetre, Qt::Key_Escape);
        else
            QTest::mouseClick(Bouton(fenetre, "BQuitter"), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !fenetre.isVisible(); }));
        EXPECT_EQ(fenetre.result(), QDialog::Rejected);
    }
}

// The text is what gets printed and exported: keys read it, never change
// it, and Tab leaves it for the buttons.
TEST_F(FenetreInterpretation, KeysInTheTextChangeNothingAndTabLeavesIt)
{
    TarotInterpretation fenetre(session);
    fenetre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    auto *texte = Controle<BoiteRichTexte>(fenetre, "RTBInterprete");
    const QString avant = texte->toPlainText();
    texte->setFocus();
    QTest::keyClicks(texte, QStringLiteral("abc"));
    // Neither typing, Return, erasing nor moving down changes the text.
    for (const Qt::Key touche : {Qt::Key_Return, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Down})
        QTest::keyClick(texte, touche);
    EXPECT_EQ(texte->toPlainText(), avant);
    QTest::keyClick(texte, Qt::Key_Tab);
    EXPECT_EQ(texte->toPlainText(), avant);
    // Tab moves focus out of the text instead of inserting a tab.
    EXPECT_NE(QApplication::focusWidget(), texte);
}

TEST_F(FenetreInterpretation, EachOpeningBuildsTheInterpretationAnew)
{
    {
        TarotInterpretation fenetre(session);
        EXPECT_TRUE(Texte(fenetre).contains(QStringLiteral("S[00SEN00]")));
    }
    session.TirageCourant.Theme = ThemeTirage::Finances;
    // A new theme and a new first card must show in a window opened afterwards: card 22 in
    // position 1 gives "22FIN-1".
    session.TirageCourant.Cases[0] = 22;
    TarotInterpretation fenetre(session);
    EXPECT_FALSE(Texte(fenetre).contains(QStringLiteral("S[00SEN00]")));
    EXPECT_TRUE(Texte(fenetre).contains(QStringLiteral("S[22FIN-1]")));
}

TEST_F(FenetreInterpretation, PrintsTheTextUnderANumberedHeaderLine_asAJobNamedForIt)
{
    const QString pdf = temp.filePath(QStringLiteral("interpretation.pdf"));
    // The variable sends the printout to this PDF. It is removed right after the click, so the
    // later print goes through the scripted dialog.
    qputenv("VELARCANE_IMPRESSION", "pdf:" + pdf.toUtf8());
    TarotInterpretation fenetre(session);
    fenetre.show();
    QTest::mouseClick(Bouton(fenetre, "BImprimer"), Qt::LeftButton);
    qunsetenv("VELARCANE_IMPRESSION");

    const QStringList pages = PagesPdf(pdf, false);
    const QString imprime = pages.join(QChar(u'\f'));
    EXPECT_TRUE(imprime.contains(QStringLiteral("S[00XXX00]")));
    EXPECT_TRUE(imprime.contains(QStringLiteral("S[11SEN-4]")));
    const QString titre = QStringLiteral("Interprétation du Tirage en Croix - Sentiments");
    // The PDF title carries the print job's name, built from the spread and the theme.
    EXPECT_EQ(TitrePdf(pdf), titre);
    ASSERT_FALSE(pages.isEmpty());
    for (int p = 0; p < pages.size(); ++p) {
        EXPECT_TRUE(pages[p].contains(titre)) << p;
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Page %1").arg(p + 1))) << p;
    }
    EXPECT_TRUE(plateformeTest->dossiersCourants.isEmpty()) << "files are reached by their full paths";

    // Alt+I, cancelled in the dialog: nothing printed, no folder change.
    plateformeTest->dossiersCourants.clear();
    QFile::remove(pdf);
    // The scripted print dialog answers its next call with cancel.
    script->impressions.push_back(false);
    fenetre.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenetre));
    QTest::keyClick(&fenetre, Qt::Key_I, Qt::AltModifier);
    // A shortcut clicks its button after a short delay.
    EXPECT_TRUE(QTest::qWaitFor([&] { return script->dialoguesImpression == 1; }));
    EXPECT_TRUE(plateformeTest->dossiersCourants.isEmpty());
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(FenetreInterpretation, ExportSavesTheTextAndStartsTheWordProcessor)
{
    session.CheminWord = writer;
    session.CheminWordPad = writer;
    TarotInterpretation fenetre(session);
    fenetre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    QTest::mouseClick(Bouton(fenetre, "BExportWord"), Qt::LeftButton);

    const QString exporte = documents + QStringLiteral("Temp.Rtf");
    const QByteArray rtf = Lit(exporte);
    EXPECT_TRUE(rtf.startsWith("{\\rtf"));
    EXPECT_TRUE(rtf.contains("S[15SEN-3]"));
    // The documents folder has a space in its name, so the exported path is quoted in the command
    // line.
    EXPECT_EQ(plateformeTest->lancements, QStringList{writer + " \"" + exporte + "\""});
    EXPECT_TRUE(script->messages.empty());

    // A documents folder that cannot take the file: the work folder does.
    session.DossierDocuments = DossierInutilisable();
    plateformeTest->lancements.clear();
    QTest::mouseClick(Bouton(fenetre, "BExportWordpad"), Qt::LeftButton);
    EXPECT_TRUE(Lit(travail + QStringLiteral("Temp.Rtf")).contains("S[15SEN-3]"));
    // The work folder has no space, and here the path appears without quotes.
    EXPECT_EQ(plateformeTest->lancements, QStringList{writer + " " + travail + "Temp.Rtf"});

    // Nowhere to save: the word processor is not started on an older export.
    session.DossierTravail = DossierInutilisable();
    plateformeTest->lancements.clear();
    QTest::mouseClick(Bouton(fenetre, "BExportWord"), Qt::LeftButton);
    EXPECT_TRUE(plateformeTest->lancements.isEmpty());
    ASSERT_EQ(script->TextesMessages().size(), 1);
    // The message names the documents folder's file and the ENOTDIR error. The window stays open.
    EXPECT_EQ(script->TextesMessages()[0],
              MessageEchecEcriture(session.DossierDocuments + QStringLiteral("Temp.Rtf"), {ENOTDIR}));
    EXPECT_TRUE(fenetre.isVisible());
}

TEST_F(FenetreInterpretation, RealTextsOfAFullCross)
{
    const QString reel = qEnvironmentVariable("VELARCANE_DOSSIER_PROGRAMME");
    // Skipped unless the variable names a folder holding the generated Tar04Txt.Rtf.
    if (!QFile::exists(reel + QStringLiteral("/Tar04Txt.Rtf")))
        GTEST_SKIP() << "no generated texts in " << reel.toStdString();
    session.DossierProgramme = reel + QLatin1Char('/');
    // All themes, so every theme title and the card texts appear.
    session.TirageCourant.Theme = ThemeTirage::Tous;
    TarotInterpretation fenetre(session);
    const QString texte = Texte(fenetre);
    EXPECT_TRUE(script->messages.empty());
    for (const char *titre : {"Le Tirage en Croix", "Sentiments", "Travail", "Finances", "Le Diable"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(titre))) << titre;
    // A backslash would mean the RTF source was shown as plain text.
    EXPECT_FALSE(texte.contains(QLatin1Char('\\')));  // rich text, not its source
}

}  // namespace
