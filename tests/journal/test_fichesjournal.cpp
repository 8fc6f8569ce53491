// Entries made from TIRAGE.FIC: the import of its records and the marking of
// a deleted one. The spread file is only ever read.
#include "fichesjournal.h"
#include "journaltest.h"

#include "session.h"

#include <QFile>

namespace {

// Builds one record as the spread file holds it: the name padded with spaces to 50 bytes, then the
// card tokens, and the whole padded to 128 bytes. For example, "Boulot" takes 50 bytes,
// "XXI-I-X-XII-" 12, and 66 spaces follow.
QByteArray Fiche(const char *nom, const char *jetons)
{
    return QByteArray(QByteArray(nom).leftJustified(50, ' ') + jetons).leftJustified(128, ' ');
}

// Fixture that writes a spread file of five whole records followed by a shorter tail. Each test
// reads and imports that file.
class ImportTest : public JournalTest {
protected:
    void SetUp() override
    {
        JournalTest::SetUp();
        fichier_ = dossier_.filePath(QStringLiteral("TIRAGE.FIC"));
        // The records cover an empty token, which reads as card 22; a token "ZZ", which reads as
        // 0; and only three cards. The expected table of the next test lists what each becomes.
        // The tail is shorter than 128 bytes, so it is no whole record.
        octets_ = Fiche("Premier Tirage Solvane ", "I-VII-XVIIII-XXI-") + Fiche("Avec le Mat", "-VII--XXI-") +
                  Fiche("Roue", "I-II-III-IIII-V-VI-VII-VIII-VIIII-X-XI-XII-") +
                  Fiche("Ab\xeem\xe9\xe9", "I-ZZ-II-III-") + Fiche("Trois cartes", "I-II-III-") +
                  QByteArray("Une fin coup\xe9") + QByteArray(40, ' ');
        QFile f(fichier_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets_);
    }
    QString fichier_;
    QByteArray octets_;
};

TEST_F(ImportTest, everyWholeRecord_becomesAnEntryOfUnknownDate_once)
{
    std::vector<std::pair<int, int>> etapes;
    // The last argument reports progress as records done out of records in total.
    const auto faites =
        base_.Importe(fichier_, ContenuDe(fichier_), 0, [&](int fait, int total) { etapes.emplace_back(fait, total); });
    // Five entries, one per whole record. The short tail is not imported.
    ASSERT_EQ(faites, 5);
    ASSERT_FALSE(etapes.empty());
    EXPECT_EQ(etapes.back(), std::make_pair(5, 5));

    const struct {
        const char *nom;
        GenreEntree genre;
        std::vector<qint16> cartes;
    } attendues[] = {
        {"Premier Tirage Solvane", GenreEntree::Croix, {1, 7, 19, 21}},
        {"Avec le Mat", GenreEntree::Croix, {22, 7, 22, 21}},
        {"Roue", GenreEntree::Roue, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"Abîméé", GenreEntree::Croix, {1, 0, 2, 3}},
        {"Trois cartes", GenreEntree::Abime, {1, 2, 3}},
    };
    const QList<ResumeEntree> liste = base_.Cherche({});
    ASSERT_EQ(liste.size(), 5);
    for (int i = 0; i < 5; ++i) {
        const auto &a = attendues[i];
        const auto e = base_.Lit(liste[i].id);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->nom, QString::fromUtf8(a.nom)) << i;
        EXPECT_EQ(e->genre, a.genre) << i;
        EXPECT_EQ(e->cartes, a.cartes) << i;
        EXPECT_FALSE(e->quand.isValid()) << i;
        // Each entry keeps its own 128 bytes of the file, in file order.
        EXPECT_EQ(e->fiche, octets_.mid(i * 128, 128)) << i;
        EXPECT_EQ(e->cheminFiche, fichier_);
    }
    // The search for "abime" matches "Abîméé" in spite of its accents.
    EXPECT_EQ(Noms({.texte = QStringLiteral("abime")}), QStringList{QStringLiteral("Abîméé")});

    EXPECT_TRUE(base_.DejaImporte(fichier_));
    EXPECT_EQ(base_.Importe(fichier_, ContenuDe(fichier_)), 0);
    BaseJournal autre;
    ASSERT_TRUE(autre.Ouvre(chemin_));
    // Neither the same base nor another connection to the same journal imports the file a second
    // time.
    EXPECT_EQ(autre.Importe(fichier_, ContenuDe(fichier_)), 0);
    EXPECT_EQ(base_.Nombre(), 5);
    EXPECT_EQ(ContenuDe(fichier_), octets_);
}

TEST_F(ImportTest, theRecordJustSaved_isLeftToItsOwnEntry)
{
    // With 2, the second record, "Avec le Mat", is left out; 0 leaves out none.
    ASSERT_EQ(base_.Importe(fichier_, ContenuDe(fichier_), 2), 4);
    EXPECT_TRUE(Noms({.texte = QStringLiteral("mat")}).isEmpty());
}

TEST_F(ImportTest, aDeletedRecord_marksOneEntryThatKeepsItsCards)
{
    QByteArray deux = Fiche("Double", "I-II-III-IIII-");
    {
        QFile f(fichier_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(deux + deux);
    }
    ASSERT_EQ(base_.Importe(fichier_, ContenuDe(fichier_)), 2);
    auto marquees = [&] {
        int n = 0;
        for (const ResumeEntree &r : base_.Cherche({}))
            n += r.ficheSupprimee;
        return n;
    };
    // Each call marks one more of the two identical entries. A third call finds nothing to mark
    // and still succeeds.
    ASSERT_TRUE(base_.MarqueFicheSupprimee(fichier_, deux));
    EXPECT_EQ(marquees(), 1);
    ASSERT_TRUE(base_.MarqueFicheSupprimee(fichier_, deux));
    EXPECT_EQ(marquees(), 2);
    ASSERT_TRUE(base_.MarqueFicheSupprimee(fichier_, deux));  // nothing left to mark: no fault either
    ASSERT_TRUE(base_.MarqueFicheSupprimee(dossier_.filePath(QStringLiteral("AUTRE.FIC")), deux));
    EXPECT_EQ(marquees(), 2);
    // Both marked entries keep their cards, so a search on card 4 still finds them.
    EXPECT_EQ(base_.Cherche({.carte = 4}).size(), 2);
}

TEST(FichesJournal, aSavedSpread_keepsItsDateRecordAndTheme)
{
    RemplitCatalogueLames();
    Tirage t;
    t.NombreDeCartes = SorteTirage::Croix;
    t.Theme = ThemeTirage::Travail;
    const QByteArray fiche = Fiche("Boulot", "XXI-I-X-XII-");
    const QDateTime quand(QDate(2026, 2, 3), QTime(4, 5, 6));
    // The name is the first 50 bytes of the record with spaces trimmed. The cards are read from
    // the tokens: XXI-I-X-XII- gives 21, 1, 10 and 12.
    const Entree e = EntreeDuTirage(t, fiche, QStringLiteral("/d/TIRAGE.FIC"), quand);
    EXPECT_EQ(e.quand, quand);
    EXPECT_EQ(e.nom, QStringLiteral("Boulot"));
    EXPECT_EQ(e.cartes, (std::vector<qint16>{21, 1, 10, 12}));
    EXPECT_EQ(e.themes, std::vector{ThemeTirage::Travail});
    EXPECT_EQ(e.fiche, fiche);
    t.Theme = ThemeTirage::Aucun;
    // The theme Aucun gives an entry with no theme at all.
    EXPECT_TRUE(EntreeDuTirage(t, fiche, {}, quand).themes.empty());
}

}  // namespace
