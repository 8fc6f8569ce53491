/*
 * Implements the operating-system layer on Linux. Registry reads go to a text file parsed by
 * ValeurDansRegistre; a few missing App Paths keys fall back to Linux programs found on PATH.
 * System folders map to XDG locations. A per-user file lock detects a second instance, and an
 * abstract Unix socket announces the program; both descriptors are held until destruction.
 * Documents open through xdg-open and programs start through DemarreProgramme, which reports
 * failures only within the watch delay.
 */
#include "plateformelinux.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace {

QString Racine(const QString &racine)
{
    return racine.isEmpty() ? QStringLiteral("HKEY_LOCAL_MACHINE") : racine;
}

QString NormaliseChemin(QString cle)
{
    cle = cle.trimmed();
    // Trailing backslashes are dropped and case is folded, so "Software\Foo\\" and "SOFTWARE\FOO"
    // compare equal.
    while (cle.endsWith(QLatin1Char('\\')))
        cle.chop(1);
    return cle.toUpper();
}

// Programs that stand in for the Windows ones when the registry file does
// not name them.
QString ProgrammeDeRemplacement(const QString &cle)
{
    static const QString kAppPaths = QStringLiteral("SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\APP PATHS\\");
    const QString c = NormaliseChemin(cle);
    // Only App Paths keys have replacements. The rest of the key is the Windows name: "...\App
    // Paths\winword.exe" gives "WINWORD.EXE", so lowriter is tried, then libreoffice, and the
    // first found on PATH wins.
    if (!c.startsWith(kAppPaths))
        return {};
    for (const Remplacant &r : RemplacantsDe(c.mid(kAppPaths.size())))
        if (const QString chemin = QStandardPaths::findExecutable(QLatin1String(r.programme)); !chemin.isEmpty())
            return chemin;
    return {};
}

QString AvecBarre(QString d)
{
    // An empty folder stays empty, so failure keeps meaning an empty result.
    if (!d.isEmpty() && !d.endsWith(QLatin1Char('/')))
        d += QLatin1Char('/');
    return d;
}

QString Xdg(const char *variable, const QString &defaut)
{
    const QString v = qEnvironmentVariable(variable);
    // An unset or relative variable is ignored in favour of the home folder plus the default.
    return QDir::isAbsolutePath(v) ? v : QDir::homePath() + defaut;
}

QString DossierDocumentsXdg()
{
    // user-dirs.dirs names the documents folder; ~/Documents otherwise.
    QFile f(Xdg("XDG_CONFIG_HOME", QStringLiteral("/.config")) + QStringLiteral("/user-dirs.dirs"));
    if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        while (!f.atEnd()) {
            const QString ligne = QString::fromUtf8(f.readLine()).trimmed();
            if (!ligne.startsWith(QLatin1String("XDG_DOCUMENTS_DIR=")))
                continue;
            // 18 is the length of "XDG_DOCUMENTS_DIR=". For example,
            // XDG_DOCUMENTS_DIR="$HOME/Docs" gives /home/u/Docs once the quotes are removed and
            // $HOME is replaced.
            QString v = ligne.mid(18);
            v.remove(QLatin1Char('"'));
            v.replace(QLatin1String("$HOME"), QDir::homePath());
            // A line that is still relative is skipped, and a later line may still match.
            if (QDir::isAbsolutePath(v))
                return v;
        }
    }
    return QDir::homePath() + QStringLiteral("/Documents");
}

}  // namespace

