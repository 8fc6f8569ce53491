// The journal under real faults, met as an ordinary user meets them: each in
// a process of its own that runs as an ordinary user under a time limit, so
// that a hang or a crash shows. What the journal held stays, and the user is
// told why in French.
#include "journaltest.h"
#include "petitdisque.h"
#include "processusordinaire.h"

#include <sys/stat.h>

namespace {

enum class Panne { FichierEnLectureSeule, DossierEnLectureSeule, PremierDansDossierEnLectureSeule, DisquePlein };

struct CasPanne {
    const char *nom;
    Panne panne;
    CauseJournal cause;
    const char *dit;  // in the message the user reads
    int avant;        // entries the journal held before the fault
};

const CasPanne kPannes[] = {
    {"the journal made read-only", Panne::FichierEnLectureSeule, CauseJournal::LectureSeule, "lecture seule", 2},
    {"its folder made read-only", Panne::DossierEnLectureSeule, CauseJournal::LectureSeule, "lecture seule", 2},
    {"a first journal in a read-only folder", Panne::PremierDansDossierEnLectureSeule, CauseJournal::LectureSeule,
     "lecture seule", 0},
    {"the disk full while it is open", Panne::DisquePlein, CauseJournal::Plein, "plein", 2},
};

TEST(PannesJournal, everyFaultIsToldAndLosesNothingTheJournalHeld)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    RemplitCatalogueLames();
    // The ordinary user's own folder, as under a home.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(QFile::encodeName(temp.path()).constData(), kUtilisateurOrdinaire, kUtilisateurOrdinaire), 0);
    }
    for (const CasPanne &c : kPannes) {
        SCOPED_TRACE(c.nom);
        const QString dossier = temp.filePath(QString::number(static_cast<int>(c.panne)));
        // Built before the fork: the ordinary user cannot mount a disk.
        const PetitDisque disque(dossier);
        if (c.panne == Panne::DisquePlein && !disque.Monte()) {
            std::printf("skipped: %s (no small disk can be mounted here)\n", c.nom);
            continue;
        }
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(QFile::encodeName(dossier).constData(), kUtilisateurOrdinaire, kUtilisateurOrdinaire), 0);
        }
        const std::string r = DansUnProcessus(
            [&]() -> std::string {
                const QString chemin = dossier + QStringLiteral("/JOURNAL.SQLITE");
                const QByteArray d = QFile::encodeName(dossier);
                for (int i = 0; i < c.avant; ++i) {
                    BaseJournal b;
                    if (!b.Ouvre(chemin) || !b.Ajoute(UneEntree(GenreEntree::Croix, {1, 2, 3, 4}, {}, {})))
                        return "<préparation>";
                }
                if (c.panne == Panne::FichierEnLectureSeule)
                    ::chmod(QFile::encodeName(chemin).constData(), 0444);
                else if (c.panne != Panne::DisquePlein)
                    ::chmod(d.constData(), 0555);
                int ecrites = 0;
                ErreurJournal erreur;
                {
                    BaseJournal b;
                    bool ok = b.Ouvre(chemin);
                    if (ok && c.panne == Panne::DisquePlein && !disque.Remplit())
                        return "<disque pas plein>";
                    Entree e = UneEntree(GenreEntree::Croix, {5, 6, 7, 8}, {}, QStringLiteral("Pendant"));
                    e.notes = QString(3000, QLatin1Char('n'));
                    // The disk may still hold a few pages for the log.
                    for (int i = 0; ok && i < 200; ++i)
                        ecrites += (ok = b.Ajoute(e).has_value());
                    erreur = b.Erreur();
                }
                ::chmod(QFile::encodeName(chemin).constData(), 0644);
                ::chmod(d.constData(), 0755);
                disque.Libere();
                BaseJournal apres;
                if (!apres.Ouvre(chemin))
                    return "<illisible ensuite>";
                const QString message = MessageErreurJournal(chemin, erreur);
                std::string constat = "cause " + std::to_string(static_cast<int>(erreur.cause));
                if (!message.contains(QString::fromUtf8(c.dit)))
                    constat += ", message " + message.toStdString();
                return constat + ", entrées " + std::to_string(apres.Nombre() - ecrites);
            },
            true);
        EXPECT_EQ(r, "cause " + std::to_string(static_cast<int>(c.cause)) + ", entrées " + std::to_string(c.avant));
    }
}

}  // namespace
