// Velutil's decisions without its window: mode, program folder, uninstall
// program, window place, and the launcher of Velarcane.
#include "dialoguesscript.h"
#include "outils.h"
#include "plateformelinux.h"
#include "plateformeoutils.h"

#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// MessageDeLigne turns a command line into a message to show, or nothing. Lines with no message
// option, a question without its text, or an unknown option all give nothing.
TEST(MessageDeLigne, uninstallerWindows_answerByExitStatus)
{
    const QString titre = QStringLiteral("Désinstallation");
    const QString texte = QStringLiteral("Désinstaller Velarcane ?");
    EXPECT_FALSE(MessageDeLigne({}));
    EXPECT_FALSE(MessageDeLigne({QStringLiteral("1"), QStringLiteral("/opt/velarcane")}));
    EXPECT_FALSE(MessageDeLigne({QStringLiteral("--question"), titre})) << "a question needs its text";
    EXPECT_FALSE(MessageDeLigne({QStringLiteral("--autre"), titre, texte}));

    // The cast relies on the object just installed being a DialoguesScript; the previous object is
    // put back at the end.
    auto precedents = DefinitDialogues(std::make_unique<DialoguesScript>());
    auto &script = static_cast<DialoguesScript &>(dialogues());
    // Each row scripts one answer and gives the exit status MontreMessage should return for it,
    // along with the buttons and default answer shown. For a question, Oui gives 0 and Non gives
    // 1; information and error boxes give 0 for Ok and have no default.
    const struct {
        const char *option;
        Reponse reponse;
        int statut;
        Boutons boutons;
        std::optional<Reponse> parDefaut;
    } cas[] = {
        // The uninstaller's question: a stray Enter answers no, as on a
        // terminal.
        {"--question", Reponse::Oui, 0, Boutons::OuiNon, Reponse::Non},
        {"--question", Reponse::Non, 1, Boutons::OuiNon, Reponse::Non},
        {"--information", Reponse::Ok, 0, Boutons::Ok, {}},
        {"--erreur", Reponse::Ok, 0, Boutons::Ok, {}},
    };
    for (const auto &c : cas) {
        script.messages.clear();
        script.reponses = {c.reponse};
        const auto message = MessageDeLigne({QString::fromLatin1(c.option), titre, texte});
        ASSERT_TRUE(message) << c.option;
        EXPECT_EQ(MontreMessage(*message), c.statut) << c.option;
        ASSERT_EQ(script.messages.size(), 1u);
        EXPECT_EQ(script.messages[0].texte, texte);
        EXPECT_EQ(script.messages[0].titre, titre);
        EXPECT_EQ(script.messages[0].boutons, c.boutons);
        EXPECT_EQ(script.messages[0].parDefaut, c.parDefaut) << c.option;
    }
    DefinitDialogues(std::move(precedents));
}

// Leading blanks are skipped and a line that starts with a non-number reads as 0. Per the table,
// "1.5" rounds to 2 and 99999999 is capped at 32767, the largest qint16.
TEST(ModeDeLancement, numberAtTheHeadOfTheCommandLine)
{
    const struct {
        const char *ligne;
        qint16 mode;
    } cas[] = {
        {"", 0},
        {"1", 1},
        {"8 /opt/velarcane", 8},
        {"  15 /opt/velarcane", 15},
        {"14", 14},
        {"/opt/velarcane", 0},
        {"Outils", 0},
        {"1.5", 2},
        {"-3", -3},
        {"99999999", 32767},
    };
    for (const auto &c : cas)
        EXPECT_EQ(ModeDeLancement(QString::fromUtf8(c.ligne)), c.mode) << c.ligne;
}

