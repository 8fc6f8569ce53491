// Velutil's window: start-up by mode, program folder, uninstall, quit keys,
// the launcher menu.
#include "dialoguesscript.h"
#include "frmoutils.h"
#include "outils.h"
#include "plateformeoutils.h"
#include "twips.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh program tree under a scratch folder, with the executable in its Outils
// subfolder and the local data folder under the same scratch folder. A scripted dialogue object is
// installed in place of the real one, so messages are recorded and no shortcut or window state
// leaks outside the temporary directory.
class FrmOutilsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(racine_.isValid());
        programme = racine_.path() + QStringLiteral("/Velarcane/");
        ASSERT_TRUE(QDir().mkpath(programme + QStringLiteral("Outils")));
        // The executable sits in Outils, so the program folder the window derives from it is the
        // parent, `programme`, which has a trailing slash.
        p->dossierExecutable = programme + QStringLiteral("Outils");
        // The shortcut test expects the launcher under this folder, at
        // local/applications/velarcane.desktop.
        p->dossiers[DossierSysteme::DonneesLocales] = racine_.path() + QStringLiteral("/local/");
        auto d = std::make_unique<DialoguesScript>();
        dialogues_ = d.get();
        // DefinitDialogues hands back the object it replaces; it is kept here and put back in
        // TearDown.
        anciens_ = DefinitDialogues(std::move(d));
    }
    void TearDown() override
    {
        // The window goes first so that it no longer exists when the script it may call is swapped
        // out. The script handed back by the next call is dropped, so dialogues_ must not be used
        // after TearDown.
        fenetre_.reset();
        DefinitDialogues(std::move(anciens_));
    }

    // A new window, loaded with this command line.
    FrmOutils &Charge(const QString &ligne, bool *chargee = nullptr)
    {
        // The command line is read by the window during Charge, so it must be set before the
        // window is built.
        p->ligneCommande = ligne;
        // Assigning a new window destroys the previous one, so each call leaves exactly one window
        // alive.
        fenetre_ = std::make_unique<FrmOutils>();
        // The spy is attached before Charge runs, so a Terminee emitted during loading (mode 8) is
        // counted. Because each call makes a new spy, Fins() only counts the latest window.
        fin_ = std::make_unique<QSignalSpy>(fenetre_.get(), &FrmOutils::Terminee);
        const bool r = fenetre_->Charge();
        if (chargee)
            *chargee = r;
        return *fenetre_;
    }
    // The key and click tests need a loaded, shown and active window; a load that fails or a
    // window that never becomes active is reported here rather than in the test.
    FrmOutils &Montre(const QString &ligne)
    {
        bool chargee = false;
        FrmOutils &f = Charge(ligne, &chargee);
        EXPECT_TRUE(chargee);
        f.show();
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        return f;
    }
    FrmOutils *fenetre() const { return fenetre_.get(); }
    QStringList Messages() const { return dialogues_->TextesMessages(); }
    int Fins() const { return static_cast<int>(fin_->count()); }

    AvecPlateformeEssai p;
    QString programme;
    QTemporaryDir racine_;
    DialoguesScript *dialogues_ = nullptr;

private:
    std::unique_ptr<Dialogues> anciens_;
    std::unique_ptr<FrmOutils> fenetre_;
    std::unique_ptr<QSignalSpy> fin_;
};

