/*
 * Exercises the Linux platform layer: registry values read from a text file, with programs on PATH
 * answering App Paths keys the file lacks, XDG folders, a per-user instance lock, command lines
 * started without a shell, and watched starts that report an early failure. Several tests change
 * PATH, the registry-file variable, the XDG variables or the current folder. These are shared by
 * the whole process, and each test sets them back at its end, so the tests assume they run one at
 * a time.
 */
#include "plateformelinux.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <optional>

namespace {

// A bracketed line opens a key, written with or without the HKEY_LOCAL_MACHINE root or a trailing
// backslash. The lines under it read name=TYPE:data, with @ as the default value, and ; starts a
// comment. The text ends on the open Autre key, so whatever is appended falls under it.
const char *const kRegistre = R"(; registry of this installation
[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\App Paths\WinWord.exe]
@=REG_SZ:  /usr/bin/lowriter
[SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\Velarcane_is1]
UninstallString=REG_EXPAND_SZ:%ProgramFiles%\Velarcane\unins000
Version=REG_DWORD:42
[HKEY_LOCAL_MACHINE\Software\Autre\]
)";

// Writes a shell script with owner-only read, write and execute rights; with the default empty
// corps it exits at once with status 0. ASSERT_TRUE here returns only from this helper, not from
// the calling test.
void EcritExecutable(const QString &chemin, const QByteArray &corps = {})
{
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n" + corps);
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}  // namespace

TEST(Registre, ValuesFromTheRegistryFile)
{
    // A value stops at its first NUL character.
    const QString contenu =
        QString::fromUtf8(kRegistre) + QStringLiteral("Nom=REG_SZ:avant") + QChar(0) + QStringLiteral("apres\n");
    struct Cas {
        const char *cle;
        const char *valeur;
        const char *attendu;
    };
    // Traced: key names match whatever their case; the blanks after REG_SZ: are dropped;
    // %ProgramFiles% comes back unexpanded; the REG_DWORD 42, an absent value and an unknown key
    // all give an empty string; Software\Autre matches the header written with its trailing
    // backslash, and its value reads avant.
    const Cas cas[] = {
        {"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\WinWord.exe", "", "/usr/bin/lowriter"},
        {"software\\microsoft\\windows\\currentversion\\app paths\\WINWORD.EXE", "", "/usr/bin/lowriter"},
        {"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Velarcane_is1", "UninstallString",
         "%ProgramFiles%\\Velarcane\\unins000"},
        {"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Velarcane_is1", "Version", ""},
        {"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Velarcane_is1", "Absente", ""},
        {"Software\\Autre", "Nom", "avant"},
        {"SOFTWARE\\Inconnue", "", ""},
    };
    for (const auto &c : cas)
        EXPECT_EQ(ValeurDansRegistre(contenu, QString::fromUtf8(c.cle), QString::fromUtf8(c.valeur)),
                  QString::fromUtf8(c.attendu))
            << c.cle << " / " << c.valeur;
}

