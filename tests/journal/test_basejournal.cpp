/*
 * Tests BaseJournal, the SQLite journal of readings. They cover every field read back after
 * reopening, replacement and deletion, and text search that ignores accents and case. They also
 * cover combined filters and list order, card counts over 30- and 90-day windows, two connections
 * writing at once, the card-of-the-day lookup, and files that cannot be opened. JournalTest tests
 * use a fresh journal in a temporary folder; JournalFautes tests build their own file. Some tests
 * edit the file through a separate named QSqlDatabase connection, close it, then remove it once no
 * QSqlDatabase object refers to it.
 */
#include "journaltest.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <sys/stat.h>

#include <atomic>
#include <thread>

namespace {

// A fixed time, so the entries' dates do not depend on when the tests run.
const QDateTime kMidi(QDate(2026, 3, 10), QTime(12, 0));

// Builds a date at a whole hour, 9 by default, so entries on one day can be ordered by hour.
QDateTime Jour(int annee, int mois, int jour, int heure = 9)
{
    return QDateTime(QDate(annee, mois, jour), QTime(heure, 0));
}

TEST_F(JournalTest, entryWithEverything_readsBackTheSameAfterReopening)
{
    Entree e = UneEntree(GenreEntree::Croix, {1, 7, 19, 21}, QDateTime(QDate(2026, 3, 10), QTime(21, 5, 7)),
                         QStringLiteral("Premier Tirage"));
    e.themes = {ThemeTirage::Sentiments, ThemeTirage::Finances};
    e.question = QStringLiteral("Vais-je « déménager » cette année ?\nEt où ?");
    e.notes = QStringLiteral("Ligne 1\nLigne 2 — accentuée : é è à ç œ");
    e.etiquettes = {QStringLiteral("maison"), QStringLiteral("été")};
    e.suites = {{0, QDate(2026, 3, 17), QStringLiteral("Une offre est arrivée"), Issue::EnPartie},
                {0, QDate(2026, 4, 1), QStringLiteral("Signé"), Issue::Realise}};
    // Two space-padded fields, 50 and 78 bytes, 128 in all, that must come back byte for byte.
    e.fiche = QByteArray("Premier Tirage").leftJustified(50, ' ') + QByteArray("I-VII-\x85\x81-").leftJustified(78);
    e.cheminFiche = dossier_.filePath(QStringLiteral("TIRAGE.FIC"));
    const qint64 id = Ajoute(e);
    // An entry with no cards, no date and an empty name; it must still read back, with an invalid
    // date and a null fiche.
    const qint64 inconnue = Ajoute(UneEntree(GenreEntree::Roue, {}, {}, QString()));

    // A second connection on the same file, so the entry is read from disk and not from what the
    // first one holds.
    BaseJournal autre;
    ASSERT_TRUE(autre.Ouvre(chemin_));
    EXPECT_EQ(autre.Version(), BaseJournal::kVersionSchema);
    auto lue = autre.Lit(id);
    ASSERT_TRUE(lue);
    e.id = id;
    ASSERT_EQ(lue->suites.size(), 2u);
    // The suite ids are given by the store, so they are copied over and the comparison checks
    // everything else.
    for (std::size_t i = 0; i < e.suites.size(); ++i)
        e.suites[i].id = lue->suites[i].id;
    // Tags come back sorted, so the expected list is sorted the same way before comparing.
    std::sort(e.etiquettes.begin(), e.etiquettes.end());
    EXPECT_EQ(*lue, e);

    const auto vide = autre.Lit(inconnue);
    ASSERT_TRUE(vide);
    EXPECT_FALSE(vide->quand.isValid());
    EXPECT_TRUE(vide->fiche.isNull());
    // An id no entry has gives an empty result rather than an empty entry.
    EXPECT_FALSE(autre.Lit(id + 100));

    // The themes keep their stored codes; one this program does not know,
    // from a later version, is left out.
    {
        // Its own named connection, so the journal's connections are left untouched.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("themes"));
        db.setDatabaseName(chemin_);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT themes FROM entrees WHERE id = %1").arg(id)) && q.next());
        // Themes are stored as codes separated by spaces, in the order they were given.
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("SEN FIN"));
        // TRA and SEN map back to Travail and Sentiments. SAN and the empty piece between the two
        // spaces add nothing.
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE entrees SET themes = 'TRA SAN  SEN' WHERE id = %1").arg(id)));
        // Drops the query before close so the connection holds no open statement.
        q = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("themes"));
    EXPECT_EQ(autre.Lit(id)->themes, (std::vector{ThemeTirage::Travail, ThemeTirage::Sentiments}));
}

