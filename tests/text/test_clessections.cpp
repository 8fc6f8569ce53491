/*
 * Checks the section-key builders against fixed expected lists. Each builder returns EntreeSection
 * entries, each a file name plus a key. The tests compare only the keys, through Cles, except
 * where the file name matters. The cross and wheel builders can also fill an optional vector when
 * an input value is zero. The course builders take a layout size of 4 or 12, a ModeTexte and a
 * lesson number, and the tab helpers map a layout, tab and sub-position to a file and key.
 */
#include "clessections.h"

#include <gtest/gtest.h>

namespace {
// Reduces entries to their keys in order, keeping duplicates and empty keys, so that a whole
// sequence compares in one EXPECT_EQ.
std::vector<std::string> Cles(const std::vector<EntreeSection> &v)
{
    std::vector<std::string> r;
    for (const auto &e : v)
        r.push_back(e.cle);
    return r;
}
}  // namespace

TEST(ClesSections, CrossInterpretation)
{
    std::vector<int> vides;
    // With the "TRA" filter there are 17 keys: two headers, then an intro pair and a TRA key for
    // each of the five inputs (2 + 5 × 3). The fifth input, 10, takes "TIR4 05" from its position
    // but "LAM 10" from its value.
    const auto tra = ClesInterpretationCroix({1, 2, 3, 4, 10}, "TRA", &vides);
    EXPECT_EQ(tra.size(), 17u);
    EXPECT_TRUE(vides.empty());
    EXPECT_EQ(Cles(tra), (std::vector<std::string>{"00XXX00", "00TRA00", "TIR4 01 INTRO", "LAM 01 INTRO", "01TRA-1",
                                                   "TIR4 02 INTRO", "LAM 02 INTRO", "02TRA-2", "TIR4 03 INTRO",
                                                   "LAM 03 INTRO", "03TRA-3", "TIR4 04 INTRO", "LAM 04 INTRO",
                                                   "04TRA-4", "TIR4 05 INTRO", "LAM 10 INTRO", "10TRA-4"}));
    for (const auto &e : tra)
        EXPECT_EQ(e.fichier, "Tar04Txt.Rtf");

    // An empty filter keeps every group, giving 49 keys, or 1 + 3 × 16. The SEN, TRA and FIN
    // blocks start at indices 1, 17 and 33. Index 10 is the last of the third position's three
    // SEN-block keys (8, 9, 10), so it carries the third value, 22.
    const auto toutes = ClesInterpretationCroix({1, 2, 22, 4, 7}, "");
    ASSERT_EQ(toutes.size(), 49u);
    EXPECT_EQ(toutes[1].cle, "00SEN00");
    EXPECT_EQ(toutes[10].cle, "22SEN-3");
    EXPECT_EQ(toutes[17].cle, "00TRA00");
    EXPECT_EQ(toutes[33].cle, "00FIN00");

    // Here the second value is zero, and vides comes back holding position 2 three times.
    ClesInterpretationCroix({1, 0, 3, 4, 8}, "", &vides);
    EXPECT_EQ(vides, (std::vector<int>{2, 2, 2}));
}

TEST(ClesSections, WheelInterpretation)
{
    std::vector<int> vides;
    // Twelve inputs give 37 keys, or 1 + 12 × 3. Index 3 combines the first value, 07, with
    // position 01, and the last key combines value 12 with position 12.
    const auto roue = ClesInterpretationRoue({7, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12}, &vides);
    ASSERT_EQ(roue.size(), 37u);
    EXPECT_EQ(Cles(roue)[1], "MAIS 01 INTRO");
    EXPECT_EQ(Cles(roue)[3], "07XXX01");
    EXPECT_EQ(Cles(roue)[36], "12XXX12");
    // A zero as the twelfth value leaves vides holding exactly {12}.
    ClesInterpretationRoue({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0}, &vides);
    EXPECT_EQ(vides, std::vector<int>{12});
}

TEST(ClesSections, CourseLessonPieces)
{
    // In the cross layout (4) with Ecran mode, the list is: the intro key, the lesson's FIN
    // header, then for each of SEN, TRA and FIN a header and four triples of an empty key, a "0j"
    // key and a "-j" key.
    const auto croix = ClesCoursLecon(4, ModeTexte::Ecran, 3);
    std::vector<std::string> attendu = {"00XXX00", "03FIN00"};
    for (const char *t : {"SEN", "TRA", "FIN"}) {
        attendu.push_back(std::string("00") + t + "00");
        for (int j = 1; j <= 4; ++j) {
            attendu.push_back("");
            attendu.push_back("03" + std::string(t) + "0" + std::to_string(j));
            attendu.push_back("03" + std::string(t) + "-" + std::to_string(j));
        }
    }
    EXPECT_EQ(Cles(croix), attendu);
    // Each other mode keeps a slice of that list. Introduction keeps only the intro key,
    // EnTeteTravail only the TRA header, and LeconFinances starts with the lesson's FIN header.
    // SansIntroduction drops exactly one key.
    EXPECT_EQ(Cles(ClesCoursLecon(4, ModeTexte::Introduction, 3)), std::vector<std::string>{"00XXX00"});
    EXPECT_EQ(Cles(ClesCoursLecon(4, ModeTexte::EnTeteTravail, 3)), std::vector<std::string>{"00TRA00"});
    EXPECT_EQ(Cles(ClesCoursLecon(4, ModeTexte::LeconFinances, 3))[0], "03FIN00");
    EXPECT_EQ(Cles(ClesCoursLecon(4, ModeTexte::LeconFinances, 3))[2], "03FIN01");
    EXPECT_EQ(ClesCoursLecon(4, ModeTexte::SansIntroduction, 3).size(), attendu.size() - 1);

    // The twelve-card layout gives 14 keys, running from 03XXX00 at index 1 to 03XXX12 at index
    // 13. SansIntroduction again removes one key.
    const auto roue = Cles(ClesCoursLecon(12, ModeTexte::Ecran, 3));
    ASSERT_EQ(roue.size(), 14u);
    EXPECT_EQ(roue[1], "03XXX00");
    EXPECT_EQ(roue[13], "03XXX12");
    EXPECT_EQ(ClesCoursLecon(12, ModeTexte::SansIntroduction, 3).size(), 13u);
}

TEST(ClesSections, CourseTabs)
{
    // The first tab maps to TarIntro.RTF with the layout's number in its key. Tabs 3 and 4 map to
    // the layout's exercise file, with EXERCICE or CORRIGE keys numbered by the third argument.
    EXPECT_EQ(CleCoursOnglet(4, 1, 1), (EntreeSection{"TarIntro.RTF", "TIR04 INTRO"}));
    EXPECT_EQ(CleCoursOnglet(12, 1, 1), (EntreeSection{"TarIntro.RTF", "TIR12 INTRO"}));
    EXPECT_EQ(CleCoursOnglet(4, 4, 4), (EntreeSection{"Tar04Ex.Rtf", "CORRIGE 04"}));
    EXPECT_EQ(CleCoursOnglet(12, 3, 2), (EntreeSection{"Tar12Ex.Rtf", "EXERCICE 02"}));
    EXPECT_EQ(PositionsOnglet(4, 3), 6);
    EXPECT_EQ(PositionsOnglet(12, 4), 3);
    EXPECT_EQ(PositionsOnglet(12, 2), 22);
    EXPECT_EQ(CleLecon(13, ModeTexte::Ecran), "LECON 13");
    EXPECT_EQ(CleLecon(13, ModeTexte::Introduction), "00XXX00");
}