// Only the modes 1, 8, 14 and 15 are accepted, even when signed ("+14") or followed by a folder;
// 0, negatives, fractions and overflow are refused. A line with no mode is accepted unless it
// starts with something that looks like an option, such as "--aide" or "-x".
TEST(RefusLigneOutils, anUnknownModeOrOptionIsRefused_noModeIsNot)
{
    const struct {
        const char *ligne;
        bool refusee;
        bool mode;
    } cas[] = {
        {"", false, false},
        {"/opt/velarcane", false, false},
        {"Outils", false, false},
        {"1", false, true},
        {"8 /opt/velarcane", false, true},
        {"  15 /opt/velarcane", false, true},
        {"+14", false, true},
        {"3", true, true},
        {"0", true, true},
        {"-3 /opt", true, true},
        {"1.5", true, true},
        {"99999999", true, true},
        {"--aide", true, false},
        {"-x", true, false},
    };
    for (const auto &c : cas) {
        const QString ligne = QString::fromUtf8(c.ligne);
        const QString refus = RefusLigneOutils(ligne);
        EXPECT_EQ(!refus.isEmpty(), c.refusee) << c.ligne;
        EXPECT_EQ(AUnMode(ligne), c.mode) << c.ligne;
        if (c.refusee) {
            // The refusal names what was typed and every mode there is.
            EXPECT_TRUE(refus.contains(QStringLiteral("« ") + ligne.trimmed().section(QLatin1Char(' '), 0, 0) +
                                       QStringLiteral(" »")))
                << refus.toStdString();
            // The mode list in the refusal must match the four accepted modes.
            EXPECT_TRUE(refus.contains(QStringLiteral("1, 8, 14 et 15"))) << refus.toStdString();
        }
    }
}

// Both texts must name every mode: the usage as an indented line starting with the number, the
// presentation within a single line.
TEST(UsageOutils, everyModeIsDescribed_inTheUsageAndTheWindowsLine)
{
    const QString usage = UsageOutils();
    const QString ligne = PresentationOutils();
    EXPECT_TRUE(usage.startsWith(QStringLiteral("Usage : velutil [MODE] [DOSSIER]\n")));
    EXPECT_FALSE(ligne.contains(QLatin1Char('\n')));
    for (qint16 mode :
         {kModeRaccourci, kModeQuitteAuChargement, kModeSansTestAdministrateur, kModeAdministrateurExige}) {
        EXPECT_TRUE(usage.contains(QStringLiteral("\n  %1 ").arg(mode))) << mode;
        EXPECT_TRUE(ligne.contains(QStringLiteral(" %1 ").arg(mode))) << mode;
    }
}

TEST(DossierProgrammeOutils, ownFolderLessOutils_orTheFolderOfTheCommandLine)
{
    // The program folder is the executable's folder with a last component named exactly "Outils"
    // removed, matched case-sensitively and as a whole name. An absolute folder on the line
    // overrides it, whether or not a mode comes first; it is trimmed and given a trailing slash. A
    // relative folder is ignored, and depuisLigneCommande tells which source was used.
    const struct {
        const char *executable;
        const char *ligne;
        const char *dossier;
        bool depuisLigne;
    } cas[] = {
        {"/opt/X/Outils", "", "/opt/X/", false},
        {"/opt/X/Outils/", "1", "/opt/X/", false},
        {"/opt/X", "8", "/opt/X/", false},
        {"/Outils", "", "/", false},
        // Only a last folder named "Outils" is the tools subfolder.
        {"/opt/MesOutils", "", "/opt/MesOutils/", false},
        {"/opt/X/outils", "", "/opt/X/outils/", false},
        {"/opt/X/Outils", "1 /srv/Y", "/srv/Y/", true},
        {"/opt/X/Outils", "14 /srv/Mon Tarot/ ", "/srv/Mon Tarot/", true},
        {"/opt/X/Outils", "/srv/Y/", "/srv/Y/", true},
        {"/opt/X/Outils", "8 ./relatif", "/opt/X/", false},
    };
    for (const auto &c : cas) {
        const DossierOutils d = DossierProgrammeOutils(QString::fromUtf8(c.executable), QString::fromUtf8(c.ligne));
        EXPECT_EQ(d.dossier, QString::fromUtf8(c.dossier)) << c.executable << " | " << c.ligne;
        EXPECT_EQ(d.depuisLigneCommande, c.depuisLigne) << c.executable << " | " << c.ligne;
    }
}