QString ValeurDansRegistre(const QString &contenu, const QString &cle, const QString &valeur, bool *trouvee)
{
    // Reset first, so the caller sees false unless the key's section turns up.
    if (trouvee)
        *trouvee = false;
    const QString cherche = NormaliseChemin(cle);
    const QString avecRacine = QStringLiteral("HKEY_LOCAL_MACHINE\\") + cherche;
    // An empty value name asks for the default value, written "@".
    const QString nom = valeur.isEmpty() ? QStringLiteral("@") : valeur.trimmed().toUpper();
    bool dansCle = false;
    const auto lignes = QStringView(contenu).split(QLatin1Char('\n'));
    for (QStringView brute : lignes) {
        const QStringView ligne = brute.trimmed();
        if (ligne.isEmpty() || ligne.startsWith(QLatin1Char(';')) || ligne.startsWith(QLatin1Char('#')))
            continue;
        if (ligne.startsWith(QLatin1Char('[')) && ligne.endsWith(QLatin1Char(']'))) {
            const QString section = NormaliseChemin(ligne.mid(1, ligne.size() - 2).toString());
            // Each section header resets the match, so names under a later, different section are
            // never read.
            dansCle = section == cherche || section == avecRacine;
            // Set when the section exists even if the value does not; LitValeurRegistre then skips
            // the replacement programs.
            if (dansCle && trouvee)
                *trouvee = true;
            continue;
        }
        if (!dansCle)
            continue;
        const auto egal = ligne.indexOf(QLatin1Char('='));
        // egal <= 0 skips lines with no '=' and lines that start with it.
        if (egal <= 0 || ligne.left(egal).trimmed().toString().toUpper() != nom)
            continue;
        const QStringView droite = ligne.mid(egal + 1);
        const auto deuxPoints = droite.indexOf(QLatin1Char(':'));
        // The first line with the right name decides. A missing or non-text type answers empty
        // without looking at later lines.
        if (deuxPoints < 0)
            return {};
        const QString type = droite.left(deuxPoints).trimmed().toString().toUpper();
        if (type != QLatin1String("REG_SZ") && type != QLatin1String("REG_EXPAND_SZ"))
            return {};
        QString texte = droite.mid(deuxPoints + 1).toString();
        // The text stops at the first NUL character. For example, "@=REG_SZ: /usr/bin/x " gives
        // "/usr/bin/x".
        if (const auto nul = texte.indexOf(QChar(0)); nul >= 0)
            texte.truncate(nul);
        return texte.trimmed();
    }
    return {};
}

PlateformeLinux::PlateformeLinux() = default;

PlateformeLinux::~PlateformeLinux()
{
    // Closing the descriptors releases the instance lock and the announced socket name.
    if (verrou_ >= 0)
        ::close(verrou_);
    if (annonce_ >= 0)
        ::close(annonce_);
}

QString PlateformeLinux::LigneCommande() const
{
    // The arguments are joined with single blanks and no quoting is added.
    QStringList args = QCoreApplication::arguments();
    if (!args.isEmpty())
        args.removeFirst();
    return args.join(QLatin1Char(' '));
}

QString PlateformeLinux::DossierExecutable() const
{
    return QCoreApplication::applicationDirPath();
}

QString PlateformeLinux::FichierRegistre()
{
    const QString v = qEnvironmentVariable("VELARCANE_REGISTRE");
    return v.isEmpty() ? QStringLiteral("/etc/velarcane/registre.ini") : v;
}

QString PlateformeLinux::LitValeurRegistre(const QString &racine, const QString &cle, const QString &valeur) const
{
    // Only the local-machine root is served; every other root answers empty.
    if (Racine(racine) != QLatin1String("HKEY_LOCAL_MACHINE"))
        return {};
    bool cleTrouvee = false;
    QString r;
    QFile f(FichierRegistre());
    if (f.open(QIODevice::ReadOnly))
        r = ValeurDansRegistre(QString::fromUtf8(f.readAll()), cle, valeur, &cleTrouvee);
    // The fallback applies only when the section was absent or the file could not be read, and
    // only for the default value, which under App Paths is the program's path.
    if (!cleTrouvee && valeur.isEmpty())
        r = ProgrammeDeRemplacement(cle);
    return r;
}

QString PlateformeLinux::DossierDuSysteme(DossierSysteme quel) const
{
    QString d;
    switch (quel) {
    // These two are fixed, already end in '/', and are never created.
    case DossierSysteme::Windows: return QStringLiteral("/");
    case DossierSysteme::Programmes: return QStringLiteral("/usr/");
    case DossierSysteme::DonneesItinerantes: d = Xdg("XDG_CONFIG_HOME", QStringLiteral("/.config")); break;
    case DossierSysteme::DonneesLocales: d = Xdg("XDG_DATA_HOME", QStringLiteral("/.local/share")); break;
    case DossierSysteme::Documents: d = DossierDocumentsXdg(); break;
    }
    // mkpath creates every missing level; if it fails, the answer is empty.
    if (!QDir().mkpath(d))
        return {};
    return AvecBarre(d);
}

