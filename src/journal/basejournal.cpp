/*
 * Opens or creates the journal's SQLite file and writes entries into it. Ouvre first checks the
 * file itself: it must be a regular, readable and writable file starting with the SQLite header,
 * or a missing file in a writable folder. It then gives the file to the QSQLITE driver under a
 * connection name of its own and runs Migre, which checks the schema version, switches to WAL with
 * foreign keys on, and applies the pending steps of kEtapes in one transaction. The write methods
 * shown each run Debute, their statements, then Valide, or Annule on failure, with the cause kept
 * in erreur_ by Echec. Ecrit is the shared writer that spreads one Entree over the entrees,
 * cartes, etiquettes, suites and recherche tables.
 */
#include "basejournal.h"

#include "fichesjournal.h"
#include "fichetirage.h"
#include "sqljournal.h"

#include <QAtomicInteger>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <sys/stat.h>
#include <unistd.h>

using namespace sqljournal;

QString CheminJournal(const QString &dossierDocuments)
{
    // No separator is added, so the folder must end with one: "docs/" gives "docs/JOURNAL.SQLITE",
    // while "docs" would give "docsJOURNAL.SQLITE".
    return dossierDocuments + QStringLiteral("JOURNAL.SQLITE");
}

namespace {

// How long a change waits for another program that holds the file.
constexpr int kAttenteMs = 5000;

// sizeof counts the terminating NUL, so the header check compares 16 bytes: these 15 characters
// and the zero byte after them.
const char kEnTeteSqlite[] = "SQLite format 3";

// Each step brings the schema from version i to i + 1, in one transaction.
// A later version adds a step; no step is ever changed once released.
const char *const kEtapes[] = {
    R"(CREATE TABLE entrees(
         id INTEGER PRIMARY KEY,
         quand TEXT,
         genre INTEGER NOT NULL,
         nom TEXT NOT NULL DEFAULT '',
         themes TEXT NOT NULL DEFAULT '',
         question TEXT NOT NULL DEFAULT '',
         notes TEXT NOT NULL DEFAULT '',
         evocation TEXT NOT NULL DEFAULT '',
         cartes TEXT NOT NULL DEFAULT '',
         fiche BLOB,
         chemin_fiche TEXT,
         fiche_supprimee INTEGER NOT NULL DEFAULT 0);
       CREATE INDEX entrees_quand ON entrees(quand);
       CREATE INDEX entrees_fiche ON entrees(chemin_fiche, fiche);
       CREATE TABLE cartes(
         entree INTEGER NOT NULL REFERENCES entrees(id) ON DELETE CASCADE,
         position INTEGER NOT NULL,
         carte INTEGER NOT NULL,
         PRIMARY KEY(entree, position)) WITHOUT ROWID;
       CREATE INDEX cartes_carte ON cartes(carte, position);
       CREATE TABLE etiquettes(
         entree INTEGER NOT NULL REFERENCES entrees(id) ON DELETE CASCADE,
         etiquette TEXT NOT NULL COLLATE NOCASE,
         PRIMARY KEY(entree, etiquette)) WITHOUT ROWID;
       CREATE INDEX etiquettes_etiquette ON etiquettes(etiquette);
       CREATE TABLE suites(
         id INTEGER PRIMARY KEY,
         entree INTEGER NOT NULL REFERENCES entrees(id) ON DELETE CASCADE,
         date TEXT NOT NULL,
         texte TEXT NOT NULL,
         issue INTEGER NOT NULL);
       CREATE INDEX suites_entree ON suites(entree);
       CREATE TABLE meta(cle TEXT PRIMARY KEY, valeur TEXT) WITHOUT ROWID;
       CREATE VIRTUAL TABLE recherche USING fts5(
         nom, question, notes, suites, etiquettes, cartes, evocation,
         tokenize = 'unicode61 remove_diacritics 2'))",
};
// Ties the number of steps to kVersionSchema, so raising the version without adding its step, or
// adding a step without raising it, does not compile.
static_assert(std::size(kEtapes) == BaseJournal::kVersionSchema);

}  // namespace

