// The interpretation as a function, on a reader that answers each section
// with its own key: no application object, no files.
#include "interpretationtirage.h"

#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// One call made to the reader: the file and key asked for, and whether the header or the closing
// was requested.
struct Lecture {
    std::string fichier;
    std::string cle;
    bool entete = false;
    bool fermeture = false;
};

// Reads "S[key]", with "H|" before when the header is asked and "|F" after
// when the closing is, and remembers each call.
struct LecteurFactice {
    std::vector<Lecture> lectures;
    // The returned reader captures this object, so the LecteurFactice must outlive every call made
    // through it.
    LecteurSection Lecteur()
    {
        return [this](const std::string &fichier, const std::string &cle, bool entete, bool fermeture) {
            lectures.push_back({fichier, cle, entete, fermeture});
            // With the header and closing marked as "H|" and "|F", the tests can see which entry
            // received them.
            return (entete ? std::string("H|") : std::string()) + "S[" + cle + "]" + (fermeture ? "|F" : "");
        };
    }
};

QStringList SectionsEcrites(const QByteArray &rtf)
{
    QStringList r;
    auto it = QRegularExpression(QStringLiteral("S\\[([^\\]]*)\\]")).globalMatch(QString::fromLatin1(rtf));
    while (it.hasNext())
        r << it.next().captured(1);
    return r;
}

// Pads the given cards with zeros to twelve slots. A zero slot is the empty case the tests check.
std::array<qint16, 12> Cases(std::initializer_list<qint16> cartes)
{
    std::array<qint16, 12> r{};
    std::copy(cartes.begin(), cartes.end(), r.begin());
    return r;
}

}  // namespace

TEST(InterpretationTirage, OneThemeIsSeventeenSectionsBetweenHeaderAndClosing)
{
    LecteurFactice lecteur;
    const Interpretation i =
        InterpreteTirage(SorteTirage::Croix, Cases({1, 2, 3, 4, 10}), ThemeTirage::Travail, lecteur.Lecteur());
    EXPECT_EQ(SectionsEcrites(i.rtf),
              QStringList({"00XXX00", "00TRA00", "TIR4 01 INTRO", "LAM 01 INTRO", "01TRA-1", "TIR4 02 INTRO",
                           "LAM 02 INTRO", "02TRA-2", "TIR4 03 INTRO", "LAM 03 INTRO", "03TRA-3", "TIR4 04 INTRO",
                           "LAM 04 INTRO", "04TRA-4", "TIR4 05 INTRO", "LAM 10 INTRO", "10TRA-4"}));
    // The header with the first section only, the closing with the last
    // only, every piece followed by CR LF.
    EXPECT_TRUE(i.rtf.startsWith("H|S[00XXX00]\r\n"));
    EXPECT_TRUE(i.rtf.endsWith("S[10TRA-4]|F\r\n"));
    EXPECT_EQ(i.rtf.count("H|"), 1);
    EXPECT_EQ(i.rtf.count("|F"), 1);
    EXPECT_EQ(i.rtf.count("\r\n"), 17);
    for (const Lecture &l : lecteur.lectures)
        EXPECT_EQ(l.fichier, "Tar04Txt.Rtf");
    EXPECT_TRUE(i.casesVides.empty());
    EXPECT_TRUE(i.sansCle.empty());
}