qint32 PlateformeLinux::CompteurMillisecondes() const
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // The monotonic count is cut to its low 32 bits and read as signed. It turns negative after
    // 2^31 ms, about 24.8 days of uptime, and keeps wrapping from there.
    const auto ms = static_cast<quint64>(ts.tv_sec) * 1000u + static_cast<quint64>(ts.tv_nsec) / 1000000u;
    return static_cast<qint32>(static_cast<quint32>(ms));
}

bool PlateformeLinux::EstAdministrateur() const
{
    // Root counts as an administrator; anyone else must belong to the sudo, wheel or admin group.
    if (::geteuid() == 0)
        return true;
    // The first call only counts the groups. The second may fill fewer, so only `lus` entries are
    // checked; if it returns -1, nothing is checked.
    const int n = ::getgroups(0, nullptr);
    if (n <= 0)
        return false;
    std::vector<gid_t> groupes(static_cast<std::size_t>(n));
    const int lus = ::getgroups(n, groupes.data());
    for (int i = 0; i < lus; ++i) {
        if (const group *g = ::getgrgid(groupes[static_cast<std::size_t>(i)])) {
            const char *nom = g->gr_name;
            if (!std::strcmp(nom, "sudo") || !std::strcmp(nom, "wheel") || !std::strcmp(nom, "admin"))
                return true;
        }
    }
    return false;
}

bool PlateformeLinux::InstancePrecedente()
{
    // Once the lock is held, later calls answer false without reopening it.
    if (verrou_ >= 0)
        return false;
    QString dossier = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (dossier.isEmpty() || !QFileInfo(dossier).isDir())
        dossier = QDir::tempPath();
    // The user's id in the name keeps each user's lock apart; the runtime folder is used when it
    // exists, else the temp folder.
    const QString chemin = dossier + QStringLiteral("/velarcane-%1.verrou").arg(static_cast<qulonglong>(::getuid()));
    const int fd = ::open(QFile::encodeName(chemin).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;  // no lock to be had: do not refuse to start
    // Any failure of the non-blocking lock is taken as another instance. The lock lasts as long as
    // verrou_ stays open, and O_CLOEXEC keeps started programs from inheriting it.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return true;
    }
    verrou_ = fd;
    return false;
}

void PlateformeLinux::AnnonceProgramme(const QString &nom)
{
    if (annonce_ >= 0)
        return;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    // sun_path[0] stays zero from the value-initialisation, which makes the name abstract. The
    // name is cut to fit after that byte, and the length counts only the bytes used, with no
    // terminating NUL.
    const QByteArray n = nom.toUtf8().left(static_cast<int>(sizeof(adresse.sun_path)) - 2);
    std::memcpy(adresse.sun_path + 1, n.constData(), static_cast<std::size_t>(n.size()));
    const auto longueur = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + n.size());
    if (::bind(fd, reinterpret_cast<sockaddr *>(&adresse), longueur) != 0) {
        ::close(fd);  // someone holds the name already: ignored
        return;
    }
    annonce_ = fd;
}

int PlateformeLinux::OuvreDocument(const QString &chemin, const QString &dossierTravail)
{
    // Passing an empty callback makes DemarreProgramme start the opener detached.
    return OuvreDocumentSurveille(chemin, dossierTravail, {});
}

int PlateformeLinux::OuvreDocumentSurveille(const QString &chemin, const QString &dossierTravail, SiEchecRapide siEchec)
{
    QString complet = chemin;
    // A relative path is resolved against the working folder before the existence test.
    if (QFileInfo(chemin).isRelative() && !dossierTravail.isEmpty())
        complet = QDir(dossierTravail).filePath(chemin);
    if (!QFileInfo::exists(complet))
        return 2;
    // The desktop's opener says by its exit status whether a program could
    // show the document; the toolkit's own call only says it started it.
    const QString ouvreur = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (ouvreur.isEmpty())
        return QDesktopServices::openUrl(QUrl::fromLocalFile(complet)) ? 42 : 31;
    // 42 stands for any success above 32; 31 means no program could open the document.
    return DemarreProgramme(ouvreur, {QFileInfo(complet).absoluteFilePath()}, dossierTravail, kDelaiEchecRapideMs,
                            std::move(siEchec))
               ? 42
               : 31;
}