// Replacing an entry also replaces the text, tags and suites it is searched by.
TEST_F(JournalTest, replacingAnEntry_changesWhatItIsFoundBy)
{
    Entree e = UneEntree(GenreEntree::Croix, {1, 2, 3, 4}, kMidi, QStringLiteral("Ancien"));
    e.etiquettes = {QStringLiteral("vieux")};
    e.id = Ajoute(e);
    e.nom = QStringLiteral("Nouveau");
    e.etiquettes = {QStringLiteral("neuf")};
    e.suites = {{0, QDate(2026, 3, 20), QStringLiteral("Rien encore"), Issue::TropTot}};
    ASSERT_TRUE(base_.Remplace(e));

    EXPECT_TRUE(Noms({.texte = QStringLiteral("ancien")}).isEmpty());
    EXPECT_TRUE(Noms({.etiquette = QStringLiteral("vieux")}).isEmpty());
    EXPECT_EQ(Noms({.texte = QStringLiteral("rien")}), QStringList{QStringLiteral("Nouveau")});
    EXPECT_EQ(Noms({.etiquette = QStringLiteral("neuf")}), QStringList{QStringLiteral("Nouveau")});
    // Remplace rewrites the entry in place and adds no row.
    EXPECT_EQ(base_.Nombre(), 1);

    // An entry another instance deleted while it was being edited comes back.
    ASSERT_TRUE(base_.Supprime(e.id));
    EXPECT_TRUE(Noms({.texte = QStringLiteral("nouveau")}).isEmpty());
    // Remplace on an id that was deleted writes the entry again under that id.
    ASSERT_TRUE(base_.Remplace(e));
    EXPECT_EQ(Noms({.texte = QStringLiteral("nouveau")}), QStringList{QStringLiteral("Nouveau")});
    ASSERT_TRUE(base_.Lit(e.id));
    EXPECT_EQ(base_.Lit(e.id)->suites.size(), 1u);
}

// "temperance", "Xiiii" and "amoureux" appear in no field written here, so these entries are found
// through their cards.
TEST_F(JournalTest, search_ignoresAccentsAndCase_overEveryText)
{
    Entree a = UneEntree(GenreEntree::Croix, {14, 1, 7, 19}, Jour(2026, 1, 3), QStringLiteral("Amour d'été"));
    a.question = QStringLiteral("Va-t-il revenir ?");
    a.notes = QStringLiteral("Rêve étrange, cœur léger");
    Ajoute(a);
    Entree b = UneEntree(GenreEntree::Croix, {2, 3, 4, 5}, Jour(2026, 1, 2), QStringLiteral("Travail"));
    b.suites = {{0, QDate(2026, 2, 1), QStringLiteral("Promotion obtenue"), Issue::Realise}};
    b.etiquettes = {QStringLiteral("Boulot")};
    Ajoute(b);
    Entree c = UneEntree(GenreEntree::LameDuJour, {6}, Jour(2026, 1, 1), QStringLiteral("Lame du jour"));
    c.evocation = QStringLiteral("une RENCONTRE");
    Ajoute(c);

    const QString A = a.nom, B = b.nom, C = c.nom;
    const struct {
        const char *texte;
        QStringList attendus;
    } cas[] = {
        {"temperance", {A}},   {"TEMPÉRANCE", {A}},    {"Xiiii", {A}},    {"ete", {A}},
        {"reve etrange", {A}}, {"revenir", {A}},       {"promo", {B}},    {"boulot", {B}},
        {"amoureux", {C}},     {"rencontre", {C}},     {"amour", {A, C}},  // the start of a word: "Amour", "L'Amoureux"
        {"reve promo", {}},                                                // every word must be found in the same entry
        {"inconnu", {}},       {"\"NEAR( OR * -", {}},                     // the search language's signs are only text
        {" ,; ", {}},          {"", {A, B, C}},
    };
    // Results go newest first. The empty query keeps all three: A (3 January), B (2 January), C (1
    // January).
    for (const auto &k : cas)
        EXPECT_EQ(Noms({.texte = QString::fromUtf8(k.texte)}), k.attendus) << k.texte;
}