// Left is half the free width, for example (28800 - 4785) / 2 = 12007.5. The top is 35 % of a
// space that is 5325 less than the screen height in both large screens: 0.35 × 10875 = 3806.25 and
// 0.35 × 6195 = 2168.25. Mode 1 only adds 200 to the height, and the inner size is 90 narrower and
// 375 shorter than the window.
TEST(PlaceFenetreOutils, centredAcross_topAt35PercentOfTheRoom)
{
    const struct {
        double largeurEcran, hauteurEcran;
        qint16 mode;
        double gauche, haut, hauteur, hauteurInterieure;
    } cas[] = {
        {28800, 16200, 0, 12007.5, 3806.25, 4000, 3625},
        {28800, 16200, 1, 12007.5, 3806.25, 4200, 3825},
        {15360, 11520, 8, 5287.5, 2168.25, 4000, 3625},
        // A screen smaller than the window keeps it on the screen.
        {3000, 3000, 0, 0, 0, 4000, 3625},
    };
    for (const auto &c : cas) {
        const GeometrieOutils g = PlaceFenetreOutils(c.largeurEcran, c.hauteurEcran, c.mode);
        EXPECT_EQ(g.fenetre, QRectF(c.gauche, c.haut, 4785, c.hauteur));
        EXPECT_EQ(g.interieur, QSizeF(4695, c.hauteurInterieure));
    }
}

TEST(ProgrammeDesinstallation, registeredProgram_elseUnins000OfTheProgramFolder)
{
    // A NUL inside the registered value marks its end.
    const QChar nul(0);
    const struct {
        QString inscrit;
        bool fichierLocal;
        bool dossierLocal;    // "unins000" is a folder, not a file
        const char *attendu;  // "@" for the one of the program folder
    } cas[] = {
        {QStringLiteral("/opt/v/unins000"), false, false, "/opt/v/unins000"},
        {QStringLiteral("/opt/v/unins000"), true, false, "/opt/v/unins000"},
        {QStringLiteral("  \"/opt/Mon v/unins000\"  "), false, false, "/opt/Mon v/unins000"},
        {QStringLiteral("/opt/v/unins000") + nul + QStringLiteral("reste"), false, false, "/opt/v/unins000"},
        {QStringLiteral("   "), true, false, "@"},
        {QStringLiteral("\"\""), true, false, "@"},
        {QString(nul) + QStringLiteral("/opt/v/unins000"), true, false, "@"},
        {QString(), true, false, "@"},
        {QString(), false, false, ""},
        {QString(), false, true, ""},
    };
    // Per the table, the registered entry wins when usable, even if the file is missing or a local
    // unins000 also exists; it is trimmed of blanks and one pair of quotes and cut at a NUL. A
    // value that is blank, empty quotes or starts with NUL falls back to the program folder's
    // unins000, but only if that is a file. A folder named unins000 does not count and gives an
    // empty result.
    for (const auto &c : cas) {
        QTemporaryDir racine;
        ASSERT_TRUE(racine.isValid());
        const QString dossier = racine.path() + QStringLiteral("/");
        if (c.fichierLocal) {
            ASSERT_TRUE(EcritFichier(dossier + QStringLiteral("unins000"), kScript, true));
        }
        if (c.dossierLocal) {
            ASSERT_TRUE(QDir().mkpath(dossier + QStringLiteral("unins000")));
        }
        AvecPlateformeEssai p;
        // A null string in the table means no entry is registered at all, which differs from
        // registering an empty value.
        if (!c.inscrit.isNull())
            p->Inscrit(kCleDesinstallation, QStringLiteral("UninstallString"), c.inscrit);
        const QString attendu =
            qstrcmp(c.attendu, "@") == 0 ? dossier + QStringLiteral("unins000") : QString::fromUtf8(c.attendu);
        EXPECT_EQ(ProgrammeDesinstallation(dossier), attendu) << c.inscrit.toStdString();
    }
}

