// Why the journal could not do what was asked, what the user is told, and
// where a damaged journal is set aside.
#pragma once

#include <QDateTime>
#include <QString>

// Why the journal could not do what was asked.
enum class CauseJournal {
    Aucune,
    Occupe,        // another program held the file longer than we wait
    LectureSeule,  // the file or its folder cannot be written
    Plein,         // no room left on the disk
    Abime,         // the file is a damaged database
    PasUneBase,    // the file is something else than a journal
    PasUnFichier,  // a folder, a pipe or a device stands where the file should be
    TropRecent,    // written by a later version of the program
    Inaccessible,  // cannot be opened or read (rights, missing folder, disk error)
};

struct ErreurJournal {
    CauseJournal cause = CauseJournal::Aucune;
    QString detail;  // what the database said, for the message
};

// The cause of a result code of the database.
CauseJournal CauseDuCode(int code);

// What the user is told, in French: what happened to the file, and what
// becomes of their data.
QString MessageErreurJournal(const QString &chemin, const ErreurJournal &erreur);
// A damaged journal is never deleted: it is kept under this name (beside
// it, stamped with `quand`), and a new journal starts in its place.
QString NomDeCote(const QString &chemin, const QDateTime &quand);
// Moves the journal file (and its write-ahead log) aside; the new name, or
// empty when it could not be moved.
QString MetDeCote(const QString &chemin, const QDateTime &quand);
