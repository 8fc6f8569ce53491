/*
 * Converts spread themes to and from their three-letter stored codes. The conversion does not
 * round-trip: Aucun and Tous both give "". In the other direction, "" or any unknown code reads
 * back as Tous, never as Aucun.
 */
#include "themetirage.h"

QString CodeTheme(ThemeTirage theme)
{
    switch (theme) {
    case ThemeTirage::Sentiments: return QStringLiteral("SEN");
    case ThemeTirage::Travail: return QStringLiteral("TRA");
    case ThemeTirage::Finances: return QStringLiteral("FIN");
    case ThemeTirage::Aucun:
    case ThemeTirage::Tous: break;
    }
    return {};
}

ThemeTirage ThemeDuCode(QStringView code)
{
    if (code == u"SEN")
        return ThemeTirage::Sentiments;
    if (code == u"TRA")
        return ThemeTirage::Travail;
    if (code == u"FIN")
        return ThemeTirage::Finances;
    return ThemeTirage::Tous;
}

bool EstUnSeulTheme(ThemeTirage theme)
{
    return theme == ThemeTirage::Sentiments || theme == ThemeTirage::Travail || theme == ThemeTirage::Finances;
}
