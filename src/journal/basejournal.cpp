#include "basejournal.h"

#include "catalogue.h"
#include "fichesjournal.h"
#include "fichetirage.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <map>
#include <tuple>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// How long a change waits for another program that holds the file.
constexpr int kAttenteMs = 5000;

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
static_assert(std::size(kEtapes) == BaseJournal::kVersionSchema);

QString Horodatage(const QDateTime &quand)
{
    return quand.isValid() ? quand.toString(Qt::ISODate).left(19) : QString();
}

// The stored "yyyy-MM-ddTHH:mm:ss" read without the general parser: a list of
// 10,000 entries reads its dates within a frame.
QDateTime LitHorodatage(const QString &texte)
{
    if (texte.size() != 19)
        return QDateTime::fromString(texte, Qt::ISODate);
    const QStringView t(texte);
    auto n = [&t](qsizetype debut, qsizetype longueur) { return t.mid(debut, longueur).toInt(); };
    // Read as written, with no time zone: working out the local zone's offset
    // for each row cost more than the rest of the list together.
    return QDateTime(QDate(n(0, 4), n(5, 2), n(8, 2)), QTime(n(11, 2), n(14, 2), n(17, 2)), Qt::UTC);
}

QVariant Valeur(const QString &texte)
{
    // A null text would be stored as NULL, which the columns refuse.
    return texte.isNull() ? QVariant(QStringLiteral("")) : QVariant(texte);
}

QString CartesEnTexte(const std::vector<qint16> &cartes)
{
    QStringList l;
    for (const qint16 c : cartes)
        l << QString::number(c);
    return l.join(QLatin1Char(','));
}

std::vector<qint16> CartesDuTexte(const QString &texte)
{
    std::vector<qint16> cartes;
    for (const QStringView s : QStringView(texte).split(QLatin1Char(','), Qt::SkipEmptyParts))
        cartes.push_back(static_cast<qint16>(s.toInt()));
    return cartes;
}

// The words of a search, each matched as the start of a word of the entry:
// "temp amou" finds "Tempérance" and "amoureux". The words are quoted, so
// nothing the user types is read as the search language's operators.
QString RequeteRecherche(const QString &texte)
{
    static const QRegularExpression separateurs(QStringLiteral("[^\\p{L}\\p{N}]+"));
    QStringList termes;
    for (const QString &mot : texte.split(separateurs, Qt::SkipEmptyParts))
        termes << QLatin1Char('"') + mot + QStringLiteral("\"*");
    return termes.join(QLatin1Char(' '));
}

struct Conditions {
    QString sql;  // " AND ..." for each criterion
    QVariantList valeurs;
};

Conditions ConditionsDe(const Filtre &f)
{
    Conditions c;
    auto ajoute = [&c](const QString &sql, std::initializer_list<QVariant> valeurs) {
        c.sql += QStringLiteral(" AND ") + sql;
        for (const QVariant &v : valeurs)
            c.valeurs << v;
    };
    if (const QString requete = RequeteRecherche(f.texte); !requete.isEmpty())
        ajoute(QStringLiteral("e.id IN (SELECT rowid FROM recherche WHERE recherche MATCH ?)"), {requete});
    else if (!f.texte.trimmed().isEmpty())
        ajoute(QStringLiteral("0"), {});  // only signs were typed: nothing has such words
    if (f.carte && f.position)
        ajoute(QStringLiteral("e.id IN (SELECT entree FROM cartes WHERE carte = ? AND position = ?)"),
               {*f.carte, *f.position});
    else if (f.carte)
        ajoute(QStringLiteral("e.id IN (SELECT entree FROM cartes WHERE carte = ?)"), {*f.carte});
    if (f.genre)
        ajoute(QStringLiteral("e.genre = ?"), {static_cast<int>(*f.genre)});
    if (!f.theme.isEmpty())
        ajoute(QStringLiteral("instr(' ' || e.themes || ' ', ?) > 0"),
               {QString(QLatin1Char(' ') + f.theme + QLatin1Char(' '))});
    if (!f.etiquette.isEmpty())
        ajoute(QStringLiteral("e.id IN (SELECT entree FROM etiquettes WHERE etiquette = ?)"), {f.etiquette});
    if (f.du.isValid())
        ajoute(QStringLiteral("e.quand >= ?"), {f.du.toString(Qt::ISODate)});
    if (f.au.isValid())
        ajoute(QStringLiteral("e.quand < ?"), {f.au.addDays(1).toString(Qt::ISODate)});
    if (f.issue)
        ajoute(QStringLiteral("e.id IN (SELECT entree FROM suites WHERE issue = ?)"), {static_cast<int>(*f.issue)});
    return c;
}

