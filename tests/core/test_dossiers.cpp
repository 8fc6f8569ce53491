/*
 * Tests of the folder and file helpers. They cover adding a trailing slash, finding the program
 * folder on a command line, record offsets and repeated replacement, folder creation, file
 * counting, and a file move that replaces its target. They also cover how the session discovers
 * its folders and registered programs. The AvecPlateforme fixture installs a PlateformeEssai
 * before each test and restores the previous platform afterwards. Tests can therefore set folders,
 * registry entries and the command line without affecting later tests.
 */
#include "dossiers.h"
#include "plateformeessai.h"
#include "session.h"
#include "trace.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "sorties.h"

#include <gtest/gtest.h>

namespace {

void Ecrit(const QString &chemin, const QByteArray &octets)
{
    QFile f(chemin);
    // A failed ASSERT inside a void helper only returns from the helper, and the calling test goes
    // on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

class AvecPlateforme : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Keeps a raw pointer for configuring the platform after ownership moves into
        // DefinitPlateforme, which hands back the platform it replaces.
        auto p = std::make_unique<PlateformeEssai>();
        factice = p.get();
        precedente = DefinitPlateforme(std::move(p));
    }
    void TearDown() override
    {
        DefinitPlateforme(std::move(precedente));
        // Clears any trace display a test installed, so no later trace calls a callback that
        // captures a finished test's locals.
        DefinitAfficheurTrace(nullptr);
    }

    PlateformeEssai *factice = nullptr;
    std::unique_ptr<Plateforme> precedente;
    QTemporaryDir temp;
    Session session;
};

}  // namespace

TEST(Dossiers, AjouteBarre)
{
    struct Cas {
        const char *entree;
        const char *sortie;
    };
    // Surrounding spaces are trimmed, and a slash is added unless the text is empty or already
    // ends in one, so a blank input becomes empty.
    const Cas cas[] = {{"  /a/b  ", "/a/b/"}, {"", ""}, {"   ", ""}, {"/", "/"}, {"/a/", "/a/"}, {"rel", "rel/"}};
    for (const auto &c : cas) {
        QString v = QString::fromUtf8(c.entree);
        EXPECT_EQ(AjouteBarre(v), QString::fromUtf8(c.sortie));
        // The argument is taken by reference and rewritten as well as returned.
        EXPECT_EQ(v, QString::fromUtf8(c.sortie)) << "the caller's variable gets the result";
    }
}

TEST(Dossiers, FolderFromTheCommandLine)
{
    struct Cas {
        const char *ligne;
        const char *dossier;
    };
    // A STOP before the path is dropped, but one after it stays part of the folder. A number or
    // "/470" before a path is skipped. A trailing space is trimmed while an inner space stays. A
    // line with no usable path gives an empty string.
    const Cas cas[] = {
        {"STOP /srv/Didizi", "/srv/Didizi"},
        {"/srv/Didizi STOP", "/srv/Didizi STOP"},
        {"/470 /opt/tarot", "/opt/tarot"},
        {"14 /opt/mon tarot ", "/opt/mon tarot"},
        {"a/b c", ""},
        {"/470", ""},
        {"", ""},
    };
    for (const auto &c : cas)
        EXPECT_EQ(DossierDeLaLigneCommande(QString::fromUtf8(c.ligne)), QString::fromUtf8(c.dossier)) << c.ligne;
}

TEST(Dossiers, RecordPositionsAndReplaceAll)
{
    // The offset is 1-based: (record − 1) × size + 1 + extra. For example, (3, 128, 0) gives 2 ×
    // 128 + 1 = 257, and (2, 16, 5) gives 16 + 1 + 5 = 22.
    EXPECT_EQ(PositionEnregistrement(3, 128, 0), 257);
    EXPECT_EQ(PositionEnregistrement(1, 16, 0), 1);
    EXPECT_EQ(PositionEnregistrement(2, 16, 5), 22);

    QString t = QStringLiteral("%ProgramFiles%\\Word %ProgramFiles%\\x");
    RemplaceTout(t, QStringLiteral("%ProgramFiles%\\"), QStringLiteral("/usr/"));
    EXPECT_EQ(t, QStringLiteral("/usr/Word /usr/x"));
    // A replacement that holds what it replaces must still end.
    QString a = QStringLiteral("banana");
    RemplaceTout(a, QStringLiteral("a"), QStringLiteral("aa"));
    // Each "a" is doubled exactly once, so the scan resumes after the inserted text. An empty
    // search string leaves the text unchanged.
    EXPECT_EQ(a, QStringLiteral("baanaanaa"));
    RemplaceTout(a, QString(), QStringLiteral("x"));
    EXPECT_EQ(a, QStringLiteral("baanaanaa"));
}