TEST_F(FrmOutilsTest, startUpByMode)
{
    // Columns: the line, whether the user is an administrator, Charge's result, how many times the
    // administrator test is asked, whether the Raccourci menu shows, the expected outer height (0
    // skips the geometry checks for windows that refuse to load), the one message expected and the
    // Terminee count. Mode 8 loads nothing and ends at once; mode 15 with a folder and no
    // administrator refuses with a message but does not emit Terminee.
    const struct {
        const char *ligne;
        bool administrateur;
        bool chargee;
        int testsAdministrateur;
        bool menu;
        double hauteur;
        const char *message;
        int fins;
    } cas[] = {
        {"", false, true, 1, false, 4000, nullptr, 0},
        {"Outils", true, true, 1, false, 4000, nullptr, 0},
        {"1", true, true, 1, true, 4200, nullptr, 0},
        {"8", true, false, 1, false, 4000, nullptr, 1},
        {"14", false, true, 0, false, 4000, nullptr, 0},
        {"15", true, true, 1, false, 4000, nullptr, 0},
        {"15 /srv/velarcane", false, false, 1, false, 0, "Ne fonctionne pas avec un compte invité", 0},
        {"3", true, false, 0, false, 0,
         "Velutil ne connaît pas le mode « 3 » : ses modes sont 1, 8, 14 et 15 (« velutil --help » les décrit).", 0},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.ligne);
        p->administrateur = c.administrateur;
        // The counters and messages are shared across rows, so each row starts from zero.
        p->questionsAdministrateur = 0;
        dialogues_->messages.clear();
        bool chargee = false;
        FrmOutils &f = Charge(QString::fromUtf8(c.ligne), &chargee);
        EXPECT_EQ(chargee, c.chargee);
        EXPECT_EQ(p->questionsAdministrateur, c.testsAdministrateur);
        EXPECT_EQ(Messages(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
        EXPECT_EQ(Fins(), c.fins);
        // Rows with height 0 never built a usable window, so its layout is not checked.
        if (c.hauteur == 0)
            continue;
        EXPECT_EQ(f.BarreMenus->isVisibleTo(&f), c.menu);
        EXPECT_EQ(f.menShortcut->isVisible(), c.menu);
        // The width is always 4785, and only mode 1 is taller (4200 instead of 4000); both pass
        // through the same frame deduction and pixel conversion.
        EXPECT_EQ(f.size(), QSize(EnPixels(4785 - kCadreLargeur), EnPixels(c.hauteur - kCadreHauteur)));
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Solvane Outils v9.5"));
        EXPECT_FALSE(f.Refusee());
    }
    // A mode Velutil does not know ends it with a status scripts can see.
    EXPECT_TRUE(Charge(QStringLiteral("3")).Refusee());
    // Mode 14 never asks, and the user counts as an administrator.
    p->administrateur = false;
    // Administrateur() is true here even though the platform reports a non-administrator.
    EXPECT_TRUE(Charge(QStringLiteral("14")).Administrateur());
}

TEST_F(FrmOutilsTest, withoutAMode_theWindowSaysWhatItIsForAndWhichModesExist)
{
    for (const char *ligne : {"", "/srv/velarcane", "1", "14"}) {
        SCOPED_TRACE(ligne);
        // An empty line gives '\0' as its first character, which is not a digit, so it counts as
        // having no mode, like a folder path.
        const bool sansMode = !QChar::fromLatin1(ligne[0]).isDigit();
        FrmOutils &f = Montre(QString::fromUtf8(ligne));
        EXPECT_EQ(f.LabPresentation->isVisible(), sansMode);
        if (!sansMode)
            continue;
        EXPECT_EQ(f.LabPresentation->text(), PresentationOutils());
        // All of it inside the window, above the buttons, on a line or a few.
        const QRect zone = f.LabPresentation->geometry();
        // The label's full wrapped height for its width is used, not its current height, so text
        // that would spill under the uninstall button is caught.
        const int hauteur = f.LabPresentation->heightForWidth(zone.width());
        EXPECT_LE(zone.top() + hauteur, f.CmdSup->geometry().top());
        EXPECT_LE(zone.right(), f.Zone->width());
    }
}

TEST_F(FrmOutilsTest, programFolder_fromItsOwnFolderOrTheCommandLine)
{
    // With no folder on the line the window neither uses the line's folder nor changes the current
    // directory.
    EXPECT_EQ(Charge(QString()).DossierProgramme(), programme);
    EXPECT_TRUE(p->dossiersCourants.isEmpty());

    // A folder containing a blank is kept whole and gets a trailing slash; it also becomes the
    // single current directory set.
    EXPECT_EQ(Charge(QStringLiteral("1 /srv/Mon Tarot")).DossierProgramme(), QStringLiteral("/srv/Mon Tarot/"));
    EXPECT_EQ(p->dossiersCourants, QStringList{QStringLiteral("/srv/Mon Tarot/")});
}

TEST_F(FrmOutilsTest, controlsAndLook)
{
    FrmOutils &f = Montre(QStringLiteral("1"));
    EXPECT_EQ(f.CmdSup->text(), QStringLiteral("Désinstaller le programme"));
    EXPECT_EQ(f.CmdQui->text(), QStringLiteral("Quitter"));
    EXPECT_EQ(f.menShortcut->text(), QStringLiteral("Raccourci"));
    // Positions and sizes are given in the same units as the window size and converted by
    // RectangleEnPixels.
    EXPECT_EQ(f.CmdSup->geometry(), RectangleEnPixels(1020, 2250, 3345, 420));
    EXPECT_EQ(f.CmdQui->geometry(), RectangleEnPixels(990, 2950, 3345, 420));
    // The buttons lie below the menu bar and inside the window.
    EXPECT_EQ(f.Zone->y(), f.BarreMenus->height());
    EXPECT_TRUE(f.rect().contains(f.CmdQui->mapTo(&f, f.CmdQui->rect().bottomRight())));
    // The window background is pure yellow while the menu bar keeps the application palette and a
    // non-bold font.
    EXPECT_EQ(f.palette().color(QPalette::Window), QColor(255, 255, 0));
    // The menu bar keeps the desktop's look.
    EXPECT_EQ(f.BarreMenus->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));
    EXPECT_FALSE(f.BarreMenus->font().bold());
    EXPECT_TRUE(f.font().bold());
    EXPECT_DOUBLE_EQ(f.font().pointSizeF(), 8.25);
    EXPECT_DOUBLE_EQ(f.CmdQui->font().pointSizeF(), 9.75);
    EXPECT_TRUE(f.CmdQui->isDefault());
    EXPECT_FALSE(f.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(f.windowFlags() & Qt::WindowMaximizeButtonHint);
    // Equal minimum and maximum sizes make the window non-resizable, along with the missing
    // minimise and maximise buttons.
    EXPECT_EQ(f.minimumSize(), f.maximumSize());
}

TEST_F(FrmOutilsTest, windowIcon_fromTheProgramFolderWhenThere)
{
    // Without an icones folder the window has no icon of its own.
    EXPECT_TRUE(Charge(QString()).windowIcon().availableSizes().isEmpty());

    QDir().mkpath(programme + QStringLiteral("icones"));
    for (const int taille : {16, 256}) {
        QImage image(taille, taille, QImage::Format_ARGB32);
        image.fill(Qt::darkRed);
        ASSERT_TRUE(image.save(programme + QStringLiteral("icones/velarcane-%1.png").arg(taille)));
    }
    // Both files named velarcane-N.png are picked up, giving one icon with both sizes.
    EXPECT_EQ(Charge(QString()).windowIcon().availableSizes(), (QList<QSize>{QSize(16, 16), QSize(256, 256)}));
}

TEST_F(FrmOutilsTest, uninstallButton_onlyWhenAnUninstallProgramIsFound)
{
    // With neither a local unins000 nor a registered uninstall entry, the button stays hidden.
    EXPECT_FALSE(Charge(QString()).CmdSup->isVisibleTo(fenetre()));

    ASSERT_TRUE(EcritFichier(programme + QStringLiteral("unins000"), kScript, true));
    EXPECT_TRUE(Charge(QString()).CmdSup->isVisibleTo(fenetre()));
    ASSERT_TRUE(QFile::remove(programme + QStringLiteral("unins000")));

    // A registered path shows the button even though no file exists there.
    p->Inscrit(kCleDesinstallation, QStringLiteral("UninstallString"), QStringLiteral("/srv/ailleurs/unins000"));
    EXPECT_TRUE(Charge(QString()).CmdSup->isVisibleTo(fenetre()));
}

TEST_F(FrmOutilsTest, uninstall_startsTheProgramAndEnds_orSaysItCannot)
{
    const QString script = programme + QStringLiteral("unins000");
    ASSERT_TRUE(EcritFichier(script, kScript, true));

    // A refused launch gives one message and leaves the window open with no Terminee.
    p->lancementAccepte = false;
    FrmOutils &f = Montre(QString());
    QTest::mouseClick(f.CmdSup, Qt::LeftButton);
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Le logiciel ne peut accéder au programme de désinstallation")});
    EXPECT_EQ(Fins(), 0);
    EXPECT_TRUE(f.isVisible());

    p->lancementAccepte = true;
    QTest::mouseClick(f.CmdSup, Qt::LeftButton);
    // The refused attempt is still recorded, so two quoted launches are listed; the message count
    // stays at 1, so success adds no message.
    EXPECT_EQ(p->lancements, (QStringList{QLatin1Char('"') + script + QLatin1Char('"'),
                                          QLatin1Char('"') + script + QLatin1Char('"')}));
    EXPECT_EQ(Messages().size(), 1);
    EXPECT_EQ(Fins(), 1);
    EXPECT_FALSE(f.isVisible());

    // Gone since the window opened: the button does nothing.
    FrmOutils &g = Montre(QString());
    // The script is removed after the window has loaded and found it, so the click finds nothing
    // to start.
    ASSERT_TRUE(QFile::remove(script));
    QTest::mouseClick(g.CmdSup, Qt::LeftButton);
    // No third launch and no new message: the click is silent.
    EXPECT_EQ(p->lancements.size(), 2);
    EXPECT_EQ(Messages().size(), 1);
    EXPECT_EQ(Fins(), 0);
}

TEST_F(FrmOutilsTest, enterEscapeAndTheCloseBoxQuit_evenWithTheUninstallButtonShown)
{
    ASSERT_TRUE(EcritFichier(programme + QStringLiteral("unins000"), kScript, true));
    // Zero stands for closing the window through close() instead of a key.
    for (const int touche : {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_Escape), 0}) {
        SCOPED_TRACE(touche);
        FrmOutils &f = Montre(QString());
        // Keys go where the focus is, first of all.
        ASSERT_EQ(QApplication::focusWidget(), f.CmdQui);
        if (touche)
            QTest::keyClick(f.CmdQui, Qt::Key(touche));
        else
            f.close();
        // Each row checks its own window's spy, and none of the quit paths starts the uninstaller
        // even though its button is shown.
        EXPECT_EQ(Fins(), 1);
        EXPECT_FALSE(f.isVisible());
        EXPECT_TRUE(p->lancements.isEmpty());
    }
    FrmOutils &f = Montre(QString());
    QTest::mouseClick(f.CmdQui, Qt::LeftButton);
    EXPECT_EQ(Fins(), 1);
}

