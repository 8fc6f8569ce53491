// The user's stored files under real faults, met as an ordinary user meets
// them: each writer against each fault, in a process of its own that runs
// as an ordinary user (the administrator ignores read-only bits) under a
// time limit. Then two copies of the program writing one folder at once.
#include "couleurs.h"
#include "dossiermemorise.h"
#include "fichetirage.h"
#include "fichierentraine.h"
#include "fichiertirage.h"
#include "processusordinaire.h"
#include "remplacementfichier.h"
#include "texte1252.h"
#include "verroudossier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <functional>
#include <grp.h>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

QByteArray Contenu(const QString &chemin)
{
    const LectureFichier l = LitFichierStocke(chemin);
    if (l.erreur == kErreurPasUnFichier)
        return "<tube>";
    return l.absent ? QByteArray("<absent>") : l.octets;
}

void Depose(const QString &chemin, const QByteArray &octets)
{
    QFile f(chemin);
    if (f.open(QIODevice::WriteOnly))
        f.write(octets);
}

QByteArray Fiche(const QByteArray &nom, const char *jetons = "I-II-III-IIII-")
{
    const QByteArray fiche = nom.leftJustified(kLongueurNomFiche, ' ') + jetons;
    return fiche.leftJustified(kLongueurFiche, ' ');
}

enum class Panne { Tube, FichierEnLectureSeule, DossierEnLectureSeule, TailleLimitee, SecondEcrivain };

struct CasPanne {
    const char *nom;
    Panne panne;
    int erreur;         // the cause the user is told
    const char *cause;  // as the message words it
};

const CasPanne kPannes[] = {
    {"a FIFO bears the name", Panne::Tube, kErreurPasUnFichier, "ce n'est pas un fichier ordinaire"},
    {"the file made read-only", Panne::FichierEnLectureSeule, kErreurLectureSeule, "le fichier est en lecture seule"},
    {"the folder made read-only", Panne::DossierEnLectureSeule, EACCES, "l'écriture y est refusée"},
    {"no room for the new content", Panne::TailleLimitee, EFBIG, "le fichier dépasse la taille permise"},
    {"a second copy of the program keeps the lock", Panne::SecondEcrivain, kErreurOccupe,
     "une autre copie du programme s'en sert"},
};

// One writer of a stored file, as the windows call it; it returns the cause
// it met (0: written).
struct Ecrivain {
    const char *nom;
    QString fichier;  // in the documents folder
    QByteArray avant;
    std::function<int(const QString &)> ecrit;
};

const QByteArray kDeuxFiches = Fiche("Un") + Fiche("Deux", "V-VI-VII-VIII-");

std::vector<Ecrivain> Ecrivains()
{
    return {
        {"TIRAGE.FIC, a spread saved", QStringLiteral("TIRAGE.FIC"), kDeuxFiches,
         [](const QString &f) { return AjouteFicheTirage(f, FicheExemple()).erreur; }},
        {"TIRAGE.FIC, a spread deleted", QStringLiteral("TIRAGE.FIC"), kDeuxFiches,
         [](const QString &f) { return SupprimeFicheTirage(f, 1, DepuisWindows1252(Fiche("Un"))).ecriture.erreur; }},
        {"TIRAGE.FIC with a damaged end and an earlier rescue copy, a spread deleted", QStringLiteral("TIRAGE.FIC"),
         kDeuxFiches + "coupé",
         [](const QString &f) { return SupprimeFicheTirage(f, 1, DepuisWindows1252(Fiche("Un"))).ecriture.erreur; }},
        {"CENTRFON.FIC, a colour step", QStringLiteral("CENTRFON.FIC"), QByteArray(" 3").leftJustified(16, ' '),
         [](const QString &f) {
             ResultatEcriture r;
             PasDeCouleur(f, 1, 3, 15, &r);
             return r.erreur;
         }},
        {"TAROTFON.FIC, a colour step", QStringLiteral("TAROTFON.FIC"), QByteArray(" 3").leftJustified(32, ' '),
         [](const QString &f) { return EcritEnregistrementCouleur(f, 2, 9).erreur; }},
        {"Rep.Dat, the folder remembered", QStringLiteral("Rep.Dat"), "/ancien/\r\n",
         [](const QString &f) {
             return MemoriseDossier(QFileInfo(f).path() + QLatin1Char('/'), QStringLiteral("/tmp/")).erreur;
         }},
        {"ENTRAINE.FIC, the progress", QStringLiteral("ENTRAINE.FIC"), "07;MOTS;3;2026-12-20\r\n",
         [](const QString &f) {
             const LectureEntrainement l = LitEntrainement(f);
             if (l.illisible)
                 return l.erreur;
             Progres p = l.progres;
             Etape etape;
             etape.boite = 1;
             etape.echeance = QDate(2026, 12, 14);
             p[Element{8, Sorte::MotsCles}] = etape;
             return EcritEntrainement(f, p, l.etrangeres).erreur;
         }},
    };
}