TEST(Dossiers, CreateAndCount)
{
    QTemporaryDir temp;
    const QString base = temp.path();
    EXPECT_TRUE(CreeDossier(base + QStringLiteral("/A/B/C")));
    EXPECT_TRUE(QDir(base + QStringLiteral("/A/B/C")).exists());
    // A path that cannot be created still reports success; nothing crashes.
    Ecrit(base + QStringLiteral("/fichier"), "x");
    EXPECT_TRUE(CreeDossier(base + QStringLiteral("/fichier/sous")));

    Ecrit(base + QStringLiteral("/A/un.FIC"), "1");
    Ecrit(base + QStringLiteral("/A/deux.FIC"), "2");
    Ecrit(base + QStringLiteral("/A/.cache.FIC"), "3");
    // Of the three .FIC files, the dot-prefixed one is not counted.
    EXPECT_EQ(CompteFichiers(base + QStringLiteral("/A/*.FIC")), 2);
    // A quoted path is accepted.
    EXPECT_EQ(CompteFichiers(QLatin1Char('"') + base + QStringLiteral("/A/un.FIC\"")), 1);
    EXPECT_EQ(CompteFichiers(base + QStringLiteral("/A/B")), 0) << "folders are not counted";
    EXPECT_EQ(CompteFichiers(base + QStringLiteral("/A/absent.FIC")), 0);
    // A missing folder or an empty pattern gives a negative count, which tells them apart from
    // zero matches.
    EXPECT_LT(CompteFichiers(base + QStringLiteral("/nulle/part/*.FIC")), 0);
    EXPECT_LT(CompteFichiers(QString()), 0);
}

