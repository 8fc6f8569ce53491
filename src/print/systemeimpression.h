// What the print system does with a job the program hands to one of its
// queues: refuses it at once, or takes it and then prints, cancels or fails
// it. The user hears of every outcome but the good one, with the cause the
// print system gives.
#pragma once

#include <QString>

#include <functional>

class QPrinter;

// One job, followed from before it is handed over. The printer's own engine
// sends it; this only asks the print system what became of it.
class EnvoiFile {
public:
    using Signale = std::function<void(const QString &message)>;

    // Before the job starts. A printer that writes a file has no queue, and
    // nothing is followed.
    EnvoiFile(const QPrinter &imprimante, Signale signale);

    // Once the job is handed over: false, and the user told why, when the
    // queue refused it. A job the queue took is followed until it ends; the
    // user is told if it is cancelled or fails.
    [[nodiscard]] bool Remis(const QString &titre);

private:
    QString file_;  // empty: no queue
    int dernierTravail_ = 0;
    Signale signale_;
};

// The jobs followed now: each is let go once it has ended.
int TravauxSuivis();

// How often a job taken by a queue is asked about, and for how long.
inline constexpr int kIntervalleSuiviMs = 500;
inline constexpr int kDureeSuiviMs = 30 * 60 * 1000;