// The Linux platform reads its registry from the file named by VELARCANE_REGISTRE; the environment
// variable and the installed platform are both restored at the end.
TEST(ProgrammeDesinstallation, readsTheRegistryFileOfTheSystem_textTypesOnly)
{
    QTemporaryDir racine;
    ASSERT_TRUE(racine.isValid());
    const QString dossier = racine.path() + QStringLiteral("/");
    ASSERT_TRUE(EcritFichier(dossier + QStringLiteral("unins000"), kScript, true));
    const QString registre = dossier + QStringLiteral("registre.ini");
    const QByteArray ancien = qgetenv("VELARCANE_REGISTRE");
    qputenv("VELARCANE_REGISTRE", registre.toUtf8());
    auto ancienne = DefinitPlateforme(std::make_unique<PlateformeLinux>());

    // REG_SZ and REG_EXPAND_SZ values are returned as written, with $HOME left unexpanded. A
    // non-text type or a different value name falls back to the local unins000 created above.
    const struct {
        const char *ligne;
        QString attendu;
    } cas[] = {
        {"UninstallString=REG_SZ:/srv/velarcane/unins000", QStringLiteral("/srv/velarcane/unins000")},
        {"UninstallString=REG_EXPAND_SZ:$HOME/unins000", QStringLiteral("$HOME/unins000")},
        {"UninstallString=REG_DWORD:1", dossier + QStringLiteral("unins000")},
        {"Autre=REG_SZ:/srv/velarcane/unins000", dossier + QStringLiteral("unins000")},
    };
    for (const auto &c : cas) {
        const QByteArray texte = QByteArrayLiteral("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\"
                                                   "Uninstall\\Velarcane_is1]\n") +
                                 c.ligne + '\n';
        ASSERT_TRUE(EcritFichier(registre, texte));
        EXPECT_EQ(ProgrammeDesinstallation(dossier), c.attendu) << c.ligne;
    }

    DefinitPlateforme(std::move(ancienne));
    if (ancien.isNull())
        qunsetenv("VELARCANE_REGISTRE");
    else
        qputenv("VELARCANE_REGISTRE", ancien);
}

// A runnable file is started through LanceProgramme, and its result is returned. Anything else,
// including a missing file, is handed to OuvreDocument. Per the table, an opening answer of 42
// counts as started while 31 and 2 do not; an empty path does neither.
TEST(DemarreDesinstallation, aProgramIsStarted_anyOtherFileIsOpened)
{
    QTemporaryDir racine;
    ASSERT_TRUE(racine.isValid());
    const QString script = racine.path() + QStringLiteral("/Mon dossier/unins000");
    const QString document = racine.path() + QStringLiteral("/Mon dossier/lisez-moi.txt");
    ASSERT_TRUE(EcritFichier(script, kScript, true));
    ASSERT_TRUE(EcritFichier(document, "texte"));
    const QString absent = racine.path() + QStringLiteral("/absent");

    const struct {
        QString programme;
        bool lancementAccepte;
        int reponseOuverture;
        bool demarre;
        bool lance;
        bool ouvert;
    } cas[] = {
        {script, true, 42, true, true, false},   {script, false, 42, false, true, false},
        {document, true, 42, true, false, true}, {document, true, 31, false, false, true},
        {absent, true, 2, false, false, true},   {QString(), true, 42, false, false, false},
    };
    for (const auto &c : cas) {
        AvecPlateformeEssai p;
        p->lancementAccepte = c.lancementAccepte;
        p->reponseDocument = c.reponseOuverture;
        EXPECT_EQ(DemarreDesinstallation(c.programme), c.demarre) << c.programme.toStdString();
        ASSERT_EQ(p->lancements.size(), c.lance ? 1 : 0) << c.programme.toStdString();
        ASSERT_EQ(p->DocumentsOuverts().size(), c.ouvert ? 1 : 0) << c.programme.toStdString();
        if (c.lance) {  // the blank in the folder does not split the program
            // The launch line is quoted, so splitting it gives back the whole path despite the
            // blank in "Mon dossier".
            EXPECT_EQ(DecoupeLigneCommande(p->lancements.front()), QStringList{c.programme});
        }
        if (c.ouvert) {
            EXPECT_EQ(p->DocumentsOuverts().front(), c.programme);
        }
    }
}

