/*
 * Reads the journal's SQL tables: a full entry with its tags and follow-ups, the ids a filter
 * keeps, summaries of a page of entries, counts, tags, the day's card entry, import markers and
 * settings. Every method returns an empty or absent result when the base is not open. Lit, Trouve
 * and Resumes report query failures through Echec, while the others return empty results without
 * reporting. Cherche is Trouve followed by Resumes.
 */
#include "basejournal.h"

#include "sqljournal.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

using namespace sqljournal;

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
    // An unknown id gives nullopt without going through Echec.
    if (!q.next())
        return std::nullopt;
    Entree e;
    e.id = id;
    // A NULL date, as for records taken from the spread file, leaves quand unset.
    if (!q.value(0).isNull())
        e.quand = QDateTime::fromString(q.value(0).toString(), Qt::ISODate);
    // An unknown genre code makes the entry Abime instead of failing the read.
    e.genre = GenreDuCode(q.value(1).toInt()).value_or(GenreEntree::Abime);
    e.nom = q.value(2).toString();
    e.themes = ThemesDuTexte(q.value(3).toString());
    e.question = q.value(4).toString();
    e.notes = q.value(5).toString();
    e.evocation = q.value(6).toString();
    e.cartes = CartesDuTexte(q.value(7).toString());
    e.fiche = q.value(8).toByteArray();
    e.cheminFiche = q.value(9).toString();
    e.ficheSupprimee = q.value(10).toInt() != 0;
    // Releases the first query before the tags and follow-ups are read.
    q.finish();

    QSqlQuery t(base_);
    // If the tags or follow-ups cannot be read, their lists stay empty and the entry is still
    // returned.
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

QList<qint64> BaseJournal::Trouve(const Filtre &filtre)
{
    QList<qint64> r;
    if (!ouverte_)
        return r;
    const Conditions c = ConditionsDe(filtre);
    QSqlQuery q(base_);
    q.setForwardOnly(true);
    if (!Prepare(q,
                 QStringLiteral("SELECT e.id FROM entrees e WHERE 1") + c.sql +
                     QStringLiteral(" ORDER BY e.quand IS NULL, e.quand DESC, "
                                    "CASE WHEN e.quand IS NULL THEN e.id END, e.id DESC"),
                 c.valeurs) ||
        !q.exec()) {
        Echec(q.lastError());
        return r;
    }
    while (q.next())
        r.append(q.value(0).toLongLong());
    return r;
}

QList<ResumeEntree> BaseJournal::Resumes(std::span<const qint64> ids)
{
    QList<ResumeEntree> r;
    if (!ouverte_ || ids.empty())
        return r;
    // The ids are numbers of ours, written into the query as they are: one
    // query for a whole page of the list.
    QString liste;
    liste.reserve(static_cast<qsizetype>(ids.size()) * 8);
    for (const qint64 id : ids) {
        if (!liste.isEmpty())
            liste += QLatin1Char(',');
        liste += QString::number(id);
    }
    QSqlQuery q(base_);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT id, quand, genre, nom, cartes, fiche_supprimee FROM entrees WHERE id IN (") +
                liste + QLatin1Char(')'))) {
        Echec(q.lastError());
        return r;
    }
    // The IN query does not keep the order of `ids`, so rows are looked up by id below.
    QHash<qint64, ResumeEntree> lues;
    lues.reserve(static_cast<qsizetype>(ids.size()));
    while (q.next()) {
        ResumeEntree e;
        e.id = q.value(0).toLongLong();
        if (!q.value(1).isNull())
            e.quand = LitHorodatage(q.value(1).toString());
        e.genre = GenreDuCode(q.value(2).toInt()).value_or(GenreEntree::Abime);
        e.nom = q.value(3).toString();
        e.cartes = CartesDuTexte(q.value(4).toString());
        e.ficheSupprimee = q.value(5).toInt() != 0;
        lues.insert(e.id, std::move(e));
    }
    // Rebuilds the page in the order of `ids`; an id with no row is left out.
    for (const qint64 id : ids)
        if (auto i = lues.find(id); i != lues.end())
            r.append(std::move(*i));
    return r;
}

QList<ResumeEntree> BaseJournal::Cherche(const Filtre &filtre)
{
    const QList<qint64> ids = Trouve(filtre);
    return Resumes(ids);
}

int BaseJournal::Nombre()
{
    QSqlQuery q(base_);
    // A closed base or a failed count gives 0, the same as an empty journal.
    if (!ouverte_ || !q.exec(QStringLiteral("SELECT COUNT(*) FROM entrees")) || !q.next())
        return 0;
    return q.value(0).toInt();
}

QStringList BaseJournal::Etiquettes()
{
    QStringList r;
    QSqlQuery q(base_);
    // Each tag appears once, in sorted order.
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
    // quand is compared as ISO text: any timestamp that starts with the day's date sorts at or
    // after the bare date and before the next day's. When the day has several entries, the oldest
    // id is returned.
    if (!Prepare(q,
                 QStringLiteral("SELECT id FROM entrees WHERE genre = ? AND quand >= ? AND quand < ? ORDER BY id "
                                "LIMIT 1"),
                 {static_cast<int>(GenreEntree::LameDuJour), jour.toString(Qt::ISODate),
                  jour.addDays(1).toString(Qt::ISODate)}) ||
        !q.exec() || !q.next())
        return std::nullopt;
    return q.value(0).toLongLong();
}

bool BaseJournal::DejaImporte(const QString &chemin)
{
    QSqlQuery q(base_);
    return ouverte_ &&
           Prepare(q, QStringLiteral("SELECT 1 FROM meta WHERE cle = ?"),
                   {QString(QStringLiteral("import:") + CheminNormal(chemin))}) &&
           q.exec() && q.next();
}

QString BaseJournal::Reglage(const QString &cle)
{
    QSqlQuery q(base_);
    if (ouverte_ &&
        Prepare(q, QStringLiteral("SELECT valeur FROM meta WHERE cle = ?"),
                {QString(QStringLiteral("reglage:") + cle)}) &&
        q.exec() && q.next())
        return q.value(0).toString();
    // An absent setting and a failed read both give an empty string.
    return {};
}