bool Prepare(QSqlQuery &q, const QString &sql, const QVariantList &valeurs = {})
{
    if (!q.prepare(sql))
        return false;
    for (const QVariant &v : valeurs)
        q.addBindValue(v);
    return true;
}

std::vector<CompteCarte> LitComptes(QSqlQuery &q)
{
    std::vector<CompteCarte> r;
    while (q.next())
        r.push_back({static_cast<qint16>(q.value(0).toInt()), q.value(1).toInt()});
    return r;
}

CauseJournal CauseDuCode(int code)
{
    switch (code & 0xff) {
    case 5:  // SQLITE_BUSY
    case 6:  // SQLITE_LOCKED
        return CauseJournal::Occupe;
    case 8:  // SQLITE_READONLY
        return CauseJournal::LectureSeule;
    case 13:  // SQLITE_FULL
        return CauseJournal::Plein;
    case 11:  // SQLITE_CORRUPT
        return CauseJournal::Abime;
    case 26:  // SQLITE_NOTADB
        return CauseJournal::PasUneBase;
    default: return CauseJournal::Inaccessible;
    }
}

}  // namespace

QString MessageErreurJournal(const QString &chemin, const ErreurJournal &erreur)
{
    const QString fichier = QDir::toNativeSeparators(chemin);
    switch (erreur.cause) {
    case CauseJournal::Aucune: return {};
    case CauseJournal::Occupe:
        return QStringLiteral("Le journal %1 est occupé par un autre programme depuis plusieurs secondes : "
                              "rien n'y a été écrit. Réessayez dans un instant.")
            .arg(fichier);
    case CauseJournal::LectureSeule:
        return QStringLiteral("Le journal %1 ne peut pas être modifié : le fichier ou son dossier est en lecture "
                              "seule. Rien n'y a été écrit.")
            .arg(fichier);
    case CauseJournal::Plein:
        return QStringLiteral("Le disque du journal %1 est plein : rien n'y a été écrit. Libérez de la place, puis "
                              "réessayez.")
            .arg(fichier);
    case CauseJournal::Abime:
        return QStringLiteral("Le journal %1 est abîmé : il ne peut plus être lu en entier.").arg(fichier);
    case CauseJournal::PasUneBase:
        return QStringLiteral("Le fichier %1 n'est pas un journal de tirages : il ne peut pas être lu.").arg(fichier);
    case CauseJournal::PasUnFichier:
        return QStringLiteral("%1 n'est pas un fichier ordinaire (un dossier ou un fichier spécial porte ce nom) : "
                              "le journal ne peut pas y être tenu.")
            .arg(fichier);
    case CauseJournal::TropRecent:
        return QStringLiteral("Le journal %1 a été écrit par une version plus récente du programme : cette version "
                              "ne peut pas le lire. Il est laissé tel quel.")
            .arg(fichier);
    case CauseJournal::Inaccessible: break;
    }
    return QStringLiteral("Le journal %1 ne peut pas être ouvert ou lu%2.")
        .arg(fichier, erreur.detail.isEmpty() ? QString() : QStringLiteral(" (") + erreur.detail + QLatin1Char(')'));
}