TEST(TexteRaccourci, startsVelarcaneOfTheProgramFolder_escapedForTheDesktop)
{
    const struct {
        const char *dossier;
        const char *icone;
        const char *exec;
        const char *path;
        const char *icon;  // nullptr: no Icon line
    } cas[] = {
        {"/opt/velarcane/", "/opt/velarcane/icones/velarcane-256.png", R"(Exec="/opt/velarcane/Velarcane")",
         "Path=/opt/velarcane/", "Icon=/opt/velarcane/icones/velarcane-256.png"},
        {"/home/léa/Mon Tarot/", "", R"(Exec="/home/léa/Mon Tarot/Velarcane")", "Path=/home/léa/Mon Tarot/", nullptr},
        {R"(/srv/100% "vrai" $x`y/)", "", R"(Exec="/srv/100%% \\"vrai\\" \\$x\\`y/Velarcane")",
         R"(Path=/srv/100% "vrai" $x`y/)", nullptr},
        {R"(/srv/a\b/)", R"(/srv/a\b/icones/v.png)", R"(Exec="/srv/a\\\\b/Velarcane")", R"(Path=/srv/a\\b/)",
         R"(Icon=/srv/a\\b/icones/v.png)"},
        {"/srv/deux\nlignes/", "", "Exec=\"/srv/deux\\nlignes/Velarcane\"", "Path=/srv/deux\\nlignes/", nullptr},
    };
    for (const auto &c : cas) {
        const QString texte = TexteRaccourci(QString::fromUtf8(c.dossier), QString::fromUtf8(c.icone));
        // Splitting on newlines means an unescaped newline in the folder would show up as a broken
        // line here.
        const QStringList lignes = texte.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        EXPECT_EQ(lignes.value(0), QStringLiteral("[Desktop Entry]"));
        EXPECT_TRUE(lignes.contains(QStringLiteral("Type=Application")));
        EXPECT_TRUE(lignes.contains(QStringLiteral("Name=Velarcane")));
        EXPECT_TRUE(lignes.contains(QString::fromUtf8(c.exec))) << texte.toStdString();
        EXPECT_TRUE(lignes.contains(QString::fromUtf8(c.path))) << texte.toStdString();
        const QStringList icon = lignes.filter(QRegularExpression(QStringLiteral("^Icon=")));
        if (c.icon) {
            EXPECT_EQ(icon, QStringList{QString::fromUtf8(c.icon)});
        } else {
            EXPECT_TRUE(icon.isEmpty()) << texte.toStdString();
        }
    }
}

// Paths are built under a scratch folder; the program folder and the applications folder are not
// created here, so each test decides what exists.
class CreeRaccourciTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(racine_.isValid());
        programme = racine_.path() + QStringLiteral("/Velarcane/");
        applications = racine_.path() + QStringLiteral("/local/applications/");
        fichier = applications + QStringLiteral("velarcane.desktop");
    }

    // Writes a solid square PNG named by its size into the program's icones folder.
    void DessineIcone(int taille)
    {
        QDir().mkpath(programme + QStringLiteral("icones"));
        QImage image(taille, taille, QImage::Format_ARGB32);
        image.fill(Qt::darkYellow);
        ASSERT_TRUE(image.save(programme + QStringLiteral("icones/velarcane-%1.png").arg(taille)));
    }

    // Returns an empty string when the launcher was not written.
    QString Lit() const
    {
        QFile f(fichier);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QTemporaryDir racine_;
    QString programme;
    QString applications;
    QString fichier;
};

TEST_F(CreeRaccourciTest, writesTheLauncherWithTheLargestIcon)
{
    ASSERT_TRUE(EcritFichier(programme + QStringLiteral("Velarcane"), kScript, true));
    DessineIcone(48);
    DessineIcone(256);  // before "48" by name: the size decides
    DessineIcone(16);
    ASSERT_TRUE(EcritFichier(programme + QStringLiteral("icones/velarcane-abime.png"), "pas une image"));

    // Icons are listed by pixel size, not by name, and the file that is not a valid image is left
    // out; the launcher takes the last, largest one.
    EXPECT_EQ(IconesDuProgramme(programme), (QStringList{programme + QStringLiteral("icones/velarcane-16.png"),
                                                         programme + QStringLiteral("icones/velarcane-48.png"),
                                                         programme + QStringLiteral("icones/velarcane-256.png")}));
    ASSERT_EQ(CreeRaccourci(programme, applications), Raccourci::Cree);
    EXPECT_EQ(Lit(), TexteRaccourci(programme, programme + QStringLiteral("icones/velarcane-256.png")));
}

