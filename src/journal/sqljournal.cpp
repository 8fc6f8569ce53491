#include "sqljournal.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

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

}  // namespace

namespace sqljournal {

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
    if (f.theme && EstUnSeulTheme(*f.theme))
        ajoute(QStringLiteral("instr(' ' || e.themes || ' ', ?) > 0"),
               {QString(QLatin1Char(' ') + CodeTheme(*f.theme) + QLatin1Char(' '))});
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

bool Prepare(QSqlQuery &q, const QString &sql, const QVariantList &valeurs)
{
    if (!q.prepare(sql))
        return false;
    for (const QVariant &v : valeurs)
        q.addBindValue(v);
    return true;
}

QString CheminNormal(const QString &chemin)
{
    return chemin.isEmpty() ? chemin : QDir::cleanPath(QFileInfo(chemin).absoluteFilePath());
}

}  // namespace sqljournal