QString NomDeCote(const QString &chemin, const QDateTime &quand)
{
    return chemin + QStringLiteral(".abime-") + quand.toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

QString MetDeCote(const QString &chemin, const QDateTime &quand)
{
    QString cible = NomDeCote(chemin, quand);
    for (int n = 2; QFileInfo::exists(cible); ++n)
        cible = NomDeCote(chemin, quand) + QLatin1Char('-') + QString::number(n);
    if (!QFile::rename(chemin, cible))
        return {};
    // The log and its index belong to the damaged file: they go with it.
    for (const char *suffixe : {"-wal", "-shm"}) {
        const QString s = QLatin1String(suffixe);
        if (QFileInfo::exists(chemin + s))
            QFile::rename(chemin + s, cible + s);
    }
    return cible;
}

BaseJournal::BaseJournal()
{
    static QAtomicInteger<int> compteur;
    nomConnexion_ = QStringLiteral("journal-%1").arg(compteur.fetchAndAddRelaxed(1));
}

BaseJournal::~BaseJournal()
{
    Ferme();
}

void BaseJournal::Ferme()
{
    ouverte_ = false;
    if (base_.isValid())
        base_.close();
    base_ = QSqlDatabase();
    if (QSqlDatabase::contains(nomConnexion_))
        QSqlDatabase::removeDatabase(nomConnexion_);
}

bool BaseJournal::Echec(const QSqlError &erreur)
{
    bool ok = false;
    const int code = erreur.nativeErrorCode().toInt(&ok);
    erreur_ = {ok ? CauseDuCode(code) : CauseJournal::Inaccessible, erreur.databaseText()};
    return false;
}

bool BaseJournal::Ouvre(const QString &chemin)
{
    Ferme();
    erreur_ = {};
    chemin_ = chemin;
    const QByteArray local = QFile::encodeName(chemin);
    struct stat etat {};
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
    base_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kAttenteMs));
    if (!base_.open())
        return Echec(base_.lastError());
    if (!Migre())
        return false;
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
    return Execute(QStringLiteral("PRAGMA foreign_keys = ON"));
}

int BaseJournal::Version() const
{
    QSqlQuery q(base_);
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next())
        return -1;
    return q.value(0).toInt();
}

bool BaseJournal::Migre()
{
    // Reading the schema reads the file's first page: a damaged or foreign
    // file shows here.
    QSqlQuery q(base_);
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")) || !q.next() ||
        !q.exec(QStringLiteral("PRAGMA user_version")) || !q.next())
        return Echec(q.lastError());
    const int version = q.value(0).toInt();
    q.finish();
    if (version > kVersionSchema) {
        erreur_ = {CauseJournal::TropRecent, {}};
        return false;
    }
    // Nothing is written to a file before it is known to be ours.
    if (!Regle())
        return false;
    if (version == kVersionSchema)
        return true;
    if (!Debute())
        return false;
    // Another instance may have brought it up to date while we waited.
    for (int v = Version(); v < kVersionSchema; ++v) {
        for (const QString &instruction : QString::fromUtf8(kEtapes[v]).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            if (instruction.trimmed().isEmpty())
                continue;
            if (!Execute(instruction)) {
                Annule();
                return false;
            }
        }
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
    QSqlQuery(base_).exec(QStringLiteral("ROLLBACK"));
}