TEST_F(CreeRaccourciTest, replacesAnEarlierLauncher)
{
    ASSERT_TRUE(EcritFichier(programme + QStringLiteral("Velarcane"), kScript, true));
    ASSERT_TRUE(EcritFichier(fichier, "[Desktop Entry]\nExec=/ailleurs/Velarcane\n"));
    // An existing launcher is overwritten with the new text, not kept.
    ASSERT_EQ(CreeRaccourci(programme, applications), Raccourci::Cree);
    EXPECT_EQ(Lit(), TexteRaccourci(programme, {}));
}

TEST_F(CreeRaccourciTest, packagedCopy_startsThePackagesCommand_hiddenOnceItIsGone)
{
    // The package's command is a link to the program folder's Velarcane;
    // a link elsewhere, or none, keeps the folder's own path.
    ASSERT_TRUE(EcritFichier(programme + QStringLiteral("Velarcane"), kScript, true));
    const QString bin = racine_.path() + QStringLiteral("/usr/bin/");
    ASSERT_TRUE(QDir().mkpath(bin));
    ASSERT_TRUE(QFile::link(programme + QStringLiteral("Velarcane"), bin + QStringLiteral("velarcane")));
    ASSERT_TRUE(QFile::link(racine_.path() + QStringLiteral("/ailleurs"), bin + QStringLiteral("autre")));
    const struct {
        const char *commande;
        bool duPaquet;
    } cas[] = {{"velarcane", true}, {"autre", false}, {"absente", false}};
    for (const auto &c : cas) {
        // The third argument is the package's command. Only a link that leads to the program
        // folder's Velarcane makes Exec and TryExec use the bare command name. A link elsewhere or
        // a missing command keeps the quoted absolute path.
        ASSERT_EQ(CreeRaccourci(programme, applications, bin + QLatin1String(c.commande)), Raccourci::Cree);
        const QString texte = Lit();
        EXPECT_EQ(texte.contains(QStringLiteral("\nExec=velarcane\n")), c.duPaquet) << c.commande;
        EXPECT_EQ(texte.contains(QStringLiteral("\nTryExec=velarcane\n")), c.duPaquet) << c.commande;
        EXPECT_EQ(texte.contains(QStringLiteral("Exec=\"") + programme + QStringLiteral("Velarcane\"\n")), !c.duPaquet)
            << c.commande;
    }
}

TEST_F(CreeRaccourciTest, refusals_leaveNothingBehind)
{
    // No program Velarcane, or one that cannot run.
    EXPECT_EQ(CreeRaccourci(programme, applications), Raccourci::ProgrammeAbsent);
    ASSERT_TRUE(EcritFichier(programme + QStringLiteral("Velarcane"), kScript, false));
    // A Velarcane file that is not executable counts as absent, like no file at all, and no
    // launcher is left behind.
    EXPECT_EQ(CreeRaccourci(programme, applications), Raccourci::ProgrammeAbsent);
    EXPECT_FALSE(QFileInfo::exists(fichier));

    ASSERT_TRUE(EcritFichier(programme + QStringLiteral("Velarcane"), kScript, true));
    // A file stands where the applications folder should be.
    const QString bloque = racine_.path() + QStringLiteral("/bloque");
    ASSERT_TRUE(EcritFichier(bloque, "fichier"));
    // The applications folder cannot be created under a plain file, so nothing is written.
    EXPECT_EQ(CreeRaccourci(programme, bloque + QStringLiteral("/applications/")), Raccourci::EcritureImpossible);
    // An empty applications folder is refused the same way.
    EXPECT_EQ(CreeRaccourci(programme, QString()), Raccourci::EcritureImpossible);
}

}  // namespace