BaseJournal::BaseJournal()
{
    // QSqlDatabase keeps connections in a table shared by the whole process, keyed by name. The
    // shared counter gives each object its own name ("journal-0", "journal-1", ...), so two open
    // journals never replace each other's connection. fetchAndAddRelaxed returns the value before
    // the increment.
    static QAtomicInteger<int> compteur;
    nomConnexion_ = QStringLiteral("journal-%1").arg(compteur.fetchAndAddRelaxed(1));
}

BaseJournal::~BaseJournal()
{
    Ferme();
}

// Runs from the destructor and at the start of every Ouvre, so it must cope with a connection that
// was never opened. base_ is reset before removeDatabase because Qt warns when a connection is
// removed while a QSqlDatabase object still refers to it.
void BaseJournal::Ferme()
{
    ouverte_ = false;
    if (base_.isValid())
        base_.close();
    base_ = QSqlDatabase();
    if (QSqlDatabase::contains(nomConnexion_))
        QSqlDatabase::removeDatabase(nomConnexion_);
}

// The driver reports the SQLite result code as text; a code that does not parse as a number gives
// Inaccessible. It always returns false, so callers can end with "return Echec(...)" or chain it
// after "||".
bool BaseJournal::Echec(const QSqlError &erreur)
{
    bool ok = false;
    const int code = erreur.nativeErrorCode().toInt(&ok);
    erreur_ = {ok ? CauseDuCode(code) : CauseJournal::Inaccessible, erreur.databaseText()};
    return false;
}

// When the file is missing, Ouvre is not called: the current connection and erreur_ stay as they
// were.
bool BaseJournal::OuvreExistante(const QString &chemin)
{
    return QFileInfo::exists(chemin) && Ouvre(chemin);
}

bool BaseJournal::Ouvre(const QString &chemin)
{
    // Any journal already open is let go first, and erreur_ is cleared so that a failure below
    // describes only this attempt.
    Ferme();
    erreur_ = {};
    chemin_ = chemin;
    const QByteArray local = QFile::encodeName(chemin);
    struct stat etat {};
    // stat follows symbolic links, so a link to a regular file is accepted.
    if (::stat(local.constData(), &etat) == 0) {
        // SQLite would wait for ever on a pipe, and cannot open a folder.
        if (!S_ISREG(etat.st_mode)) {
            erreur_ = {CauseJournal::PasUnFichier, {}};
            return false;
        }
        if (::access(local.constData(), R_OK) != 0) {
            erreur_ = {CauseJournal::Inaccessible, QString::fromLocal8Bit(strerror(errno))};
            return false;
        }
        if (::access(local.constData(), W_OK) != 0) {
            erreur_ = {CauseJournal::LectureSeule, {}};
            return false;
        }
        // Anything but a database is refused before SQLite opens it.
        if (etat.st_size > 0) {
            QFile f(chemin);
            if (!f.open(QIODevice::ReadOnly)) {
                erreur_ = {CauseJournal::Inaccessible, f.errorString()};
                return false;
            }
            // A file shorter than 16 bytes reads short, compares unequal and is refused as
            // PasUneBase.
            if (f.read(sizeof kEnTeteSqlite) != QByteArray(kEnTeteSqlite, sizeof kEnTeteSqlite)) {
                erreur_ = {CauseJournal::PasUneBase, {}};
                return false;
            }
        }
    } else if (errno != ENOENT) {
        erreur_ = {CauseJournal::Inaccessible, QString::fromLocal8Bit(strerror(errno))};
        return false;
    } else if (::access(QFile::encodeName(QFileInfo(chemin).absolutePath()).constData(), W_OK) != 0) {
        erreur_ = {errno == EROFS || errno == EACCES ? CauseJournal::LectureSeule : CauseJournal::Inaccessible,
                   QString::fromLocal8Bit(strerror(errno))};
        return false;
    }

    base_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nomConnexion_);
    base_.setDatabaseName(chemin);
    // A statement that finds the file locked by another connection retries for up to 5000 ms
    // before failing as busy.
    base_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kAttenteMs));
    // On a failure from here on, the connection stays registered until the next Ferme.
    if (!base_.open())
        return Echec(base_.lastError());
    if (!Migre())
        return false;
    // ouverte_ is set only after migration, so every write method refuses to work on a file whose
    // schema is not this program's.
    ouverte_ = true;
    return true;
}

