// Every file the user keeps is replaced whole or not at all: each step of a
// replacement is made to fail in turn (no temporary file, a write stopping
// half way, a full disk at writing or at flushing, a refused rename) under
// every writer; the previous content stays whole, no temporary file is
// left, and the windows tell the user.
#include "boiterichtexte.h"
#include "catalogue.h"
#include "constructeur.h"
#include "couleurs.h"
#include "dialoguesscript.h"
#include "dossiermemorise.h"
#include "dossiers.h"
#include "fenetrestirage.h"
#include "fichetirage.h"
#include "fichiertirage.h"
#include "remplacementfichier.h"
#include "session.h"
#include "tarotcentrale1.h"
#include "tarotouvrefichier.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Names which file call fails; AppelsEnPanne acts on one kind of call per instance, and every
// other call goes through to the real AppelsFichier.
enum class Panne { Creation, EcritureAMoitie, DisquePleinEcriture, DisquePleinSynchro, RenommageRefuse };

struct CasPanne {
    const char *nom;
    Panne panne;
    int erreur;
};

// One case per step a replacement can fail at, with the errno that the failing call sets.
const CasPanne kPannes[] = {
    {"no temporary file", Panne::Creation, EACCES},
    {"a write stopping half way", Panne::EcritureAMoitie, EIO},
    {"a full disk at writing", Panne::DisquePleinEcriture, ENOSPC},
    {"a full disk at flushing", Panne::DisquePleinSynchro, ENOSPC},
    {"a refused rename", Panne::RenommageRefuse, EACCES},
};

// Installed through DefinitAppelsFichier, it lets a replacement run on the real file system up to
// the chosen step. It then fails that call the way a system call does, -1 with errno set, so the
// writer sees a real reason.
class AppelsEnPanne : public AppelsFichier {
public:
    explicit AppelsEnPanne(Panne p) : panne_(p) {}
    int CreeTemporaire(QByteArray &modele) override
    {
        if (panne_ == Panne::Creation)
            return Echoue(EACCES);
        return AppelsFichier::CreeTemporaire(modele);
    }
    ssize_t Ecrit(int d, const char *octets, size_t taille) override
    {
        if (panne_ == Panne::DisquePleinEcriture)
            return Echoue(ENOSPC);
        if (panne_ == Panne::EcritureAMoitie) {
            // Half of it reaches the file, then the device fails.
            if (moitieEcrite_)
                return Echoue(EIO);
            moitieEcrite_ = true;
            // The first write passes only (taille + 1) / 2 bytes, 4 of 7 or 1 of 1, and any later
            // write fails with EIO. Each case builds a new instance, so moitieEcrite_ starts
            // false.
            return AppelsFichier::Ecrit(d, octets, (taille + 1) / 2);
        }
        return AppelsFichier::Ecrit(d, octets, taille);
    }
    int Synchronise(int d) override
    {
        return panne_ == Panne::DisquePleinSynchro ? Echoue(ENOSPC) : AppelsFichier::Synchronise(d);
    }
    int Renomme(const QByteArray &source, const QByteArray &cible) override
    {
        return panne_ == Panne::RenommageRefuse ? Echoue(EACCES) : AppelsFichier::Renomme(source, cible);
    }

private:
    static int Echoue(int erreur)
    {
        errno = erreur;
        return -1;
    }
    Panne panne_;
    bool moitieEcrite_ = false;
};