// PATH holds only the temporary folder, so the only programs able to answer a key the file lacks
// are the two scripts written there.
TEST(Registre, AppPathsFallBackToProgramsOnPath)
{
    QTemporaryDir temp;
    EcritExecutable(temp.filePath(QStringLiteral("abiword")));
    EcritExecutable(temp.filePath(QStringLiteral("xdg-open")));
    const QByteArray ancienPath = qgetenv("PATH");
    qputenv("PATH", temp.path().toUtf8());
    qputenv("VELARCANE_REGISTRE", temp.filePath(QStringLiteral("registre.ini")).toUtf8());
    QFile f(temp.filePath(QStringLiteral("registre.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\AcroRd32.exe]\n@=REG_SZ:/opt/lecteur\n");
    f.close();

    PlateformeLinux p;
    const QString appPaths = QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\");
    EXPECT_EQ(p.LitValeurRegistre({}, appPaths + QStringLiteral("WORDPAD.EXE"), {}),
              temp.filePath(QStringLiteral("abiword")));
    EXPECT_EQ(p.LitValeurRegistre({}, appPaths + QStringLiteral("WinWord.exe"), {}), QString())
        << "neither lowriter nor libreoffice";
    EXPECT_EQ(p.LitValeurRegistre({}, appPaths + QStringLiteral("AcroRd32.exe"), {}), QStringLiteral("/opt/lecteur"))
        << "the registry file wins";
    // Under HKEY_CURRENT_USER there is no PATH fallback, even for a program that an empty root
    // finds.
    EXPECT_EQ(p.LitValeurRegistre(QStringLiteral("HKEY_CURRENT_USER"), appPaths + QStringLiteral("WORDPAD.EXE"), {}),
              QString());
    qputenv("PATH", ancienPath);
    qunsetenv("VELARCANE_REGISTRE");
}

// Roaming and local data come from XDG_CONFIG_HOME and XDG_DATA_HOME with a trailing slash added;
// the program and system folders are fixed.
TEST(PlateformeLinux, SystemFoldersFollowXdg)
{
    QTemporaryDir temp;
    qputenv("XDG_CONFIG_HOME", temp.filePath(QStringLiteral("cfg")).toUtf8());
    qputenv("XDG_DATA_HOME", temp.filePath(QStringLiteral("data")).toUtf8());
    PlateformeLinux p;
    EXPECT_EQ(p.DossierDuSysteme(DossierSysteme::DonneesItinerantes), temp.filePath(QStringLiteral("cfg/")));
    EXPECT_EQ(p.DossierDuSysteme(DossierSysteme::DonneesLocales), temp.filePath(QStringLiteral("data/")));
    EXPECT_TRUE(QDir(temp.filePath(QStringLiteral("data"))).exists()) << "created when missing";
    EXPECT_EQ(p.DossierDuSysteme(DossierSysteme::Programmes), QStringLiteral("/usr/"));
    EXPECT_EQ(p.DossierDuSysteme(DossierSysteme::Windows), QStringLiteral("/"));
    // user-dirs.dirs names the documents folder.
    QFile f(temp.filePath(QStringLiteral("cfg/user-dirs.dirs")));
    // Nothing in this test creates cfg, so this open works only if the earlier DossierDuSysteme
    // calls made that folder too.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("XDG_DOCUMENTS_DIR=\"") + temp.filePath(QStringLiteral("Mes documents")).toUtf8() + "\"\n");
    f.close();
    // user-dirs.dirs is written after p exists, so it is read at call time; the quoted path keeps
    // its blank and gains a trailing slash.
    EXPECT_EQ(p.DossierDuSysteme(DossierSysteme::Documents), temp.filePath(QStringLiteral("Mes documents/")));
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DATA_HOME");
}

TEST(PlateformeLinux, OneInstancePerUser)
{
    QTemporaryDir temp;
    qputenv("XDG_RUNTIME_DIR", temp.path().toUtf8());
    {
        PlateformeLinux premiere;
        EXPECT_FALSE(premiere.InstancePrecedente());
        EXPECT_FALSE(premiere.InstancePrecedente()) << "asking again keeps the lock";
        // A second object in the same process is told an instance already runs. Once both objects
        // are destroyed at the end of the block, a new object takes the lock again.
        PlateformeLinux seconde;
        EXPECT_TRUE(seconde.InstancePrecedente());
        premiere.AnnonceProgramme(QStringLiteral("Velarcane.exe-test"));
        seconde.AnnonceProgramme(QStringLiteral("Velarcane.exe-test"));  // name taken: ignored
    }
    PlateformeLinux apres;
    EXPECT_FALSE(apres.InstancePrecedente()) << "the lock goes with the process that held it";
    qunsetenv("XDG_RUNTIME_DIR");
}

TEST(PlateformeLinux, ProgramsStartWithoutAShell)
{
    QTemporaryDir temp;
    PlateformeLinux p;
    EXPECT_FALSE(p.LanceProgramme(QString()));

    // A program in a folder with a blank in its name, that writes the
    // arguments it gets, one a line.
    QDir().mkdir(temp.filePath(QStringLiteral("Mon Traitement")));
    const QString programme = temp.filePath(QStringLiteral("Mon Traitement/ecrit"));
    QFile script(programme);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // Written aside then renamed, so the file appears whole.
    script.write(
        "#!/bin/sh\nd=$(dirname \"$0\")\nprintf '%s\\n' \"$@\" > \"$d/recu.tmp\" && mv \"$d/recu.tmp\" \"$d/recu\"\n");
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString recu = temp.filePath(QStringLiteral("Mon Traitement/recu"));
    // recoit polls every 20 ms for at most 500 rounds, about 10 seconds, and gives (rien) if recu
    // never appears. It deletes recu so the next launch is judged by a new file.
    const auto recoit = [&] {
        for (int i = 0; i < 500 && !QFile::exists(recu); ++i)
            QThread::msleep(20);
        QFile lu(recu);
        const QByteArray r = lu.open(QIODevice::ReadOnly) ? lu.readAll() : QByteArray("(rien)");
        lu.close();
        QFile::remove(recu);
        return r;
    };

    // A shell would run the second command; a plain start passes it to the
    // program as words.
    const QString temoin = temp.filePath(QStringLiteral("temoin"));
    EXPECT_TRUE(p.LanceProgramme(programme + QStringLiteral(" bonjour ; touch ") + temoin));
    // Split at blanks with no shell, the ; and touch reach the script as plain arguments, one a
    // line, and the witness is never created.
    EXPECT_EQ(recoit(), QByteArray("bonjour\n;\ntouch\n") + temoin.toUtf8() + '\n');
    EXPECT_FALSE(QFile::exists(temoin));

    // An unquoted program path with a blank in it still starts the program,
    // with the words after it as its arguments.
    EXPECT_TRUE(p.LanceProgramme(programme + QStringLiteral(" \"/home/a b/Temp.Rtf\"")));
    EXPECT_EQ(recoit(), QByteArray("/home/a b/Temp.Rtf\n"));
    // DecoupeLigneCommande gives each double-quoted part as one word, with its blanks kept and its
    // quotes dropped.
    EXPECT_EQ(DecoupeLigneCommande(QStringLiteral("\"/opt/Mon Traitement/bin\" \"/home/a b/Temp.Rtf\"")),
              (QStringList{QStringLiteral("/opt/Mon Traitement/bin"), QStringLiteral("/home/a b/Temp.Rtf")}));
}

TEST(PlateformeLinux, DocumentsAndFolders)
{
    QTemporaryDir temp;
    PlateformeLinux p;
    EXPECT_EQ(p.OuvreDocument(QStringLiteral("absent.pdf"), temp.path()), 2);
    const QString avant = QDir::currentPath();
    EXPECT_TRUE(p.ChangeDossierCourant(temp.path()));
    // currentPath has symbolic links resolved, so the temporary folder is compared in canonical
    // form.
    EXPECT_EQ(QDir::currentPath(), QDir(temp.path()).canonicalPath());
    EXPECT_FALSE(p.ChangeDossierCourant(temp.filePath(QStringLiteral("absent"))));
    EXPECT_FALSE(p.ChangeDossierCourant(QString()));
    QDir::setCurrent(avant);
    const qint32 t1 = p.CompteurMillisecondes();
    const qint32 t2 = p.CompteurMillisecondes();
    // Both readings are widened as unsigned 32-bit values, so a count crossing 2^31, negative as
    // qint32 on the second reading, still orders right: t1 = -5 reads as 4294967291.
    EXPECT_GE(static_cast<qint64>(static_cast<quint32>(t2)) - static_cast<quint32>(t1), 0);
}

// DemarreProgramme returns whether the program started. When the program fails within kDelai
// milliseconds, the callback gets its exit status, or -1 when a signal killed it; an exit 0 or an
// end after the watch tells nothing.
TEST(PlateformeLinux, WatchedProgramsTellAQuickFailure)
{
    // A watch of one second, long enough for a loaded machine to start a
    // shell; each case waits past the end of its program.
    constexpr int kDelai = 1000;
    QTemporaryDir temp;
    struct Cas {
        const char *nom;
        QByteArray corps;  // empty: no such program
        bool demarre;
        std::optional<int> statut;  // what the watch tells
        int attenteMs;
    };
    const std::vector<Cas> cas = {
        {"hands over and ends well", "exit 0\n", true, std::nullopt, 1200},
        {"gives up at once", "exit 3\n", true, 3, 3000},
        {"killed at once", "kill -9 $$\n", true, -1, 3000},
        {"keeps its window open past the watch, then fails", "sleep 1.3; exit 4\n", true, std::nullopt, 1800},
        {"cannot start", {}, false, std::nullopt, 0},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        const QString programme = temp.filePath(QString::fromLatin1(c.nom));
        if (!c.corps.isEmpty())
            EcritExecutable(programme, c.corps);
        std::optional<int> dit;
        EXPECT_EQ(DemarreProgramme(programme, {}, temp.path(), kDelai, [&](int statut) { dit = statut; }), c.demarre);
        QElapsedTimer attente;
        attente.start();
        // The wait ends early only when a status was both expected and told. A case expecting
        // nothing waits its whole attenteMs, for example 1800 ms against a script exiting 4 after
        // 1.3 s, so a late report would still be caught.
        while (attente.elapsed() < c.attenteMs && !(dit && c.statut))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_EQ(dit, c.statut);
    }
}

// With PATH reduced to temp, xdg-open is the script written here: it exits 9 when its first
// argument is not an existing file and 3 otherwise.
TEST(PlateformeLinux, ManualOpenerThatFindsNoProgramIsTold)
{
    QTemporaryDir temp;
    EcritExecutable(temp.filePath(QStringLiteral("ManuelTarots.pdf")));
    EcritExecutable(temp.filePath(QStringLiteral("xdg-open")), "[ -f \"$1\" ] || exit 9\nexit 3\n");
    const QByteArray ancienPath = qgetenv("PATH");
    qputenv("PATH", temp.path().toUtf8());
    PlateformeLinux p;
    std::optional<int> dit;
    // A value above 32 means the opener started; the document is named relative to temp.path().
    EXPECT_GT(p.OuvreDocumentSurveille(QStringLiteral("ManuelTarots.pdf"), temp.path(), [&](int s) { dit = s; }), 32);
    QElapsedTimer attente;
    attente.start();
    while (!dit && attente.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(dit, 3) << "the opener gets the document's full path and its failure is told";
    qputenv("PATH", ancienPath);
}

// vide.ini is never created, so each App Paths answer must come from a program installed on this
// machine; an empty answer is not executable and fails.
TEST(Registre, AppPathsNameProgramsTheSetupInstalls)
{
    // Every program the registry file does not name is answered by one that
    // scripts/setup installs.
    QTemporaryDir temp;
    qputenv("VELARCANE_REGISTRE", temp.filePath(QStringLiteral("vide.ini")).toUtf8());
    PlateformeLinux p;
    for (const char *nom : {"WinWord.exe", "WORDPAD.EXE", "AcroRd32.exe"}) {
        const QString chemin = p.LitValeurRegistre(
            {}, QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\") + QLatin1String(nom), {});
        EXPECT_TRUE(QFileInfo(chemin).isExecutable()) << nom << " -> " << chemin.toStdString();
    }
    qunsetenv("VELARCANE_REGISTRE");
}