bool BaseJournal::Regle()
{
    // The write-ahead log lets a reader go on while another instance writes.
    QSqlQuery q(base_);
    if (!q.exec(QStringLiteral("PRAGMA journal_mode = WAL")) || !q.next())
        return Echec(q.lastError());
    if (q.value(0).toString() != QLatin1String("wal")) {
        erreur_ = {CauseJournal::Inaccessible, q.value(0).toString()};
        return false;
    }
    q.finish();
    // foreign_keys is a per-connection setting, so it must be set on every open; without it,
    // deleting an entry would leave its cards, tags and follow-ups behind instead of cascading.
    return Execute(QStringLiteral("PRAGMA foreign_keys = ON"));
}

int BaseJournal::Version() const
{
    QSqlQuery q(base_);
    // -1 when the version cannot be read.
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next())
        return -1;
    return q.value(0).toInt();
}

bool BaseJournal::Migre()
{
    // Reading the schema reads the file's first page: a damaged or foreign
    // file shows here.
    QSqlQuery q(base_);
    // Only the result of the second query (user_version) is kept; the first exists to force the
    // read.
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")) || !q.next() ||
        !q.exec(QStringLiteral("PRAGMA user_version")) || !q.next())
        return Echec(q.lastError());
    const int version = q.value(0).toInt();
    q.finish();
    // A newer file fails before Regle runs, so not even its journal mode is changed.
    if (version > kVersionSchema) {
        erreur_ = {CauseJournal::TropRecent, {}};
        return false;
    }
    // Nothing is written to a file before it is known to be ours.
    if (!Regle())
        return false;
    if (version == kVersionSchema)
        return true;
    // The immediate transaction waits, up to the busy timeout, for any other instance to finish.
    if (!Debute())
        return false;
    // Another instance may have brought it up to date while we waited.
    for (int v = Version(); v < kVersionSchema; ++v) {
        // Statements are split on ';', so a step must hold no semicolon inside a literal or a
        // trigger body. The first step yields 11 statements; blank pieces are skipped.
        for (const QString &instruction : QString::fromUtf8(kEtapes[v]).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            if (instruction.trimmed().isEmpty())
                continue;
            if (!Execute(instruction)) {
                Annule();
                return false;
            }
        }
        // The version is set in the same transaction as the tables, so a failed step rolls both
        // back and the file keeps its old version.
        if (!Execute(QStringLiteral("PRAGMA user_version = %1").arg(v + 1))) {
            Annule();
            return false;
        }
    }
    return Valide();
}

bool BaseJournal::Execute(const QString &sql)
{
    QSqlQuery q(base_);
    if (!q.exec(sql))
        return Echec(q.lastError());
    return true;
}

bool BaseJournal::Debute()
{
    // Taken for writing at once: a transaction that first reads and then
    // wants to write could find the other instance in its way, with no wait.
    return Execute(QStringLiteral("BEGIN IMMEDIATE"));
}

// When COMMIT fails, the transaction may still be open, so it is rolled back. COMMIT's error is
// what is kept for the caller.
bool BaseJournal::Valide()
{
    if (Execute(QStringLiteral("COMMIT")))
        return true;
    const ErreurJournal erreur = erreur_;
    Annule();
    erreur_ = erreur;
    return false;
}

void BaseJournal::Annule()
{
    // The result is ignored: a ROLLBACK with no transaction open simply fails, and erreur_ keeps
    // the error that led here.
    QSqlQuery(base_).exec(QStringLiteral("ROLLBACK"));
}