namespace {
// The statements that store an entry, prepared once for a whole import.
struct Ecritures {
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

QString CheminNormal(const QString &chemin)
{
    return chemin.isEmpty() ? chemin : QDir::cleanPath(QFileInfo(chemin).absoluteFilePath());
}
}  // namespace

// Writes the whole entry: its row (a new one when `entree.id` is 0), its
// cards, tags, follow-ups and its words for the search.
static std::optional<qint64> Ecrit(Ecritures &e, const Entree &entree, QSqlError &erreur)
{
    auto echec = [&erreur](const QSqlQuery &q) {
        erreur = q.lastError();
        return std::optional<qint64>();
    };
    QSqlQuery &l = e.entree;
    l.addBindValue(entree.id > 0 ? QVariant(entree.id) : QVariant());
    l.addBindValue(entree.quand.isValid() ? QVariant(Horodatage(entree.quand)) : QVariant());
    l.addBindValue(static_cast<int>(entree.genre));
    l.addBindValue(Valeur(entree.nom));
    l.addBindValue(Valeur(entree.themes.join(QLatin1Char(' '))));
    l.addBindValue(Valeur(entree.question));
    l.addBindValue(Valeur(entree.notes));
    l.addBindValue(Valeur(entree.evocation));
    l.addBindValue(Valeur(CartesEnTexte(entree.cartes)));
    l.addBindValue(entree.fiche.isNull() ? QVariant() : QVariant(entree.fiche));
    l.addBindValue(entree.cheminFiche.isEmpty() ? QVariant() : QVariant(CheminNormal(entree.cheminFiche)));
    l.addBindValue(entree.ficheSupprimee ? 1 : 0);
    if (!l.exec())
        return echec(l);
    const qint64 id = l.lastInsertId().toLongLong();
    for (std::size_t p = 0; p < entree.cartes.size(); ++p) {
        e.carte.addBindValue(id);
        e.carte.addBindValue(static_cast<int>(p));
        e.carte.addBindValue(entree.cartes[p]);
        if (!e.carte.exec())
            return echec(e.carte);
    }
    for (const QString &t : entree.etiquettes) {
        if (t.trimmed().isEmpty())
            continue;
        e.etiquette.addBindValue(id);
        e.etiquette.addBindValue(t.trimmed());
        if (!e.etiquette.exec())
            return echec(e.etiquette);
    }
    QStringList textesSuites;
    for (const Suite &s : entree.suites) {
        e.suite.addBindValue(id);
        e.suite.addBindValue(s.date.toString(Qt::ISODate));
        e.suite.addBindValue(Valeur(s.texte));
        e.suite.addBindValue(static_cast<int>(s.issue));
        if (!e.suite.exec())
            return echec(e.suite);
        textesSuites << s.texte;
    }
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
    Entree nouvelle = entree;
    nouvelle.id = 0;
    std::optional<qint64> id;
    {
        Ecritures e(base_);
        QSqlError erreur;
        id = Ecrit(e, nouvelle, erreur);
        if (!id)
            Echec(erreur);
    }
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
        ok = Prepare(q, QStringLiteral("DELETE FROM entrees WHERE id = ?"), {entree.id}) && q.exec();
        QSqlQuery r(base_);
        ok = ok && Prepare(r, QStringLiteral("DELETE FROM recherche WHERE rowid = ?"), {entree.id}) && r.exec();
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

std::optional<Entree> BaseJournal::Lit(qint64 id)
{
    if (!ouverte_)
        return std::nullopt;
    QSqlQuery q(base_);
    if (!Prepare(q,
                 QStringLiteral("SELECT quand, genre, nom, themes, question, notes, evocation, cartes, fiche, "
                                "chemin_fiche, fiche_supprimee FROM entrees WHERE id = ?"),
                 {id}) ||
        !q.exec()) {
        Echec(q.lastError());
        return std::nullopt;
    }
    if (!q.next())
        return std::nullopt;
    Entree e;
    e.id = id;
    if (!q.value(0).isNull())
        e.quand = QDateTime::fromString(q.value(0).toString(), Qt::ISODate);
    e.genre = GenreDuCode(q.value(1).toInt()).value_or(GenreEntree::Abime);
    e.nom = q.value(2).toString();
    e.themes = q.value(3).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    e.question = q.value(4).toString();
    e.notes = q.value(5).toString();
    e.evocation = q.value(6).toString();
    e.cartes = CartesDuTexte(q.value(7).toString());
    e.fiche = q.value(8).toByteArray();
    e.cheminFiche = q.value(9).toString();
    e.ficheSupprimee = q.value(10).toInt() != 0;
    q.finish();

    QSqlQuery t(base_);
    if (Prepare(t, QStringLiteral("SELECT etiquette FROM etiquettes WHERE entree = ? ORDER BY etiquette"), {id}) &&
        t.exec())
        while (t.next())
            e.etiquettes << t.value(0).toString();
    QSqlQuery s(base_);
    if (Prepare(s, QStringLiteral("SELECT id, date, texte, issue FROM suites WHERE entree = ? ORDER BY date, id"),
                {id}) &&
        s.exec())
        while (s.next())
            e.suites.push_back({s.value(0).toLongLong(), QDate::fromString(s.value(1).toString(), Qt::ISODate),
                                s.value(2).toString(), IssueDuCode(s.value(3).toInt()).value_or(Issue::TropTot)});
    return e;
}

QList<ResumeEntree> BaseJournal::Cherche(const Filtre &filtre)
{
    QList<ResumeEntree> r;
    if (!ouverte_)
        return r;
    const Conditions c = ConditionsDe(filtre);
    QSqlQuery q(base_);
    q.setForwardOnly(true);
    if (!Prepare(q,
                 QStringLiteral("SELECT e.id, e.quand, e.genre, e.nom, e.cartes, e.fiche_supprimee FROM entrees e "
                                "WHERE 1") +
                     c.sql +
                     QStringLiteral(" ORDER BY e.quand IS NULL, e.quand DESC, "
                                    "CASE WHEN e.quand IS NULL THEN e.id END, e.id DESC"),
                 c.valeurs) ||
        !q.exec()) {
        Echec(q.lastError());
        return r;
    }
    while (q.next()) {
        ResumeEntree e;
        e.id = q.value(0).toLongLong();
        if (!q.value(1).isNull())
            e.quand = LitHorodatage(q.value(1).toString());
        e.genre = GenreDuCode(q.value(2).toInt()).value_or(GenreEntree::Abime);
        e.nom = q.value(3).toString();
        e.cartes = CartesDuTexte(q.value(4).toString());
        e.ficheSupprimee = q.value(5).toInt() != 0;
        r.append(std::move(e));
    }
    return r;
}

int BaseJournal::Nombre()
{
    QSqlQuery q(base_);
    if (!ouverte_ || !q.exec(QStringLiteral("SELECT COUNT(*) FROM entrees")) || !q.next())
        return 0;
    return q.value(0).toInt();
}

Statistiques BaseJournal::Compte(const Filtre &filtre, const QDate &aujourdhui)
{
    Statistiques s;
    if (!ouverte_)
        return s;
    const Conditions c = ConditionsDe(filtre);
    QSqlQuery q(base_);
    q.setForwardOnly(true);
    // One pass over the entries the filter keeps: counting here costs less
    // than one grouped query per figure over every card row.
    if (!Prepare(q, QStringLiteral("SELECT e.quand, e.genre, e.cartes FROM entrees e WHERE 1") + c.sql, c.valeurs) ||
        !q.exec()) {
        Echec(q.lastError());
        return s;
    }
    const QString debut30 = aujourdhui.addDays(-29).toString(Qt::ISODate);
    const QString debut90 = aujourdhui.addDays(-89).toString(Qt::ISODate);
    const QString fin = aujourdhui.addDays(1).toString(Qt::ISODate);
    std::array<int, kNombreLames + 1> toutes{}, trente{}, quatreVingtDix{};
    std::map<std::tuple<int, int, int>, int> positions;  // kind, position, card
    while (q.next()) {
        ++s.entrees;
        const QString quand = q.value(0).toString();
        const bool dans90 = !quand.isEmpty() && quand >= debut90 && quand < fin;
        const bool dans30 = dans90 && quand >= debut30;
        const int genre = q.value(1).toInt();
        const bool place =
            genre == static_cast<int>(GenreEntree::Croix) || genre == static_cast<int>(GenreEntree::Roue);
        int position = 0;
        for (const qint16 carte : CartesDuTexte(q.value(2).toString())) {
            if (carte >= 1 && carte <= kNombreLames) {
                const auto n = static_cast<std::size_t>(carte);
                ++toutes[n];
                trente[n] += dans30;
                quatreVingtDix[n] += dans90;
                if (place)
                    ++positions[{genre, position, carte}];
            }
            ++position;
        }
    }
    q.finish();
    auto classe = [](const std::array<int, kNombreLames + 1> &comptes) {
        std::vector<CompteCarte> r;
        for (int carte = 1; carte <= kNombreLames; ++carte)
            if (const int n = comptes[static_cast<std::size_t>(carte)])
                r.push_back({static_cast<qint16>(carte), n});
        std::stable_sort(r.begin(), r.end(),
                         [](const CompteCarte &a, const CompteCarte &b) { return a.nombre > b.nombre; });
        return r;
    };
    s.plusTirees = classe(toutes);
    s.trenteJours = classe(trente);
    s.quatreVingtDixJours = classe(quatreVingtDix);
    for (const auto &[cle, n] : positions)
        s.parPosition.push_back({GenreDuCode(std::get<0>(cle)).value_or(GenreEntree::Croix), std::get<1>(cle),
                                 static_cast<qint16>(std::get<2>(cle)), n});
    // By kind and position (the map's order), the most drawn first.
    std::stable_sort(s.parPosition.begin(), s.parPosition.end(), [](const ComptePosition &a, const ComptePosition &b) {
        return std::tie(a.genre, a.position) == std::tie(b.genre, b.position)
                   ? a.nombre > b.nombre
                   : std::make_pair(static_cast<int>(a.genre), a.position) <
                         std::make_pair(static_cast<int>(b.genre), b.position);
    });

    for (const Issue i : kIssues)
        s.issues.emplace_back(i, 0);
    if (Prepare(q,
                QStringLiteral("SELECT s.issue, COUNT(*) FROM suites s JOIN entrees e ON e.id = s.entree WHERE 1") +
                    c.sql + QStringLiteral(" GROUP BY s.issue"),
                c.valeurs) &&
        q.exec())
        while (q.next())
            if (const auto i = IssueDuCode(q.value(0).toInt()))
                s.issues[static_cast<std::size_t>(static_cast<int>(*i) - 1)].second = q.value(1).toInt();
    return s;
}

std::vector<CompteCarte> BaseJournal::CartesQuiReviennent(const QDate &aujourdhui, int jours, int minimum)
{
    if (!ouverte_)
        return {};
    QSqlQuery q(base_);
    if (!Prepare(q,
                 QStringLiteral("SELECT c.carte, COUNT(*) AS n FROM cartes c JOIN entrees e ON e.id = c.entree "
                                "WHERE c.carte BETWEEN 1 AND 22 AND e.quand >= ? AND e.quand < ? GROUP BY c.carte "
                                "HAVING n >= ? ORDER BY n DESC, c.carte"),
                 {aujourdhui.addDays(1 - jours).toString(Qt::ISODate), aujourdhui.addDays(1).toString(Qt::ISODate),
                  minimum}) ||
        !q.exec())
        return {};
    return LitComptes(q);
}

QStringList BaseJournal::Etiquettes()
{
    QStringList r;
    QSqlQuery q(base_);
    if (ouverte_ && q.exec(QStringLiteral("SELECT DISTINCT etiquette FROM etiquettes ORDER BY etiquette")))
        while (q.next())
            r << q.value(0).toString();
    return r;
}

std::optional<qint64> BaseJournal::EntreeDuJour(const QDate &jour)
{
    if (!ouverte_)
        return std::nullopt;
    QSqlQuery q(base_);
    if (!Prepare(q,
                 QStringLiteral("SELECT id FROM entrees WHERE genre = ? AND quand >= ? AND quand < ? ORDER BY id "
                                "LIMIT 1"),
                 {static_cast<int>(GenreEntree::LameDuJour), jour.toString(Qt::ISODate),
                  jour.addDays(1).toString(Qt::ISODate)}) ||
        !q.exec() || !q.next())
        return std::nullopt;
    return q.value(0).toLongLong();
}

bool BaseJournal::MarqueFicheSupprimee(const QString &chemin, const QByteArray &fiche)
{
    if (!ouverte_ || !Debute())
        return false;
    bool ok = false;
    {
        QSqlQuery q(base_);
        ok = Prepare(q,
                     QStringLiteral("UPDATE entrees SET fiche_supprimee = 1 WHERE id = (SELECT id FROM entrees WHERE "
                                    "chemin_fiche = ? AND fiche = ? AND fiche_supprimee = 0 ORDER BY id LIMIT 1)"),
                     {CheminNormal(chemin), fiche}) &&
             q.exec();
        if (!ok)
            Echec(q.lastError());
    }
    if (!ok) {
        Annule();
        return false;
    }
    return Valide();
}

bool BaseJournal::DejaImporte(const QString &chemin)
{
    QSqlQuery q(base_);
    return ouverte_ &&
           Prepare(q, QStringLiteral("SELECT 1 FROM meta WHERE cle = ?"),
                   {QString(QStringLiteral("import:") + CheminNormal(chemin))}) &&
           q.exec() && q.next();
}

std::optional<int> BaseJournal::Importe(const QString &chemin, const QByteArray &octets, int saufRang,
                                        const std::function<void(int fait, int total)> &progression)
{
    if (!ouverte_ || !Debute())
        return std::nullopt;
    const QString cle = QStringLiteral("import:") + CheminNormal(chemin);
    const int total = static_cast<int>(octets.size() / kLongueurFiche);
    int faites = 0;
    bool ok = true;
    {
        QSqlQuery deja(base_);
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
                if (progression && r % 256 == 0)
                    progression(r, total);
                if (r + 1 == saufRang)
                    continue;
                ok =
                    Ecrit(e, EntreeDeFiche(octets.mid(r * kLongueurFiche, kLongueurFiche), chemin), erreur).has_value();
                faites += ok;
            }
            if (!ok)
                Echec(erreur);
            QSqlQuery marque(base_);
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
    return faites;
}