// <absent> marks a file that cannot be opened, the same mark Ecrivain::avant uses for no file
// before.
QByteArray Contenu(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

// Builds one fixed-size record: the name padded with blanks to kLongueurNomFiche, then the tokens,
// the whole padded to kLongueurFiche.
QByteArray Fiche(const char *nom, const char *jetons)
{
    QByteArray fiche = QByteArray(nom).leftJustified(kLongueurNomFiche, ' ');
    fiche += jetons;
    return fiche.leftJustified(kLongueurFiche, ' ');
}

// Each test gets the catalogue filled by RemplitCatalogueLames, scripted dialogs in place of the
// installed ones, and documents, work and program folders made under its own temporary folder.
// TearDown puts back the real file calls and the previous dialogs, so a failing call installed by
// one test never reaches the next.
class EcritureSure : public ::testing::Test {
protected:
    void SetUp() override
    {
        RemplitCatalogueLames();
        auto scriptees = std::make_unique<DialoguesScript>();
        // script is taken before ownership moves to DefinitDialogues and stays usable until
        // TearDown installs the previous dialogs again.
        script = scriptees.get();
        dialoguesPrecedents = DefinitDialogues(std::move(scriptees));
        auto &e = session;
        e.DossierDocuments = temp.path() + QStringLiteral("/documents/");
        e.DossierTravail = temp.path() + QStringLiteral("/travail/");
        e.DossierProgramme = temp.path() + QStringLiteral("/programme/");
        for (const QString &d : {e.DossierDocuments, e.DossierTravail, e.DossierProgramme})
            QDir().mkpath(d);
        e.CouleurCentrale = 3;
        e.IndiceCouleur = 3;
    }
    void TearDown() override
    {
        DefinitAppelsFichier(std::make_unique<AppelsFichier>());
        DefinitDialogues(std::move(dialoguesPrecedents));
    }
    // Every file call made after this fails at step p until DefinitAppelsFichier installs the real
    // calls again.
    static void Panne(Panne p) { DefinitAppelsFichier(std::make_unique<AppelsEnPanne>(p)); }
    static void Depose(const QString &chemin, const QByteArray &octets)
    {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
    }
    // The names in the folders, to see that no temporary file stays behind.
    QStringList Noms() const
    {
        QStringList noms;
        for (const QString &d : {session.DossierDocuments, session.DossierTravail})
            noms << QDir(d).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        noms.sort();
        return noms;
    }

    QTemporaryDir temp;
    DialoguesScript *script = nullptr;
    Session session;
    // contexte takes session by reference, so session must stay declared above it to be built
    // first.
    ContexteTirage contexte{session, {}, {}};

private:
    // The dialogs installed before SetUp, handed back in TearDown.
    std::unique_ptr<Dialogues> dialoguesPrecedents;
};

// One writer of a stored file: the file, what it holds before, and the
// write, which says whether it reported success.
struct Ecrivain {
    const char *nom;
    QString fichier;
    QByteArray avant;  // "<absent>": no file before
    // Returns whether the writer reported success; under every failure it must return false.
    std::function<bool()> ecrit;
};

}  // namespace