// The fault put in place in `dossier` for `fichier`; what undoes it.
std::function<void()> Installe(Panne panne, const QString &dossier, const QString &fichier)
{
    const QByteArray nom = QFile::encodeName(fichier);
    switch (panne) {
    case Panne::Tube:
        QFile::remove(fichier);
        ::mkfifo(nom.constData(), 0600);
        return [] {};
    case Panne::FichierEnLectureSeule: ::chmod(nom.constData(), 0444); return [] {};
    case Panne::DossierEnLectureSeule: {
        const QByteArray d = QFile::encodeName(dossier);
        ::chmod(d.constData(), 0555);
        return [d] { ::chmod(d.constData(), 0755); };
    }
    case Panne::TailleLimitee: {
        // A disk that takes no byte more: every file write stops at once.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite{0, 0};
        ::setrlimit(RLIMIT_FSIZE, &limite);
        return [] {};
    }
    case Panne::SecondEcrivain: {
        // Another process holds the folder's lock, and keeps it.
        int pret[2];
        if (::pipe(pret) != 0)
            return [] {};
        const pid_t autre = ::fork();
        if (autre == 0) {
            const VerrouDossier verrou(fichier);
            [[maybe_unused]] const ssize_t n = ::write(pret[1], verrou ? "1" : "0", 1);
            ::pause();
            ::_exit(0);
        }
        char c = 0;
        [[maybe_unused]] const ssize_t n = ::read(pret[0], &c, 1);
        ::close(pret[0]);
        ::close(pret[1]);
        VerrouDossier::DefinitAttente(300ms);
        return [autre] {
            ::kill(autre, SIGKILL);
            ::waitpid(autre, nullptr, 0);
        };
    }
    }
    return [] {};
}

class PannesFichiers : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The ordinary user works in it: its own folder, as under a home.
        ASSERT_TRUE(temp.isValid());
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(QFile::encodeName(temp.path()).constData(), kUtilisateurOrdinaire, kUtilisateurOrdinaire),
                      0);
        }
    }
    QTemporaryDir temp;
};

}  // namespace

TEST_F(PannesFichiers, EveryWriterUnderEveryFaultAnswersKeepsTheFileAndSaysWhy)
{
    int numero = 0;
    for (const Ecrivain &e : Ecrivains()) {
        for (const CasPanne &c : kPannes) {
            SCOPED_TRACE(std::string(e.nom) + ", " + c.nom);
            // The progress is merged answer by answer through the training's
            // own log, not through the folder's lock.
            if (e.fichier == QLatin1String("ENTRAINE.FIC") && c.panne == Panne::SecondEcrivain)
                continue;
            const QString dossier = temp.path() + QStringLiteral("/cas") + QString::number(++numero) + QLatin1Char('/');
            const std::string r = DansUnProcessus(
                [&]() -> std::string {
                    QDir().mkpath(dossier);
                    const QString fichier = dossier + e.fichier;
                    const QString copie = fichier + QStringLiteral(".bak");
                    Depose(fichier, e.avant);
                    Depose(copie, "copie d'avant");
                    const QByteArray avant = c.panne == Panne::Tube ? QByteArray("<tube>") : e.avant;
                    const auto defait = Installe(c.panne, dossier, fichier);
                    const int erreur = e.ecrit(fichier);
                    defait();
                    std::string constat = "cause " + std::to_string(erreur);
                    if (Contenu(fichier) != avant)
                        constat += ", file changed: " + Contenu(fichier).toStdString();
                    if (Contenu(copie) != "copie d'avant")
                        constat += ", earlier rescue copy changed";
                    return constat;
                },
                true);
            EXPECT_EQ(r, "cause " + std::to_string(c.erreur));
            EXPECT_TRUE(MessageEchecEcriture(e.fichier, {c.erreur}).contains(QString::fromUtf8(c.cause)));
        }
    }
}