TEST(Dossiers, MoveReplacesSafely)
{
    QTemporaryDir temp;
    const QString source = temp.filePath(QStringLiteral("TEMP.FIC"));
    const QString cible = temp.filePath(QStringLiteral("TIRAGE.FIC"));

    // Onto a read-only target: replaced, source gone.
    Ecrit(source, "nouveau");
    Ecrit(cible, "ancien");
    // The target is made read-only, yet it is still replaced.
    QFile::setPermissions(cible, QFileDevice::ReadOwner);
    EXPECT_TRUE(DeplaceFichier(source, cible));
    EXPECT_EQ(ContenuDe(cible), "nouveau");
    EXPECT_FALSE(QFile::exists(source));

    // A hidden source, a missing source or an empty name: nothing happens.
    const QString cache = temp.filePath(QStringLiteral(".cache"));
    Ecrit(cache, "cache");
    EXPECT_FALSE(DeplaceFichier(cache, cible));
    EXPECT_FALSE(DeplaceFichier(temp.filePath(QStringLiteral("absent")), cible));
    EXPECT_FALSE(DeplaceFichier(QString(), cible));
    EXPECT_EQ(ContenuDe(cible), "nouveau");

    // The target's folder refuses the copy: the target and the source stay whole.
    if (::geteuid() != 0) {
        QDir().mkdir(temp.filePath(QStringLiteral("ferme")));
        const QString cibleFermee = temp.filePath(QStringLiteral("ferme/TIRAGE.FIC"));
        Ecrit(cibleFermee, "garde");
        // With read and execute permission only, nothing can be created or replaced in the folder.
        // Write permission is given back afterwards so the temporary folder can be removed.
        QFile::setPermissions(temp.filePath(QStringLiteral("ferme")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        Ecrit(source, "essai");
        EXPECT_FALSE(DeplaceFichier(source, cibleFermee));
        EXPECT_EQ(ContenuDe(cibleFermee), "garde");
        EXPECT_EQ(ContenuDe(source), "essai");
        QFile::setPermissions(temp.filePath(QStringLiteral("ferme")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // A target in a missing folder: the source stays.
    Ecrit(source, "essai");
    EXPECT_FALSE(DeplaceFichier(source, temp.filePath(QStringLiteral("nulle/part/T.FIC"))));
    EXPECT_EQ(ContenuDe(source), "essai");
}

TEST_F(AvecPlateforme, ProgramFolderFromExecutableOrCommandLine)
{
    // With an empty command line, the executable's folder is used, with a slash added, and the
    // current directory is not changed.
    factice->dossierExecutable = QStringLiteral("/opt/velarcane");
    EtablitDossierProgramme(session);
    EXPECT_EQ(session.DossierProgramme, QStringLiteral("/opt/velarcane/"));
    EXPECT_TRUE(factice->dossiersCourants.isEmpty());

    // A folder on the command line wins and also becomes the current directory, once.
    factice->ligneCommande = QStringLiteral("STOP /srv/Didizi");
    EtablitDossierProgramme(session);
    EXPECT_EQ(session.DossierProgramme, QStringLiteral("/srv/Didizi/"));
    EXPECT_EQ(factice->dossiersCourants, QStringList{QStringLiteral("/srv/Didizi/")});
}

TEST_F(AvecPlateforme, DiscoversFoldersAndRegisteredPrograms)
{
    const QString t = temp.path();
    factice->dossiers = {{DossierSysteme::Windows, QStringLiteral("/")},
                         {DossierSysteme::Programmes, QStringLiteral("/usr/")},
                         {DossierSysteme::DonneesItinerantes, t + QStringLiteral("/config")},
                         {DossierSysteme::DonneesLocales, t + QStringLiteral("/local")},
                         {DossierSysteme::Documents, t + QStringLiteral("/Documents")}};
    const QString appPaths = QStringLiteral("SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\APP PATHS\\");
    // The exact forms "%ProgramFiles%\" and "%SystemRoot%\" are replaced by the programs folder
    // and the system folder set above. The replacement is case-sensitive.
    factice->Inscrit(appPaths + QStringLiteral("WINWORD.EXE"), {}, QStringLiteral("%ProgramFiles%\\bin/lowriter"));
    factice->Inscrit(appPaths + QStringLiteral("WORDPAD.EXE"), {}, QStringLiteral("%programfiles%\\abiword"));
    factice->Inscrit(appPaths + QStringLiteral("ACRORD32.EXE"), {}, QStringLiteral("%SystemRoot%\\usr/bin/xdg-open"));
    DecouvreDossiers(session);
    const auto &e = session;
    // Each data folder is its system folder plus a fixed application subfolder and a slash. All
    // three are created on disk.
    EXPECT_EQ(e.DossierDocuments, t + QStringLiteral("/Documents/Didizi Orvelia v2/"));
    EXPECT_EQ(e.DossierTravail, t + QStringLiteral("/local/Didizi Orvelia v2/"));
    EXPECT_EQ(e.DossierDonneesUtilisateur, t + QStringLiteral("/config/Didizi Orvelia v2/"));
    for (const QString &d : {e.DossierDocuments, e.DossierTravail, e.DossierDonneesUtilisateur})
        EXPECT_TRUE(QDir(d).exists()) << d.toStdString();
    EXPECT_EQ(e.CheminWord, QStringLiteral("/usr/bin/lowriter"));
    EXPECT_EQ(e.CheminWordPad, QStringLiteral("%programfiles%\\abiword")) << "only the exact forms are replaced";
    EXPECT_EQ(e.CheminAcrobat, QStringLiteral("/usr/bin/xdg-open"));
}

TEST_F(AvecPlateforme, UnusableDocumentsFolderFallsBackToRoamingData)
{
    const QString t = temp.path();
    QStringList traces;
    DefinitAfficheurTrace([&](const QString &m) { traces << m; });
    session.ModeTrace = true;
    struct Cas {
        QString documents;
        QString programmes;
    };
    // Three cases, each falling back to the roaming data folder. First, a documents folder under
    // the programs folder, even when the case differs (/USR against /usr/). Second, an empty
    // documents folder. Third, an empty programs folder.
    const Cas cas[] = {{QStringLiteral("/USR/share/docs"), QStringLiteral("/usr/")},
                       {QString(), QStringLiteral("/usr/")},
                       {t + QStringLiteral("/Documents"), QString()}};
    for (const auto &c : cas) {
        factice->dossiers = {{DossierSysteme::Programmes, c.programmes},
                             {DossierSysteme::DonneesItinerantes, t + QStringLiteral("/config")},
                             {DossierSysteme::DonneesLocales, t + QStringLiteral("/local")},
                             {DossierSysteme::Documents, c.documents}};
        DecouvreDossiers(session);
        EXPECT_EQ(session.DossierDocuments, t + QStringLiteral("/config/Didizi Orvelia v2/"))
            << c.documents.toStdString();
    }
    // Trace mode writes one message per fallback. The first message names the rejected folder and
    // ends with the folder chosen instead.
    ASSERT_EQ(traces.size(), 3);
    EXPECT_TRUE(traces[0].startsWith(QStringLiteral("Test Dossier 'Documents' invalide\n")));
    EXPECT_TRUE(traces[0].endsWith(QStringLiteral("\n-> ") + t + QStringLiteral("/config/")));
}