TEST_F(EcritureSure, EveryWriterKeepsThePreviousContentWholeWhateverStepFails)
{
    const QString documents = session.DossierDocuments;
    const QString tirage = documents + QStringLiteral("TIRAGE.FIC");
    const QByteArray deuxFiches = Fiche("Un", "I-II-III-IIII-") + Fiche("Deux", "V-VI-VII-VIII-");
    const std::vector<Ecrivain> ecrivains = {
        {"TIRAGE.FIC, a record appended", tirage, deuxFiches,
         [&] { return static_cast<bool>(AjouteFicheTirage(tirage, FicheExemple())); }},
        {"TIRAGE.FIC, a record deleted", tirage, deuxFiches,
         [&] {
             const QString premiere = QString::fromLatin1(deuxFiches.left(128));
             const ResultatSuppression r = SupprimeFicheTirage(tirage, 1, premiere);
             // The list then shows what the file still holds.
             EXPECT_EQ(FichesDe(r.gardees).size(), r.ecriture ? 1 : 2);
             return static_cast<bool>(r.ecriture);
         }},
        {"TIRAGE.FIC, a new file", tirage, "<absent>", [&] { return static_cast<bool>(CreeFichierTirage(tirage)); }},
        {"Rep.Dat", documents + QStringLiteral("Rep.Dat"), "/ancien/dossier/\r\n",
         [&] { return static_cast<bool>(MemoriseDossier(session.DossierDocuments, documents)); }},
        {"CENTRFON.FIC", FichierCouleurCentrale(session.DossierDocuments), QByteArray(" 3").leftJustified(16, ' '),
         [&] {
             ResultatEcriture r;
             // PasDeCouleur reports through the ResultatEcriture pointer rather than a return
             // value.
             PasDeCouleur(FichierCouleurCentrale(session.DossierDocuments), 1, 3, 15, &r);
             return static_cast<bool>(r);
         }},
        {"TAROTFON.FIC", FichierCouleurTirage(session.DossierDocuments), QByteArray(" 3").leftJustified(16, ' '),
         [&] { return static_cast<bool>(ChangeLaCouleurDeFond(session, 2)); }},
        {"Interpretation.RTF", documents + QStringLiteral("Interpretation.RTF"), "{\\rtf1 ancienne}",
         [&] { return !EcritInterpretation(session, QByteArray("{\\rtf1 nouvelle}")).isEmpty(); }},
        {"Temp.Rtf, the exported text", documents + QStringLiteral("Temp.Rtf"), "{\\rtf1 export}",
         [&] {
             BoiteRichTexte boite;
             boite.setPlainText(QStringLiteral("Le texte exporté"));
             return static_cast<bool>(boite.EnregistreFichier(session.DossierDocuments + QStringLiteral("Temp.Rtf")));
         }},
        {"a file moved over another", documents + QStringLiteral("CIBLE.FIC"), "ancien",
         [&] {
             // SOURCE.FIC is laid down inside the writer, after the names were recorded.
             Depose(session.DossierTravail + QStringLiteral("SOURCE.FIC"), "nouveau");
             const bool ok = static_cast<bool>(DeplaceFichier(session.DossierTravail + QStringLiteral("SOURCE.FIC"),
                                                              session.DossierDocuments + QStringLiteral("CIBLE.FIC")));
             // Nothing is lost: the source stays until the target holds it.
             EXPECT_EQ(Contenu(session.DossierTravail + QStringLiteral("SOURCE.FIC")), ok ? "<absent>" : "nouveau");
             // SOURCE.FIC is removed before returning so the names after the write match those
             // recorded before it.
             QFile::remove(session.DossierTravail + QStringLiteral("SOURCE.FIC"));
             return ok;
         }},
    };
    // Nine writers times five failures make 45 cases. Each case starts from folders emptied of
    // every file, hidden ones included, then lays down the previous content and records the names
    // present before the failing write.
    for (const Ecrivain &e : ecrivains) {
        for (const CasPanne &c : kPannes) {
            SCOPED_TRACE(std::string(e.nom) + ", " + c.nom);
            for (const QString &d : {session.DossierDocuments, session.DossierTravail})
                for (const QString &n : QDir(d).entryList(QDir::Files | QDir::Hidden))
                    QFile::remove(d + n);
            // For a writer whose avant is <absent>, nothing is laid down, and after the failure
            // the file must still be missing.
            if (e.avant != "<absent>")
                Depose(e.fichier, e.avant);
            const QStringList noms = Noms();
            Panne(c.panne);
            EXPECT_FALSE(e.ecrit());
            // The real calls come back right after the write, so nothing after it goes through the
            // failing calls.
            DefinitAppelsFichier(std::make_unique<AppelsFichier>());
            EXPECT_EQ(Contenu(e.fichier), e.avant);
            // The interpretation's fallback in the work folder fails the same way.
            EXPECT_EQ(Noms(), noms);
        }
    }
}

// Each errno maps to its own phrase, and EMLINK, which has none, falls back to its number. The
// folder is shown as an absolute path with native separators and no trailing slash, and only the
// file name comes before it.
TEST_F(EcritureSure, TheMessageSaysWhichFileWhyAndThatNothingIsLost)
{
    const QString fichier = session.DossierDocuments + QStringLiteral("TIRAGE.FIC");
    const struct {
        int erreur;
        const char *cause;
    } cas[] = {{ENOSPC, "le disque est plein"},           {EACCES, "l'écriture y est refusée"},
               {EROFS, "le disque est en lecture seule"}, {EIO, "le disque a signalé une erreur"},
               {ENOENT, "le dossier est introuvable"},    {EMLINK, "erreur système n° 31"}};
    for (const auto &c : cas) {
        const QString m = MessageEchecEcriture(fichier, {c.erreur});
        EXPECT_EQ(m, QStringLiteral("Le fichier TIRAGE.FIC n'a pas pu être enregistré dans ") +
                         QDir::toNativeSeparators(QDir(session.DossierDocuments).absolutePath()) +
                         QStringLiteral(" : ") + QString::fromUtf8(c.cause) +
                         QStringLiteral(".\nLe fichier tel qu'il était avant reste intact."));
    }
}