// A colour file read at start-up under each fault: an answer at once, 0 for
// the index, and the cause the window tells (none when there is no file).
TEST_F(PannesFichiers, ColourRecordThatCannotBeReadGivesItsCause)
{
    struct Cas {
        const char *nom;
        std::function<void(const QString &)> prepare;
        std::string attendu;  // index, cause
    } const cas[] = {
        {"ordinary", [](const QString &f) { Depose(f, " 5"); }, "5 0"},
        {"missing", [](const QString &) {}, "0 0"},
        {"pipe", [](const QString &f) { ::mkfifo(QFile::encodeName(f).constData(), 0600); },
         "0 " + std::to_string(kErreurPasUnFichier)},
        {"folder", [](const QString &f) { QDir().mkpath(f); }, "0 " + std::to_string(EISDIR)},
        {"no right to read",
         [](const QString &f) {
             Depose(f, " 5");
             ::chmod(QFile::encodeName(f).constData(), 0200);
         },
         "0 " + std::to_string(EACCES)},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        const QString fichier =
            temp.path() + QLatin1Char('/') + QString::fromUtf8(c.nom) + QStringLiteral("/CENTRFON.FIC");
        const std::string r = DansUnProcessus(
            [&] {
                QDir().mkpath(QFileInfo(fichier).path());
                c.prepare(fichier);
                int erreur = -1;
                const qint16 indice = LitEnregistrementCouleur(fichier, 1, &erreur);
                return std::to_string(indice) + ' ' + std::to_string(erreur);
            },
            true);
        EXPECT_EQ(r, c.attendu);
    }
}

// Four copies of the program save and delete spreads in one folder and step
// their own colour record at the same time: nothing one of them did is lost.
TEST_F(PannesFichiers, TwoCopiesOfTheProgramLoseNothingOfEachOther)
{
    const QString dossier = temp.path() + QStringLiteral("/partage/");
    ASSERT_TRUE(QDir().mkpath(dossier));
    const QString tirage = dossier + QStringLiteral("TIRAGE.FIC");
    const QString couleurs = dossier + QStringLiteral("TAROTFON.FIC");
    constexpr int kCopies = 4;
    constexpr int kFiches = 24;
    std::vector<pid_t> copies;
    for (int k = 0; k < kCopies; ++k) {
        const pid_t p = ::fork();
        if (p == 0) {
            int echecs = 0;
            for (int i = 0; i < kFiches; ++i) {
                const QByteArray nom = "Copie " + QByteArray::number(k) + " tirage " + QByteArray::number(i);
                echecs += !AjouteFicheTirage(tirage, DepuisWindows1252(Fiche(nom)));
                echecs += !EcritEnregistrementCouleur(couleurs, k + 1, i);
                // Every other one deleted again, from where the window saw it
                // first: other copies have moved it since.
                if (i % 2 == 1)
                    echecs += !SupprimeFicheTirage(tirage, 1, DepuisWindows1252(Fiche(nom))).fichierRemplace;
            }
            ::_exit(echecs == 0 ? 0 : 1);
        }
        copies.push_back(p);
    }
    for (const pid_t p : copies) {
        int etat = 0;
        ASSERT_EQ(::waitpid(p, &etat, 0), p);
        EXPECT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0);
    }
    const QByteArray octets = Contenu(tirage);
    ASSERT_EQ(octets.size() % kLongueurFiche, 0);
    QStringList attendues;
    for (int k = 0; k < kCopies; ++k)
        for (int i = 0; i < kFiches; i += 2)
            attendues << DepuisWindows1252(
                Fiche("Copie " + QByteArray::number(k) + " tirage " + QByteArray::number(i)));
    QStringList lues = FichesDe(octets);
    lues.sort();
    attendues.sort();
    EXPECT_EQ(lues, attendues);
    for (int k = 0; k < kCopies; ++k)
        EXPECT_EQ(LitEnregistrementCouleur(couleurs, k + 1), kFiches - 1) << k;
    EXPECT_FALSE(QFile::exists(dossier + VerrouDossier::NomFichierVerrou()));
}