namespace {
// The statements that store an entry, prepared once for a whole import.
struct Ecritures {
    // Prepared once per transaction and reused for every Ecrit, which matters for an import of
    // many records. Values are bound by position with addBindValue, in placeholder order.
    explicit Ecritures(const QSqlDatabase &base) : entree(base), carte(base), etiquette(base), suite(base), index(base)
    {
        entree.prepare(QStringLiteral(
            "INSERT INTO entrees(id, quand, genre, nom, themes, question, notes, evocation, cartes, fiche, "
            "chemin_fiche, fiche_supprimee) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        carte.prepare(QStringLiteral("INSERT INTO cartes(entree, position, carte) VALUES (?, ?, ?)"));
        etiquette.prepare(QStringLiteral("INSERT OR IGNORE INTO etiquettes(entree, etiquette) VALUES (?, ?)"));
        suite.prepare(QStringLiteral("INSERT INTO suites(entree, date, texte, issue) VALUES (?, ?, ?, ?)"));
        index.prepare(QStringLiteral("INSERT INTO recherche(rowid, nom, question, notes, suites, etiquettes, cartes, "
                                     "evocation) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    }
    QSqlQuery entree, carte, etiquette, suite, index;
};

}  // namespace

// Writes the whole entry: its row (a new one when `entree.id` is 0), its
// cards, tags, follow-ups and its words for the search.
static std::optional<qint64> Ecrit(Ecritures &e, const Entree &entree, QSqlError &erreur)
{
    // Copies the failing query's error for the caller and gives the empty result.
    auto echec = [&erreur](const QSqlQuery &q) {
        erreur = q.lastError();
        return std::optional<qint64>();
    };
    QSqlQuery &l = e.entree;
    // An id of 0 binds NULL, so the INTEGER PRIMARY KEY takes a new rowid. Remplace binds the
    // existing id, so entry 42, once deleted and written again, stays 42.
    l.addBindValue(entree.id > 0 ? QVariant(entree.id) : QVariant());
    // An invalid quand is stored as NULL: the entry has no known date.
    l.addBindValue(entree.quand.isValid() ? QVariant(Horodatage(entree.quand)) : QVariant());
    l.addBindValue(static_cast<int>(entree.genre));
    l.addBindValue(Valeur(entree.nom));
    l.addBindValue(Valeur(ThemesEnTexte(entree.themes)));
    l.addBindValue(Valeur(entree.question));
    l.addBindValue(Valeur(entree.notes));
    l.addBindValue(Valeur(entree.evocation));
    l.addBindValue(Valeur(CartesEnTexte(entree.cartes)));
    // Only a null array becomes NULL; an empty but non-null one is stored as an empty blob.
    l.addBindValue(entree.fiche.isNull() ? QVariant() : QVariant(entree.fiche));
    l.addBindValue(entree.cheminFiche.isEmpty() ? QVariant() : QVariant(CheminNormal(entree.cheminFiche)));
    l.addBindValue(entree.ficheSupprimee ? 1 : 0);
    if (!l.exec())
        return echec(l);
    // The rowid of the new row, equal to the bound id when one was given; every detail row below
    // hangs on it.
    const qint64 id = l.lastInsertId().toLongLong();
    // Positions count from 0 in vector order; a 0 card (none) is stored as well.
    for (std::size_t p = 0; p < entree.cartes.size(); ++p) {
        e.carte.addBindValue(id);
        e.carte.addBindValue(static_cast<int>(p));
        e.carte.addBindValue(entree.cartes[p]);
        if (!e.carte.exec())
            return echec(e.carte);
    }
    // Tags are trimmed and blank ones skipped. With INSERT OR IGNORE and the column's NOCASE
    // collation, "Amour" and " amour " are stored once, in the first spelling met.
    for (const QString &t : entree.etiquettes) {
        if (t.trimmed().isEmpty())
            continue;
        e.etiquette.addBindValue(id);
        e.etiquette.addBindValue(t.trimmed());
        if (!e.etiquette.exec())
            return echec(e.etiquette);
    }
    QStringList textesSuites;
    // A follow-up's own id is not bound, so each gets a new row id; the date is stored in ISO
    // form, yyyy-MM-dd.
    for (const Suite &s : entree.suites) {
        e.suite.addBindValue(id);
        e.suite.addBindValue(s.date.toString(Qt::ISODate));
        e.suite.addBindValue(Valeur(s.texte));
        e.suite.addBindValue(static_cast<int>(s.issue));
        if (!e.suite.exec())
            return echec(e.suite);
        textesSuites << s.texte;
    }
    // The search row takes the entry's id as its rowid, which lets Remplace and Supprime delete it
    // by that id. Follow-ups are joined by newlines, tags by spaces.
    e.index.addBindValue(id);
    e.index.addBindValue(Valeur(entree.nom));
    e.index.addBindValue(Valeur(entree.question));
    e.index.addBindValue(Valeur(entree.notes));
    e.index.addBindValue(Valeur(textesSuites.join(QLatin1Char('\n'))));
    e.index.addBindValue(Valeur(entree.etiquettes.join(QLatin1Char(' '))));
    e.index.addBindValue(Valeur(NomsDesCartes(entree.cartes)));
    e.index.addBindValue(Valeur(entree.evocation));
    if (!e.index.exec())
        return echec(e.index);
    return id;
}

std::optional<qint64> BaseJournal::Ajoute(const Entree &entree)
{
    if (!ouverte_ || !Debute())
        return std::nullopt;
    // The id is cleared so that a new row is always made, even when the caller passes an entry
    // already stored.
    Entree nouvelle = entree;
    nouvelle.id = 0;
    std::optional<qint64> id;
    {
        // Kept in an inner block so that its prepared statements are destroyed before Valide runs.
        Ecritures e(base_);
        QSqlError erreur;
        id = Ecrit(e, nouvelle, erreur);
        if (!id)
            Echec(erreur);
    }
    // A failed Valide has already rolled back, so Annule is needed only when Ecrit failed.
    if (!id || !Valide()) {
        if (!id)
            Annule();
        return std::nullopt;
    }
    return id;
}

bool BaseJournal::Remplace(const Entree &entree)
{
    if (!ouverte_ || entree.id <= 0 || !Debute())
        return false;
    bool ok = false;
    {
        // Gone and written again in one transaction: an entry another instance
        // deleted meanwhile comes back with what the user wrote.
        QSqlQuery q(base_);
        // The DELETE cascades to cards, tags and follow-ups through the foreign keys. The search
        // table has no foreign key, so its row is deleted on its own.
        ok = Prepare(q, QStringLiteral("DELETE FROM entrees WHERE id = ?"), {entree.id}) && q.exec();
        QSqlQuery r(base_);
        ok = ok && Prepare(r, QStringLiteral("DELETE FROM recherche WHERE rowid = ?"), {entree.id}) && r.exec();
        // q's error when it has one, otherwise r's: r runs only after q succeeded.
        if (!ok)
            Echec(q.lastError().isValid() ? q.lastError() : r.lastError());
        if (ok) {
            Ecritures e(base_);
            QSqlError erreur;
            ok = Ecrit(e, entree, erreur).has_value();
            if (!ok)
                Echec(erreur);
        }
    }
    if (!ok) {
        Annule();
        return false;
    }
    return Valide();
}

bool BaseJournal::Supprime(qint64 id)
{
    if (!ouverte_ || !Debute())
        return false;
    bool ok = false;
    {
        QSqlQuery q(base_);
        QSqlQuery r(base_);
        // An id that does not exist deletes nothing and still succeeds.
        ok = Prepare(q, QStringLiteral("DELETE FROM entrees WHERE id = ?"), {id}) && q.exec() &&
             Prepare(r, QStringLiteral("DELETE FROM recherche WHERE rowid = ?"), {id}) && r.exec();
        if (!ok)
            Echec(q.lastError().isValid() ? q.lastError() : r.lastError());
    }
    if (!ok) {
        Annule();
        return false;
    }
    return Valide();
}

bool BaseJournal::EcritSeul(const QString &sql, const QVariantList &valeurs)
{
    if (!ouverte_ || !Debute())
        return false;
    bool ok = false;
    {
        QSqlQuery q(base_);
        ok = Prepare(q, sql, valeurs) && q.exec();
        if (!ok)
            Echec(q.lastError());
    }
    if (!ok) {
        Annule();
        return false;
    }
    return Valide();
}

bool BaseJournal::DefinitReglage(const QString &cle, const QString &valeur)
{
    // The "reglage:" prefix keeps settings apart from the "import:" marks in the same meta table:
    // key "theme" is stored as "reglage:theme". INSERT OR REPLACE overwrites an earlier value.
    return EcritSeul(QStringLiteral("INSERT OR REPLACE INTO meta(cle, valeur) VALUES (?, ?)"),
                     {QString(QStringLiteral("reglage:") + cle), Valeur(valeur)});
}

bool BaseJournal::MarqueFicheSupprimee(const QString &chemin, const QByteArray &fiche)
{
    // The subquery picks the lowest id among unmarked entries of that record. With two such
    // entries, the first call marks the older and a second call the other. With none left, nothing
    // changes and the call still succeeds.
    return EcritSeul(QStringLiteral("UPDATE entrees SET fiche_supprimee = 1 WHERE id = (SELECT id FROM entrees WHERE "
                                    "chemin_fiche = ? AND fiche = ? AND fiche_supprimee = 0 ORDER BY id LIMIT 1)"),
                     {CheminNormal(chemin), fiche});
}

std::optional<int> BaseJournal::Importe(const QString &chemin, const QByteArray &octets, int saufRang,
                                        const std::function<void(int fait, int total)> &progression)
{
    if (!ouverte_ || !Debute())
        return std::nullopt;
    const QString cle = QStringLiteral("import:") + CheminNormal(chemin);
    // Whole records only: a trailing piece shorter than kLongueurFiche is ignored.
    const int total = static_cast<int>(octets.size() / kLongueurFiche);
    int faites = 0;
    bool ok = true;
    {
        QSqlQuery deja(base_);
        // The mark is looked up inside the immediate transaction, so no other instance can add it
        // between this check and the import.
        ok = Prepare(deja, QStringLiteral("SELECT 1 FROM meta WHERE cle = ?"), {cle}) && deja.exec();
        if (!ok)
            Echec(deja.lastError());
        // Another instance took them in while we waited for the file.
        const bool dejaFait = ok && deja.next();
        deja.finish();
        if (ok && !dejaFait) {
            Ecritures e(base_);
            QSqlError erreur;
            for (int r = 0; ok && r < total; ++r) {
                // Progress is reported at records 0, 256, 512, ... and once more at the end, after
                // the commit.
                if (progression && r % 256 == 0)
                    progression(r, total);
                // saufRang counts from 1, so record r is skipped when r + 1 equals it; 0 never
                // matches.
                if (r + 1 == saufRang)
                    continue;
                ok =
                    Ecrit(e, EntreeDeFiche(octets.mid(r * kLongueurFiche, kLongueurFiche), chemin), erreur).has_value();
                // Counts the entries made; the loop stops at the first failure, and the rollback
                // then discards them all.
                faites += ok;
            }
            if (!ok)
                Echec(erreur);
            QSqlQuery marque(base_);
            // A plain INSERT is enough: the mark was found absent in this same transaction. Its
            // value is the time of the import.
            ok = ok &&
                 Prepare(marque, QStringLiteral("INSERT INTO meta(cle, valeur) VALUES (?, ?)"),
                         {cle, QDateTime::currentDateTime().toString(Qt::ISODate)}) &&
                 (marque.exec() || Echec(marque.lastError()));
        }
    }
    if (!ok) {
        Annule();
        return std::nullopt;
    }
    if (!Valide())
        return std::nullopt;
    if (progression)
        progression(total, total);
    // 0 when the file had already been taken in: the transaction commits with nothing written.
    return faites;
}