// A real limit of the system rather than a simulated one: the file size
// limit of the process stops the write after 4096 bytes.
TEST_F(EcritureSure, AWriteCutShortByTheSystemLeavesTheOldFile)
{
    // The old file of 1280 bytes is under the limit; the 100000-byte replacement passes 4096
    // bytes, where the write fails with EFBIG.
    const QString fichier = session.DossierDocuments + QStringLiteral("TIRAGE.FIC");
    const QByteArray avant(1280, 'a');
    Depose(fichier, avant);
    rlimit ancienne{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &ancienne), 0);
    // With SIGXFSZ ignored, going past RLIMIT_FSIZE makes the write fail with EFBIG instead of the
    // signal ending the test process.
    const auto gestionnaire = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limite = ancienne;
    limite.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
    const ResultatEcriture r = RemplaceFichier(fichier, QByteArray(100000, 'b'));
    // The limit and handler are restored before any check, so the test's own later file work is
    // not capped.
    setrlimit(RLIMIT_FSIZE, &ancienne);
    std::signal(SIGXFSZ, gestionnaire);
    EXPECT_EQ(r.erreur, EFBIG);
    EXPECT_EQ(Contenu(fichier), avant);
    // Only TIRAGE.FIC remains: the temporary copy that was cut short was removed.
    EXPECT_EQ(Noms(), QStringList{QStringLiteral("TIRAGE.FIC")});
}