// Order without a filter: e4 (10 March, 18h), e2 (10 March, 8h), e1 (1 March), then the undated e3
// and e5.
TEST_F(JournalTest, filters_combine_andTheListGoesNewestFirstUnknownDatesLast)
{
    Entree e1 = UneEntree(GenreEntree::Croix, {1, 2, 3, 4}, Jour(2026, 3, 1), QStringLiteral("e1"));
    e1.themes = {ThemeTirage::Sentiments};
    e1.etiquettes = {QStringLiteral("amour")};
    e1.suites = {{0, QDate(2026, 3, 8), QStringLiteral("oui"), Issue::Realise}};
    Ajoute(e1);
    Entree e2 = UneEntree(GenreEntree::Roue, {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, Jour(2026, 3, 10, 8),
                          QStringLiteral("e2"));
    e2.themes = {ThemeTirage::Travail, ThemeTirage::Sentiments};
    e2.etiquettes = {QStringLiteral("travail")};
    Ajoute(e2);
    Ajoute(UneEntree(GenreEntree::Croix, {5, 1, 6, 7}, {}, QStringLiteral("e3")));
    Ajoute(UneEntree(GenreEntree::Croix, {8, 9, 1, 0}, {}, QStringLiteral("e5")));
    Ajoute(UneEntree(GenreEntree::LameDuJour, {1}, Jour(2026, 3, 10, 18), QStringLiteral("e4")));

    // Turns a list of names into a QStringList to compare against Noms.
    const auto L = [](std::initializer_list<const char *> noms) {
        QStringList l;
        for (const char *n : noms)
            l << QString::fromLatin1(n);
        return l;
    };
    const struct {
        const char *cas;
        Filtre filtre;
        QStringList attendus;
    } cas[] = {
        {"none", {}, L({"e4", "e2", "e1", "e3", "e5"})},
        {"card", {.carte = 1}, L({"e4", "e2", "e1", "e3", "e5"})},
        {"card in first position", {.carte = 1, .position = 0}, L({"e4", "e1"})},
        {"card and kind", {.carte = 1, .genre = GenreEntree::Croix}, L({"e1", "e3", "e5"})},
        {"theme", {.theme = ThemeTirage::Sentiments}, L({"e2", "e1"})},
        {"theme nobody has", {.theme = ThemeTirage::Finances}, {}},
        {"theme and kind", {.genre = GenreEntree::Roue, .theme = ThemeTirage::Sentiments}, L({"e2"})},
        {"tag in another case", {.etiquette = QStringLiteral("AMOUR")}, L({"e1"})},
        {"from", {.du = QDate(2026, 3, 5)}, L({"e4", "e2"})},
        {"to, inclusive", {.au = QDate(2026, 3, 1)}, L({"e1"})},
        {"one day", {.du = QDate(2026, 3, 10), .au = QDate(2026, 3, 10)}, L({"e4", "e2"})},
        {"outcome", {.issue = Issue::Realise}, L({"e1"})},
        {"outcome nobody has", {.issue = Issue::Non}, {}},
        {"text, card and kind",
         {.texte = QStringLiteral("bateleur"), .carte = 5, .genre = GenreEntree::Croix},
         L({"e3"})},
        {"card nobody drew", {.carte = 22}, {}},
    };
    // Each row gives the filter and the names expected, already in list order.
    for (const auto &k : cas)
        EXPECT_EQ(Noms(k.filtre), k.attendus) << k.cas;
}

// Trace of the counts. Card 3 appears twice today, once 29 days back and once tomorrow, so 4 in
// all. Card 4 appears at 30, 89 and 90 days back and in the undated entry, so also 4. Over 30 days
// (0 to 29 days back, tomorrow excluded) card 3 counts 3. Over 90 days, cards 4 and 8 each count
// 2. Ties are listed by card number.
TEST_F(JournalTest, statistics_countCardsOverTimePositionsAndOutcomes)
{
    const QDate aujourdhui(2026, 6, 30);
    auto le = [&](int joursAvant) { return QDateTime(aujourdhui.addDays(-joursAvant), QTime(10, 0)); };
    Entree recente = UneEntree(GenreEntree::Croix, {3, 3, 5, 6}, le(0));
    recente.suites = {{0, aujourdhui, {}, Issue::Realise}, {0, aujourdhui, {}, Issue::Non}};
    Ajoute(recente);
    Entree trenteJours = UneEntree(GenreEntree::Croix, {3, 8, 9, 10}, le(29));
    trenteJours.suites = {{0, aujourdhui, {}, Issue::Realise}};
    Ajoute(trenteJours);
    Ajoute(UneEntree(GenreEntree::Croix, {4, 8, 11, 12}, le(30)));  // outside 30 days
    Ajoute(UneEntree(GenreEntree::LameDuJour, {4}, le(89)));
    Ajoute(UneEntree(GenreEntree::LameDuJour, {4}, le(90)));      // outside 90 days
    Ajoute(UneEntree(GenreEntree::Croix, {4, 0, 13, 22}, {}));    // unknown date, a card missing
    Ajoute(UneEntree(GenreEntree::Croix, {3, 2, 1, 1}, le(-1)));  // tomorrow: a clock set wrong once

    const Statistiques s = base_.Compte({}, aujourdhui);
    EXPECT_EQ(s.entrees, 7);
    // Keeps the first n counts as (card, count) pairs, fewer if the list is shorter.
    auto premiers = [](const std::vector<CompteCarte> &v, std::size_t n) {
        std::vector<std::pair<int, int>> r;
        for (std::size_t i = 0; i < std::min(n, v.size()); ++i)
            r.emplace_back(v[i].carte, v[i].nombre);
        return r;
    };
    using P = std::vector<std::pair<int, int>>;
    EXPECT_EQ(premiers(s.plusTirees, 3), (P{{3, 4}, {4, 4}, {1, 2}}));
    EXPECT_EQ(premiers(s.trenteJours, 9), (P{{3, 3}, {5, 1}, {6, 1}, {8, 1}, {9, 1}, {10, 1}}));
    EXPECT_EQ(premiers(s.quatreVingtDixJours, 3), (P{{3, 3}, {4, 2}, {8, 2}}));
    int total = 0;
    for (const CompteCarte &c : s.plusTirees)
        total += c.nombre;
    // Seven entries hold 5 × 4 + 2 × 1 = 22 cards; one card of the undated entry is not counted,
    // so 21.
    EXPECT_EQ(total, 5 * 4 + 2 * 1 - 1) << "the missing card is not counted";

    // The cross's first position: card 3 three times, card 4 twice.
    std::vector<std::pair<int, int>> premiere;
    for (const ComptePosition &p : s.parPosition)
        if (p.genre == GenreEntree::Croix && p.position == 0)
            premiere.emplace_back(p.carte, p.nombre);
    // Cross first position: today, 29 days back and tomorrow give card 3; 30 days back and the
    // undated entry give card 4.
    EXPECT_EQ(premiere, (P{{3, 3}, {4, 2}}));
    for (const ComptePosition &p : s.parPosition)
        EXPECT_NE(p.genre, GenreEntree::LameDuJour);

    // All four outcomes are listed, even at zero: Realise from two entries, Non from one.
    EXPECT_EQ(s.issues, (std::vector<std::pair<Issue, int>>{
                            {Issue::Realise, 2}, {Issue::EnPartie, 0}, {Issue::Non, 1}, {Issue::TropTot, 0}}));

    const Statistiques filtrees = base_.Compte({.genre = GenreEntree::LameDuJour}, aujourdhui);
    // Only the two card-of-the-day entries, 89 and 90 days back, both card 4.
    EXPECT_EQ(premiers(filtrees.plusTirees, 5), (P{{4, 2}}));
    EXPECT_EQ(filtrees.issues[0].second, 0);

    // Cards seen at least 3 times in 30 days: only card 3. At least 2 times in 90 days: cards 3, 4
    // and 8.
    EXPECT_EQ(premiers(base_.CartesQuiReviennent(aujourdhui, 30, 3), 5), (P{{3, 3}}));
    EXPECT_EQ(premiers(base_.CartesQuiReviennent(aujourdhui, 90, 2), 5), (P{{3, 3}, {4, 2}, {8, 2}}));
}

// Two threads each open their own BaseJournal on the file and add 150 entries. The fixture's
// connection must then see all 300, each found by its name and by its tag.
TEST_F(JournalTest, twoConnectionsWritingAtOnce_loseNoEntry)
{
    constexpr int kParConnexion = 150;
    // Atomic because both threads increment it.
    std::atomic<int> echecs = 0;
    auto ecrit = [&](int n) {
        BaseJournal base;
        if (!base.Ouvre(chemin_)) {
            ++echecs;
            return;
        }
        for (int i = 0; i < kParConnexion; ++i) {
            Entree e = UneEntree(GenreEntree::Croix, {1, 2, 3, 4}, kMidi, QStringLiteral("fil%1 n%2").arg(n).arg(i));
            e.etiquettes = {QStringLiteral("fil%1").arg(n)};
            if (!base.Ajoute(e))
                ++echecs;
        }
    };
    std::thread premier(ecrit, 1), second(ecrit, 2);
    premier.join();
    second.join();
    EXPECT_EQ(echecs, 0);
    EXPECT_EQ(base_.Nombre(), 2 * kParConnexion);
    EXPECT_EQ(Noms({.texte = QStringLiteral("fil1")}).size(), kParConnexion);
    EXPECT_EQ(Noms({.etiquette = QStringLiteral("fil2")}).size(), kParConnexion);
}

TEST_F(JournalTest, theCardOfTheDay_isFoundByItsDate)
{
    // Returns nothing on a day with no card-of-the-day entry.
    EXPECT_FALSE(base_.EntreeDuJour(kMidi.date()));
    Ajoute(UneEntree(GenreEntree::Croix, {1, 2, 3, 4}, kMidi));
    const qint64 id = Ajoute(UneEntree(GenreEntree::LameDuJour, {5}, kMidi.addSecs(3600)));
    // The Croix entry on the same day is passed over; only the card-of-the-day entry's id is
    // returned.
    EXPECT_EQ(base_.EntreeDuJour(kMidi.date()), id);
    EXPECT_FALSE(base_.EntreeDuJour(kMidi.date().addDays(1)));
}

// A journal file the program cannot use: it says why, keeps the file as it
// was, and never waits on it.
TEST(JournalFautes, anUnusableFile_isRefusedWithItsCauseAndLeftAsItWas)
{
    // Each row leaves something unusable at the journal's path. Ouvre must fail with the expected
    // cause and a non-empty message, Ajoute must fail after it, and a regular file must keep its
    // bytes.
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("JOURNAL.SQLITE"));
    auto ecrit = [&](const QByteArray &octets) {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
    };
    // Writes a real journal with one entry, then sets user_version. journal_mode DELETE folds any
    // write-ahead log into the main file, so cutting or overwriting it below reaches the data.
    auto baseEnVersion = [&](int version) {
        {
            BaseJournal b;
            ASSERT_TRUE(b.Ouvre(chemin));
            ASSERT_TRUE(b.Ajoute(UneEntree(GenreEntree::Croix, {1, 2, 3, 4}, kMidi)));
        }
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("version"));
            db.setDatabaseName(chemin);
            ASSERT_TRUE(db.open());
            QSqlQuery(db).exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
            QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("version"));
    };
    const struct {
        const char *cas;
        std::function<void()> prepare;
        CauseJournal cause;
    } cas[] = {
        {"text file", [&] { ecrit("Ceci n'est pas un journal, mais il faut le garder.\n"); }, CauseJournal::PasUneBase},
        {"cut short",
         [&] {
             baseEnVersion(BaseJournal::kVersionSchema);
             QFile f(chemin);
             // Cut to 1500 bytes, so pages the database expects are missing.
             ASSERT_TRUE(f.resize(1500));
         },
         CauseJournal::Abime},
        {"damaged pages",
         [&] {
             baseEnVersion(BaseJournal::kVersionSchema);
             QFile f(chemin);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             // Starts just past SQLite's 100-byte file header, so the header stays whole and the
             // pages after it are overwritten.
             f.seek(100);
             f.write(QByteArray(4000, '\x5a'));
         },
         CauseJournal::Abime},
        {"later version", [&] { baseEnVersion(BaseJournal::kVersionSchema + 1); }, CauseJournal::TropRecent},
        {"pipe", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(chemin).constData(), 0600), 0); },
         CauseJournal::PasUnFichier},
        {"folder", [&] { ASSERT_TRUE(QDir(dossier.path()).mkdir(QStringLiteral("JOURNAL.SQLITE"))); },
         CauseJournal::PasUnFichier},
    };
    for (const auto &k : cas) {
        // Removes either a file or a folder left by the row before.
        QFile::remove(chemin);
        QDir(dossier.path()).rmdir(QStringLiteral("JOURNAL.SQLITE"));
        k.prepare();
        const QFileInfo avant(chemin);
        // Contents are kept only for a regular file, which must come out unchanged.
        const QByteArray octets = avant.isFile() ? ContenuDe(chemin) : QByteArray();
        BaseJournal base;
        EXPECT_FALSE(base.Ouvre(chemin)) << k.cas;
        EXPECT_EQ(base.Erreur().cause, k.cause) << k.cas << " " << base.Erreur().detail.toStdString();
        EXPECT_FALSE(MessageErreurJournal(chemin, base.Erreur()).isEmpty());
        // Ajoute on a journal that failed to open must fail too.
        EXPECT_FALSE(base.Ajoute(UneEntree(GenreEntree::Croix, {1, 2, 3, 4}, kMidi))) << k.cas;
        if (avant.isFile()) {
            EXPECT_EQ(ContenuDe(chemin), octets) << k.cas;
        }
    }
}

// MetDeCote moves the damaged file to the name NomDeCote derives from the time given. Ouvre then
// starts a new, empty journal at the old path.
TEST(JournalFautes, aDamagedJournal_isSetAsideWholeAndANewOneStarts)
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("JOURNAL.SQLITE"));
    const QByteArray abime = "pas une base";
    {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(abime);
    }
    const QDateTime quand(QDate(2026, 5, 4), QTime(3, 2, 1));
    const QString deCote = MetDeCote(chemin, quand);
    EXPECT_EQ(deCote, NomDeCote(chemin, quand));
    EXPECT_EQ(ContenuDe(deCote), abime);
    {
        BaseJournal base;
        ASSERT_TRUE(base.Ouvre(chemin));
        EXPECT_EQ(base.Nombre(), 0);
    }
    // A second one set aside in the same second keeps the first.
    const QString second = MetDeCote(chemin, quand);
    EXPECT_NE(second, deCote);
    EXPECT_EQ(ContenuDe(deCote), abime);
}

}  // namespace
