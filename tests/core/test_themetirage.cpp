#include "themetirage.h"

#include <gtest/gtest.h>

TEST(ThemeTirage, StoredCodesAtTheEdges)
{
    struct Cas {
        ThemeTirage theme;
        const char16_t *code;
    };
    const Cas cas[] = {{ThemeTirage::Sentiments, u"SEN"},
                       {ThemeTirage::Travail, u"TRA"},
                       {ThemeTirage::Finances, u"FIN"},
                       {ThemeTirage::Tous, u""}};
    for (const Cas &c : cas) {
        const QString code = QString::fromUtf16(c.code);
        EXPECT_EQ(CodeTheme(c.theme), code);
        EXPECT_TRUE(ThemeDuCode(code) == c.theme) << code.toStdString();
    }
    // No theme asked for yet is stored as the three are, and only the three
    // alone are one theme.
    EXPECT_EQ(CodeTheme(ThemeTirage::Aucun), QString());
    EXPECT_TRUE(ThemeDuCode(u"XYZ") == ThemeTirage::Tous);
    EXPECT_FALSE(EstUnSeulTheme(ThemeTirage::Aucun));
    EXPECT_FALSE(EstUnSeulTheme(ThemeTirage::Tous));
    EXPECT_TRUE(EstUnSeulTheme(ThemeTirage::Finances));
}