// TIRAGE.FIC in documents is a symbolic link to vrai.FIC in the work folder. The replacement must
// write through the link, keep it a link, and keep the target's owner-only rights.
TEST_F(EcritureSure, ReplacingKeepsRightsAndLinks)
{
    const QString vrai = session.DossierTravail + QStringLiteral("vrai.FIC");
    const QString lien = session.DossierDocuments + QStringLiteral("TIRAGE.FIC");
    Depose(vrai, "ancien");
    QFile::setPermissions(vrai, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(QFile::link(vrai, lien));
    ASSERT_TRUE(RemplaceFichier(lien, "nouveau"));
    EXPECT_TRUE(QFileInfo(lien).isSymLink());
    EXPECT_EQ(Contenu(vrai), "nouveau");
    // Owner, group and others; the "user" bits repeat whichever applies.
    EXPECT_EQ(QFile::permissions(vrai) & QFileDevice::Permissions(0x7077), QFile::ReadOwner | QFile::WriteOwner);
    // A file the user made read-only stays as it is, even for the
    // administrator, whose writes the rights do not stop.
    QFile::setPermissions(vrai, QFile::ReadOwner | QFile::ReadGroup);
    // Once the target is read-only, the replacement refuses with kErreurLectureSeule and leaves
    // content and rights as they were.
    EXPECT_EQ(RemplaceFichier(lien, "encore").erreur, kErreurLectureSeule);
    EXPECT_EQ(Contenu(vrai), "nouveau");
    EXPECT_EQ(QFile::permissions(vrai) & QFileDevice::Permissions(0x7077), QFile::ReadOwner | QFile::ReadGroup);
    EXPECT_TRUE(MessageEchecEcriture(lien, {kErreurLectureSeule})
                    .contains(QStringLiteral(" : le fichier est en lecture seule.")));

    // The administrator replacing another user's file leaves it theirs.
    if (::geteuid() == 0) {
        // Only when running as root: the file is handed to another user and group, and after the
        // replacement both ids must be unchanged.
        const QByteArray autre = QFile::encodeName(session.DossierTravail + QStringLiteral("autre.FIC"));
        Depose(QFile::decodeName(autre), "ancien");
        ASSERT_EQ(::chown(autre.constData(), 65534, 65534), 0);
        ASSERT_TRUE(RemplaceFichier(QFile::decodeName(autre), "nouveau"));
        struct stat etat {};
        ASSERT_EQ(::stat(autre.constData(), &etat), 0);
        EXPECT_EQ(etat.st_uid, 65534u);
        EXPECT_EQ(etat.st_gid, 65534u);
    }
}

// The windows tell the user, and go on.
TEST_F(EcritureSure, TheWindowsTellTheUser)
{
    // Dit tells whether any scripted message starts with the write-failure sentence for that file
    // name.
    const QString documents = session.DossierDocuments;
    const auto Dit = [&](const QString &fichier) {
        const QStringList textes = script->TextesMessages();
        return std::any_of(textes.begin(), textes.end(), [&](const QString &t) {
            return t.startsWith(QStringLiteral("Le fichier ") + fichier +
                                QStringLiteral(" n'a pas pu être enregistré"));
        });
    };
    // Each gesture drives a window or the interpretation builder into writing the named file.
    const std::vector<std::pair<const char *, std::function<void()>>> gestes = {
        {"CENTRFON.FIC",
         [this] {
             TarotCentrale1 fenetre(session, {});
             fenetre.ChangeCouleurCentrale();
         }},
        {"TIRAGE.FIC",
         [&] {
             Depose(documents + QStringLiteral("TIRAGE.FIC"),
                    Fiche("Un", "I-II-III-IIII-") + Fiche("Deux", "V-VI-VII-VIII-"));
             TarotOuvreFichier fenetre(session, contexte.Suivi);
             fenetre.show();
             QCoreApplication::processEvents();
             // Queued before Supprimer, so its question is answered Oui.
             script->reponses.push_back(Reponse::Oui);
             fenetre.Supprimer();
             // The list shows what the file still holds.
             EXPECT_EQ(fenetre.List1->count(), 2);
         }},
        {"Rep.Dat",
         [&] {
             TarotOuvreFichier fenetre(session, contexte.Suivi);
             fenetre.show();
             QCoreApplication::processEvents();
             fenetre.Ok();
         }},
        {"Interpretation.RTF",
         [this] {
             // A five-case cross with a theme gives ConstruitInterpretation something to write to
             // Interpretation.RTF.
             session.TirageCourant.NombreDeCartes = SorteTirage::Croix;
             session.TirageCourant.Cases = {1, 7, 19, 21, 12};
             session.TirageCourant.Theme = ThemeTirage::Sentiments;
             BoiteRichTexte boite;
             ConstruitInterpretation(boite, session);
             // The text built is shown all the same.
             EXPECT_FALSE(boite.toPlainText().isEmpty());
         }},
    };
    for (const auto &[fichier, geste] : gestes) {
        SCOPED_TRACE(fichier);
        // Messages are cleared so Dit sees only what this gesture said.
        script->messages.clear();
        // A full disk at writing lets the temporary file be made and fails its first write.
        Panne(Panne::DisquePleinEcriture);
        geste();
        DefinitAppelsFichier(std::make_unique<AppelsFichier>());
        EXPECT_TRUE(Dit(QString::fromLatin1(fichier))) << script->TextesMessages().join(QLatin1Char('|')).toStdString();
    }
}

// Only a regular file is read, and nothing is waited on: a FIFO without a
// writer answers at once.
TEST_F(EcritureSure, OnlyARegularFileIsReadAndNothingWaits)
{
    // One of each kind of entry sits in the work folder: a regular file, an empty one, a FIFO, a
    // folder, links to the file and to the FIFO, and a bound Unix socket.
    const QString d = session.DossierTravail;
    Depose(d + QStringLiteral("plein"), "contenu");
    Depose(d + QStringLiteral("vide"), "");
    // A blocking open of this FIFO for reading would wait for a writer that never comes.
    ASSERT_EQ(::mkfifo(QFile::encodeName(d + QStringLiteral("tube")).constData(), 0600), 0);
    QDir().mkpath(d + QStringLiteral("dossier"));
    ASSERT_TRUE(QFile::link(d + QStringLiteral("plein"), d + QStringLiteral("lien")));
    ASSERT_TRUE(QFile::link(d + QStringLiteral("tube"), d + QStringLiteral("lien-tube")));
    const int prise = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(prise, 0);
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    const QByteArray nomPrise = QFile::encodeName(d + QStringLiteral("prise"));
    // adresse is zeroed and the name must be shorter than sun_path, so the byte after the copy is
    // the terminating NUL.
    ASSERT_LT(nomPrise.size(), static_cast<qsizetype>(sizeof adresse.sun_path));
    std::copy(nomPrise.begin(), nomPrise.end(), adresse.sun_path);
    // bind creates the socket's entry named prise in the file system.
    ASSERT_EQ(::bind(prise, reinterpret_cast<sockaddr *>(&adresse), sizeof adresse), 0);
    const struct {
        const char *nom;
        QString chemin;
        int erreur;
        bool absent;
        QByteArray octets;
    } cas[] = {
        {"a file", d + QStringLiteral("plein"), 0, false, "contenu"},
        {"an empty file", d + QStringLiteral("vide"), 0, false, ""},
        {"a link to a file", d + QStringLiteral("lien"), 0, false, "contenu"},
        {"a missing file", d + QStringLiteral("absent"), 0, true, ""},
        {"a missing folder", d + QStringLiteral("nulle-part/absent"), 0, true, ""},
        {"a FIFO", d + QStringLiteral("tube"), kErreurPasUnFichier, false, ""},
        {"a link to a FIFO", d + QStringLiteral("lien-tube"), kErreurPasUnFichier, false, ""},
        {"a socket", d + QStringLiteral("prise"), kErreurPasUnFichier, false, ""},
        {"a device", QStringLiteral("/dev/zero"), kErreurPasUnFichier, false, ""},
        {"a folder", d + QStringLiteral("dossier"), EISDIR, false, ""},
    };
    // Traced: a missing file or folder is not an error but sets absent, and links are followed to
    // their target. FIFOs, sockets and devices give kErreurPasUnFichier, a folder gives EISDIR,
    // and every failed read returns no bytes.
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        const LectureFichier l = LitFichierStocke(c.chemin);
        EXPECT_EQ(l.erreur, c.erreur);
        EXPECT_EQ(l.absent, c.absent);
        EXPECT_EQ(l.octets, c.octets);
        if (c.erreur) {
            EXPECT_TRUE(
                MessageEchecLecture(c.chemin, c.erreur)
                    .startsWith(QStringLiteral("Le fichier ") + c.chemin + QStringLiteral(" ne peut pas être lu")));
        }
    }
    ::close(prise);
    EXPECT_EQ(MessageEchecLecture(d + QStringLiteral("tube"), kErreurPasUnFichier),
              QStringLiteral("Le fichier ") + d +
                  QStringLiteral("tube ne peut pas être lu : ce n'est pas un fichier ordinaire (un tube, une prise "
                                 "ou un périphérique porte ce nom)."));
}