// Each row gives an expected entry count and some (index, key) landmarks in the order written.
TEST(InterpretationTirage, EntryCountsForEachKindOfSpread)
{
    struct Cas {
        const char *nom;
        qint16 nombreDeCartes;
        ThemeTirage theme;
        int entrees;
        QStringList reperes;  // (index, key) checked as "index:key"
    };
    // All three themes give 1 + 3 × 16 = 49 entries, with each theme block starting with its
    // "00xxx00" key at 1, 17 and 33. For card 22 in position 3, indices 8 to 10 are that
    // position's spread introduction, card introduction and theme text. The wheel gives 1 + 12 × 3
    // = 37 entries: house h is "MAIS h INTRO", the card's introduction and "cXXXh". Card 7 in
    // house 1 gives "07XXX01" at index 3.
    const std::vector<Cas> cas = {
        {"all three themes",
         4,
         ThemeTirage::Tous,
         49,
         {"1:00SEN00", "10:22SEN-3", "17:00TRA00", "33:00FIN00", "48:07FIN-4"}},
        {"card 22 in position 3", 4, ThemeTirage::Sentiments, 17, {"8:TIR4 03 INTRO", "9:LAM 22 INTRO", "10:22SEN-3"}},
        {"wheel, theme ignored", 12, ThemeTirage::Sentiments, 37, {"1:MAIS 01 INTRO", "3:07XXX01", "36:12XXX12"}},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        const auto cases =
            c.nombreDeCartes == 4 ? Cases({1, 2, 22, 4, 7}) : Cases({7, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12});
        LecteurFactice lecteur;
        // SorteDesCartes turns the raw card count 4 or 12 into the spread kind.
        const Interpretation i = InterpreteTirage(SorteDesCartes(c.nombreDeCartes), cases, c.theme, lecteur.Lecteur());
        const QStringList ecrites = SectionsEcrites(i.rtf);
        ASSERT_EQ(ecrites.size(), c.entrees);
        for (const QString &repere : c.reperes) {
            const int index = repere.section(QLatin1Char(':'), 0, 0).toInt();
            EXPECT_EQ(ecrites[index], repere.section(QLatin1Char(':'), 1)) << index;
        }
        // A cross reads only Tar04Txt.Rtf and a wheel only Tar12Txt.Rtf.
        for (const Lecture &l : lecteur.lectures)
            EXPECT_EQ(l.fichier, c.nombreDeCartes == 4 ? "Tar04Txt.Rtf" : "Tar12Txt.Rtf");
    }
}

TEST(InterpretationTirage, EmptySlotIsMissingForEachThemeAndTheRestIsBuilt)
{
    LecteurFactice croix;
    const Interpretation i =
        InterpreteTirage(SorteTirage::Croix, Cases({1, 0, 3, 4, 8}), ThemeTirage::Tous, croix.Lecteur());
    // The empty slot is listed once per theme built, three times for all themes.
    EXPECT_EQ(i.casesVides, (std::vector<int>{2, 2, 2}));
    const QStringList ecrites = SectionsEcrites(i.rtf);
    EXPECT_EQ(ecrites.size(), 49 - 9);
    EXPECT_FALSE(ecrites.contains(QStringLiteral("TIR4 02 INTRO")));
    EXPECT_EQ(MessageCaseVide(2), QStringLiteral("Problème de non attribution de la Carte n° 2"));

    LecteurFactice roue;
    const Interpretation r = InterpreteTirage(SorteTirage::Roue, Cases({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0}),
                                              ThemeTirage::Tous, roue.Lecteur());
    // The wheel builds a single block whatever the theme, so slot 12 is listed once.
    EXPECT_EQ(r.casesVides, std::vector<int>{12});
    EXPECT_EQ(SectionsEcrites(r.rtf).size(), 34);
}

TEST(InterpretationTirage, AtMostSixHundredEntriesAndTheLastOneCloses)
{
    std::vector<EntreeSection> entrees;
    // Five more entries than the cap allows.
    for (int i = 1; i <= kSectionsMax + 5; ++i)
        entrees.push_back({"Tar04Txt.Rtf", "K" + std::to_string(i)});
    LecteurFactice lecteur;
    const Interpretation i = AssembleInterpretation(entrees, lecteur.Lecteur());
    // Reading stops at the cap, and the closing moves to the 600th entry, the last one read.
    ASSERT_EQ(lecteur.lectures.size(), std::size_t{kSectionsMax});
    EXPECT_EQ(lecteur.lectures.back().cle, "K600");
    EXPECT_TRUE(lecteur.lectures.back().fermeture);
    EXPECT_TRUE(i.rtf.endsWith("S[K600]|F\r\n"));
}

TEST(InterpretationTirage, BlankKeyIsMissingAndWritesNothing)
{
    LecteurFactice lecteur;
    // A key of spaces counts as missing. It is reported by its file name and nothing is written
    // for it.
    const Interpretation i = AssembleInterpretation(
        {{"Tar04Txt.Rtf", "   "}, {"Tar04Txt.Rtf", "00SEN00"}, {"Tar04Txt.Rtf", "00FIN00"}}, lecteur.Lecteur());
    EXPECT_EQ(i.sansCle, std::vector<std::string>{"Tar04Txt.Rtf"});
    EXPECT_EQ(MessageSansCle("Tar04Txt.Rtf"), QStringLiteral("Problème Tar04Txt.Rtf, absence de la clef."));
    EXPECT_EQ(SectionsEcrites(i.rtf), QStringList({"00SEN00", "00FIN00"}));
    // The header belongs to entry 1 only, blank or not.
    EXPECT_FALSE(i.rtf.contains("H|"));
    EXPECT_TRUE(i.rtf.endsWith("|F\r\n"));
}
