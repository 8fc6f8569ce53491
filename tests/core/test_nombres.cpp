/*
 * Tests of number reading and of the command line. They cover the number at the head of a text,
 * rounding to 16 bits with halves to even and saturation, and the text form with a space in the
 * sign place. They also cover trace-mode detection, the leading number of the command line, and
 * which first argument asks for help or the version.
 */
#include "lignecommande.h"
#include "nombres.h"

#include <gtest/gtest.h>

TEST(Nombres, NumberAtTheHead)
{
    struct Cas {
        const char *texte;
        double valeur;
    };
    // Leading blanks are skipped, and a sign counts only when the digits follow at once. An
    // exponent needs digits. Reading stops at the first character that cannot continue a number,
    // and no number at all gives 0.
    const Cas cas[] = {{"", 0},       {"abc", 0}, {"  42 STOP", 42}, {"14.5", 14.5}, {"-3x", -3},
                       {"1e3", 1000}, {"1e", 1},  {".5", 0.5},       {"+7", 7},      {"- 7", 0},
                       {"\t15", 15},  {"1 2", 1}, {"/tmp/x", 0}};
    for (const auto &c : cas)
        EXPECT_DOUBLE_EQ(NombreEnTete(QString::fromUtf8(c.texte)), c.valeur) << c.texte;
}

TEST(Nombres, SixteenBitsHalvesToEven)
{
    struct Cas {
        double x;
        qint16 attendu;
    };
    // Halves go to the even neighbour (2.5 → 2, 3.5 → 4), and values out of range saturate at the
    // qint16 limits.
    const Cas cas[] = {{2.5, 2},   {3.5, 4},     {14.5, 14},     {15.5, 16},
                       {-2.5, -2}, {1e9, 32767}, {-1e9, -32768}, {32767.4, 32767}};
    for (const auto &c : cas)
        EXPECT_EQ(VersEntier16(c.x), c.attendu) << c.x;
    // A non-negative number gets a leading space where a minus would go.
    EXPECT_EQ(TexteNombre(5), QStringLiteral(" 5"));
    EXPECT_EQ(TexteNombre(-1), QStringLiteral("-1"));
    EXPECT_EQ(TexteNombre(0), QStringLiteral(" 0"));
}

TEST(LigneCommande, TraceModeAndLeadingNumber)
{
    struct Cas {
        const char *ligne;
        bool trace;
        qint16 nombre;
    };
    // "stop" in any case, anywhere in the line, turns trace on. The number rounds halves to even
    // (13.5 and 14.5 both give 14) and saturates. These cases show that "1" and "1.4" give 0 while
    // "14" and "100" pass through.
    const Cas cas[] = {
        {"", false, 0},           {"stop", true, 0},   {"xSToPy", true, 0},        {"14", false, 14},
        {"15 STOP", true, 15},    {"1", false, 0},     {"1.4", false, 0},          {"14.5", false, 14},
        {"13.5", false, 14},      {"100", false, 100}, {"99999999", false, 32767}, {"-99999999", false, -32768},
        {"/opt/tarot", false, 0},
    };
    for (const auto &c : cas) {
        EXPECT_EQ(DemandeModeTrace(QString::fromUtf8(c.ligne)), c.trace) << c.ligne;
        EXPECT_EQ(NombreDeLaLigneCommande(QString::fromUtf8(c.ligne)), c.nombre) << c.ligne;
    }
}

TEST(LigneCommande, HelpAndVersionAskedByTheFirstArgumentOnly)
{
    // Only the first argument is looked at, and it must match a flag exactly. The flag may be
    // followed by other arguments.
    const struct {
        QStringList arguments;
        DemandeTerminal demande;
    } cas[] = {
        {{}, DemandeTerminal::Aucune},
        {{QStringLiteral("--help")}, DemandeTerminal::Aide},
        {{QStringLiteral("-h"), QStringLiteral("14")}, DemandeTerminal::Aide},
        {{QStringLiteral("--version")}, DemandeTerminal::Version},
        {{QStringLiteral("-V")}, DemandeTerminal::Version},
        // A start-up line that merely contains the words starts the program.
        {{QStringLiteral("14"), QStringLiteral("--help")}, DemandeTerminal::Aucune},
        {{QStringLiteral("/home/a/--version")}, DemandeTerminal::Aucune},
        {{QStringLiteral("--help=oui")}, DemandeTerminal::Aucune},
    };
    for (const auto &c : cas)
        EXPECT_EQ(DemandeDuTerminal(c.arguments), c.demande) << c.arguments.join(u' ').toStdString();
}
