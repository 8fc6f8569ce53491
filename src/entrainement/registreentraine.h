// The answer log ENTRAINE.LOG, beside ENTRAINE.FIC: one line appended per
// answer, never rewritten, from which the state of every item is rebuilt.
//   "2026-12-13 10:15:02;07;LECTURE;JUSTE;4.2;3;TRA"  an answer: when, card,
//       kind, right or wrong, seconds taken, position and theme (empty when
//       the question had none)
//   "2026-12-13 10:15:02;07;MOTS;DEPART;3;2026-12-20"  where an item stood in
//       ENTRAINE.FIC before its first logged answer
#pragma once

#include "fichierentraine.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <string>
#include <vector>

QString FichierRegistre(const QString &dossierDocuments);  // + "ENTRAINE.LOG"

struct LigneRegistre {
    QDate jour;
    int seconde = 0;  // of the day, 0..86399
    Element element;
    bool depart = false;  // a starting point rather than an answer
    // An answer:
    bool juste = false;
    double duree = 0;  // seconds taken to answer
    int position = 0;  // 1..4 in the cross, 0 when none
    std::string theme;
    // A starting point:
    int boite = 1;
    QDate echeance;
    bool operator==(const LigneRegistre &) const = default;
};

struct LectureRegistre {
    std::vector<LigneRegistre> lignes;
    int abimees = 0;         // lines that cannot be read, skipped
    bool finCoupee = false;  // the last line was cut short (a crash while writing), skipped
    bool illisible = false;  // the file exists but could not be read
    int erreur = 0;          // why
};

LectureRegistre LitRegistre(const QString &chemin);
LectureRegistre AnalyseRegistre(const QByteArray &octets);
QByteArray FormateLigne(const LigneRegistre &ligne);
std::optional<LigneRegistre> AnalyseLigne(std::string_view ligne);

// Appends the lines in one write to the end of the file, whoever else is
// appending, and waits until they are on disk. A line cut short by an
// earlier crash is ended first so that it does not swallow them.
ResultatEcriture AjouteAuRegistre(const QString &chemin, const QByteArray &lignes);

// Every item as the log tells it, replayed at that retention; the items of
// ENTRAINE.FIC that the log never mentions as they stand there.
// `suivi`, when given, sees every answer with where its item stood before.
Progres Reconstruit(const Progres &duFichier, const std::vector<LigneRegistre> &lignes,
                    double retention = kRetentionParDefaut,
                    const std::function<void(const LigneRegistre &, const std::optional<Etape> &)> &suivi = {});

// What the user is told of the skipped lines; empty when none.
QString MessageRegistre(const LectureRegistre &lecture);

// The settings of the training, in ENTRAINE.INI beside the progress file.
struct ReglagesEntrainement {
    double retention = kRetentionParDefaut;
    int nouveauxParJour = 10;
    bool operator==(const ReglagesEntrainement &) const = default;
};
QString FichierReglages(const QString &dossierDocuments);  // + "ENTRAINE.INI"
// Missing or unreadable values keep their defaults; values out of range are
// brought back into it.
ReglagesEntrainement LitReglages(const QString &chemin);
ResultatEcriture EcritReglages(const QString &chemin, const ReglagesEntrainement &reglages);

// The progress file and the log read together, and the state of every item.
struct ChargementEntrainement {
    LectureEntrainement fichier;
    LectureRegistre registre;
    Progres progres;
    std::vector<QDate> joursPratiques;  // the days with answers, in order
    // The answers given to items due (not new, not early): day and right.
    std::vector<std::pair<QDate, bool>> aLEcheance;
};
ChargementEntrainement ChargeEntrainement(const QString &fichier, const QString &registre, double retention);

// Rewrites ENTRAINE.FIC from itself and the log when that changes it, so
// that an older program, which reads only that file, sees the answers. It is
// read again under the folder's lock: the answers of another instance, being
// in the log, are kept, and so are the lines it alone holds.
ResultatEcriture MetAJourFichier(const QString &fichier, const QString &registre, double retention);