bool PlateformeLinux::LanceProgramme(const QString &ligneCommande)
{
    return LanceProgrammeSurveille(ligneCommande, {});
}

bool PlateformeLinux::LanceProgrammeSurveille(const QString &ligneCommande, SiEchecRapide siEchec)
{
    // QProcess::splitCommand does the splitting; a blank line gives no words.
    QStringList mots = DecoupeLigneCommande(ligneCommande);
    if (mots.isEmpty())
        return false;
    // An unquoted program path with blanks in it: like the system the command
    // lines come from, try the first words joined, shortest first, until they
    // name an existing file.
    qsizetype mot = 1;
    // For example, "/opt/mon prog/bin -x" splits into "/opt/mon", "prog/bin", "-x". The join
    // "/opt/mon prog/bin" is a file, so mot becomes 2 and "-x" is left as the argument. If no join
    // names a file, the first word alone is used.
    if (!QFileInfo(mots.first()).isFile()) {
        QString essai = mots.first();
        for (qsizetype k = 1; k < mots.size(); ++k) {
            essai += QLatin1Char(' ') + mots[k];
            if (QFileInfo(essai).isFile()) {
                mot = k + 1;
                break;
            }
        }
    }
    const QString programme = mots.mid(0, mot).join(QLatin1Char(' '));
    mots = mots.mid(mot);
    return DemarreProgramme(programme, mots, {}, kDelaiEchecRapideMs, std::move(siEchec));
}

bool DemarreProgramme(const QString &programme, const QStringList &arguments, const QString &dossierTravail,
                      int delaiMs, SiEchecRapide siEchec)
{
    if (!siEchec)
        return QProcess::startDetached(programme, arguments, dossierTravail);
    // A child of ours, so that its exit status reaches us. The process object
    // lives until the program ends, however long after the watch: deleting it
    // earlier would end the program with it.
    auto *processus = new QProcess;
    processus->setProgram(programme);
    processus->setArguments(arguments);
    if (!dossierTravail.isEmpty())
        processus->setWorkingDirectory(dossierTravail);
    // The input is the null device so the child cannot wait on the terminal; its output goes to
    // this program's own channels.
    processus->setStandardInputFile(QProcess::nullDevice());
    processus->setProcessChannelMode(QProcess::ForwardedChannels);
    QElapsedTimer depuis;
    depuis.start();
    // With processus as the context, the connection goes when the object is deleted. The timer
    // copy counts from before the start. Exits after delaiMs are ignored; a crash reports -1, a
    // nonzero code reports that code, and 0 reports nothing.
    QObject::connect(processus, &QProcess::finished, processus,
                     [processus, depuis, delaiMs, siEchec = std::move(siEchec)](int code, QProcess::ExitStatus etat) {
                         processus->deleteLater();
                         if (depuis.elapsed() > delaiMs)
                             return;
                         if (etat == QProcess::CrashExit)
                             siEchec(-1);
                         else if (code != 0)
                             siEchec(code);
                     });
    processus->start();
    // This blocks until the start is known. On failure the object is deleted and siEchec is never
    // called.
    if (!processus->waitForStarted()) {
        delete processus;
        return false;
    }
    return true;
}

bool PlateformeLinux::ChangeDossierCourant(const QString &dossier)
{
    // An empty folder is refused instead of being passed to setCurrent.
    return !dossier.isEmpty() && QDir::setCurrent(dossier);
}

std::span<const Remplacant> RemplacantsDe(const QString &nomWindows)
{
    // Each list is in lookup order, and the first program found on PATH is the one used.
    static constexpr Remplacant kWord[] = {{"lowriter", "libreoffice-writer"}, {"libreoffice", "libreoffice"}};
    static constexpr Remplacant kWordPad[] = {{"abiword", "abiword"}, {"lowriter", "libreoffice-writer"}};
    static constexpr Remplacant kLecteurPdf[] = {{"xdg-open", "xdg-utils"}};
    // Upper-casing makes the name compare without regard to case.
    const QString nom = nomWindows.toUpper();
    if (nom == QLatin1String("WINWORD.EXE"))
        return kWord;
    if (nom == QLatin1String("WORDPAD.EXE"))
        return kWordPad;
    if (nom == QLatin1String("ACRORD32.EXE"))
        return kLecteurPdf;
    return {};
}