TEST_F(FrmOutilsTest, shortcutMenu_putsVelarcaneIntoTheApplicationMenu)
{
    const QString lanceur = racine_.path() + QStringLiteral("/local/applications/velarcane.desktop");
    FrmOutils &f = Montre(QStringLiteral("1"));
    // Without an executable named Velarcane in the program folder, the menu only reports the
    // folder it searched.
    f.menShortcut->trigger();
    EXPECT_FALSE(QFileInfo::exists(lanceur));
    ASSERT_EQ(dialogues_->messages.size(), 1u);
    EXPECT_EQ(dialogues_->messages[0].texte, QStringLiteral("Velarcane est introuvable dans le dossier ") + programme);

    ASSERT_TRUE(EcritFichier(programme + QStringLiteral("Velarcane"), kScript, true));
    f.menShortcut->trigger();
    QFile fichier(lanceur);
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    // No icones folder exists here, so the launcher is written with no icon; the window stays open
    // afterwards.
    EXPECT_EQ(QString::fromUtf8(fichier.readAll()), TexteRaccourci(programme, {}));
    ASSERT_EQ(dialogues_->messages.size(), 2u);
    EXPECT_EQ(dialogues_->messages[1].texte,
              QStringLiteral("Velarcane figure maintenant dans le menu des applications."));
    EXPECT_EQ(Fins(), 0);
}

}  // namespace