// Only the program's own leftovers go: its pattern, this user's regular
// files, older than the limit.
TEST_F(EcritureSure, LeftoversOfAStoppedReplacementAreRemoved)
{
    // Files are dated an hour back against a limit of one minute. The cases show the name pattern:
    // a dot, a listed name, optionally .bak.N, then a dot and exactly six letters or digits.
    const QString d = session.DossierDocuments;
    const QDateTime vieux = QDateTime::currentDateTime().addSecs(-3600);
    const struct {
        const char *nom;
        bool ancien;
        bool retire;
    } cas[] = {
        {".TIRAGE.FIC.a1B2c3", true, true},
        {".ENTRAINE.FIC.XyZ123", true, true},
        {".TIRAGE.FIC.bak.2.q9W8e7", true, true},
        {".TIRAGE.FIC.a1B2c4", false, false},  // a copy of the program writing now
        {".TIRAGE.FIC.notes", true, false},
        {".TIRAGE.FIC.a1B2c3d", true, false},
        {".AUTRE.FIC.a1B2c3", true, false},
        {"TIRAGE.FIC", true, false},
        {".velarcane-verrou", true, false},
    };
    for (const auto &c : cas) {
        const QString chemin = d + QString::fromLatin1(c.nom);
        Depose(chemin, "x");
        QFile f(chemin);
        if (c.ancien) {
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            // setFileTime needs an open file, hence the ReadWrite open before it.
            ASSERT_TRUE(f.setFileTime(vieux, QFileDevice::FileModificationTime));
        }
    }
    // A folder whose name fits the pattern must be left alone.
    QDir().mkdir(d + QStringLiteral(".ENTRAINE.FIC.dOsSiE"));
    const int retires = RetireTemporairesAbandonnes(d, {QStringLiteral("TIRAGE.FIC"), QStringLiteral("ENTRAINE.FIC")},
                                                    std::chrono::minutes(1));
    int attendus = 0;
    for (const auto &c : cas) {
        EXPECT_EQ(QFile::exists(d + QString::fromLatin1(c.nom)), !c.retire) << c.nom;
        // Each removed case adds one, so the count returned must match the files that went.
        attendus += c.retire;
    }
    EXPECT_EQ(retires, attendus);
    EXPECT_TRUE(QFileInfo(d + QStringLiteral(".ENTRAINE.FIC.dOsSiE")).isDir());
}
