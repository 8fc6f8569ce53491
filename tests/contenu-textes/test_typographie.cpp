// The typography of the running text, as a French reader expects it. Keys and
// "#!" data lines are not running text: the program and the checks compare
// them byte for byte, so nothing here looks at them.
#include "textes.h"

#include "catalogue.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QString>

namespace {

// The first word after each card's article, as running text writes it:
// "Bateleur", "Roue", "Étoile" (the catalogue keeps the window's "L'Etoile").
QStringList NomsSansArticle()
{
    QStringList r;
    for (int n = 1; n <= 22; ++n) {
        QString nom = CatalogueLames()[static_cast<std::size_t>(n)].Nom.trimmed();
        nom.replace(QStringLiteral("Etoile"), QStringLiteral("Étoile"));
        const qsizetype apres = nom.indexOf(u'\'') >= 0 ? nom.indexOf(u'\'') + 1 : nom.indexOf(u' ') + 1;
        r << QRegularExpression::escape(nom.mid(apres).section(u' ', 0, 0));
    }
    return r;
}

// A capital is right at the start of a block or of a sentence, and at the
// start of a quotation.
bool DebutDePhrase(const QString &texte, qsizetype position)
{
    qsizetype i = position;
    while (i > 0 && (texte[i - 1].isSpace() || texte[i - 1] == u'*'))
        --i;
    if (i == 0)
        return true;
    const QChar c = texte[i - 1];
    return c == u'.' || c == u'!' || c == u'?' || c == u'\u2026' || c == u'\u00ab';
}

// "I – Le Bateleur", "XVII – L’Étoile": the card's title as the windows write it.
bool TitreDeLame(const QString &texte, qsizetype position)
{
    static const QRegularExpression titre(QStringLiteral("(^|[\\s(])[IVX]+ \u2013 $"));
    return titre.match(texte.left(position)).hasMatch();
}

struct Regle {
    const char *quoi;
    QRegularExpression motif;
    bool enMilieuDePhraseSeulement;  // right at a sentence's start, wrong elsewhere
};

// The faults of one block of running text, each with a little context.
// `sansGuillemets` is the same text with what stands between « and » blanked
// out: a quotation of the program's own words keeps their spelling, so the
// rules of spelling look there only when the block has no quotations of that
// kind.
std::vector<std::string> Ecarts(const QString &texte, const QString &sansGuillemets, bool espacesEcrites)
{
    static const QString noms = [] {
        RemplitCatalogueLames();
        return NomsSansArticle().join(u'|');
    }();
    static const std::vector<Regle> regles = [] {
        std::vector<Regle> r = {
            {"typographic apostrophe \u2019 between two letters", QRegularExpression(QStringLiteral("\\p{L}'\\p{L}")),
             false},
            {"\u00c9toile with its accent", QRegularExpression(QStringLiteral("\\bEtoile\\b")), false},
            {"ordinal written 1re, 2e, 3e, 4e",
             QRegularExpression(QStringLiteral("\\b\\d+(\u00e8re|\u00e8me|eme|ere)\\b")), false},
            {"lower-case article before a card's name",
             QRegularExpression(QStringLiteral("\\b(Le |La |L\u2019)(%1)\\b").arg(noms)), true},
            // The two spreads by the names the menus and windows give them.
            {"one spelling: Tirage en Croix",
             QRegularExpression(QStringLiteral("\\b[Tt]irage en croix|\\btirage en Croix")), false},
            {"one spelling: Tarot Astrologique",
             QRegularExpression(QStringLiteral("\\b[Tt]arot astrologique|\\btarot Astrologique")), false},
            {"one spelling: synth\u00e8se", QRegularExpression(QStringLiteral("\\bSynth\u00e8se")), true},
        };
        for (const auto &regle : r)
            EXPECT_TRUE(regle.motif.isValid()) << regle.quoi << ": " << regle.motif.errorString().toStdString();
        return r;
    }();
    // Guillemets hold their words with a space on each side: the texts'
    // generator makes the sources' plain spaces non-breaking, the manual
    // writes them non-breaking itself.
    static const QRegularExpression sansEspace(
        QStringLiteral("\u00ab(?=[^\\s\u00a0\u202f])|(?<=[^\\s\u00a0\u202f])\u00bb"));
    static const QRegularExpression espaceSecable(QStringLiteral("\u00ab | \u00bb"));

    std::vector<std::string> ecarts;
    const auto signale = [&](const char *quoi, const QRegularExpressionMatch &m) {
        const qsizetype debut = std::max<qsizetype>(0, m.capturedStart() - 30);
        ecarts.push_back(std::string(quoi) + ": \u00ab\u2026" +
                         texte.mid(debut, m.capturedEnd() - debut + 10).toStdString() + "\u2026\u00bb");
    };
    for (const auto &r : regles)
        for (auto it = r.motif.globalMatch(sansGuillemets); it.hasNext();) {
            const auto m = it.next();
            if (r.enMilieuDePhraseSeulement &&
                (DebutDePhrase(sansGuillemets, m.capturedStart()) || TitreDeLame(sansGuillemets, m.capturedStart())))
                continue;
            signale(r.quoi, m);
        }
    for (auto it = sansEspace.globalMatch(texte); it.hasNext();)
        signale("a space inside \u00ab \u00bb", it.next());
    if (espacesEcrites)
        for (auto it = espaceSecable.globalMatch(texte); it.hasNext();)
            signale("a non-breaking space inside \u00ab \u00bb", it.next());
    return ecarts;
}

// The manual's blocks as a reader sees them. File names, commands and keys
// are not running text; the program's own words are quoted between
// guillemets as it shows them.
struct BlocManuel {
    QString texte, sansGuillemets;
};

std::vector<BlocManuel> BlocsManuel(const QString &html)
{
    static const QRegularExpression bloc(QStringLiteral("<(p|li|h1|h2|td|th)\\b([^>]*)>(.*?)</\\1>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression code(QStringLiteral("<span class=\"(fichier|clavier)\">.*?</span>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression balise(QStringLiteral("<[^>]*>"));
    static const QRegularExpression entite(QStringLiteral("&#(\\d+);"));
    static const QRegularExpression citation(QStringLiteral("\u00ab[^\u00bb]*\u00bb"));
    std::vector<BlocManuel> blocs;
    for (auto it = bloc.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // The cover and the command lines are not running text.
        if (m.captured(2).contains(QStringLiteral("commande")) || m.captured(2).contains(QStringLiteral("titre-")))
            continue;
        QString texte = m.captured(3);
        texte.replace(code, QStringLiteral("(code)")).remove(balise);
        for (QRegularExpressionMatch e = entite.match(texte); e.hasMatch(); e = entite.match(texte))
            texte.replace(e.capturedStart(), e.capturedLength(), QChar(e.captured(1).toInt()));
        texte.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        QString sans = texte;
        for (auto c = citation.globalMatch(texte); c.hasNext();) {
            const auto q = c.next();
            sans.replace(q.capturedStart(), q.capturedLength(), QString(q.capturedLength(), u'\u00ab'));
        }
        // Line ends and indents of the source are spaces; non-breaking
        // spaces stay what they are.
        static const QRegularExpression blancs(QStringLiteral("[ \\t\\r\\n]+"));
        blocs.push_back({texte.replace(blancs, QStringLiteral(" ")).trimmed(),
                         sans.replace(blancs, QStringLiteral(" ")).trimmed()});
    }
    return blocs;
}

}  // namespace

TEST(ContenuTextes, RunningTextFollowsFrenchTypography)
{
    for (const auto &f : FichiersTextes()) {
        std::vector<std::string> ecarts;
        for (const auto &s : Sources(f.dossier).sections)
            for (const auto &b : s.blocs) {
                const QString texte = QString::fromUtf8(TexteBloc(b));
                for (const auto &e : Ecarts(texte, texte, false))
                    ecarts.push_back(Lieu(f.dossier, s) + " " + e);
            }
        EXPECT_TRUE(ecarts.empty()) << f.nom << ": " << ecarts.size() << " typographic fault(s):\n"
                                    << Joint(ecarts, "\n");
    }
}

// The user manual is read beside the texts and holds to the same rules.
TEST(ContenuTextes, TheManualFollowsTheTypographyOfTheTexts)
{
    QFile fichier(QString::fromStdString(DossierDonneesTextes()) + QStringLiteral("/../manuel/manuel.html"));
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly)) << fichier.fileName().toStdString();
    const auto blocs = BlocsManuel(QString::fromUtf8(fichier.readAll()));
    ASSERT_GT(blocs.size(), 100u);
    std::vector<std::string> ecarts;
    for (const auto &b : blocs)
        for (const auto &e : Ecarts(b.texte, b.sansGuillemets, true))
            ecarts.push_back(e);
    EXPECT_TRUE(ecarts.empty()) << "manuel.html: " << ecarts.size() << " typographic fault(s):\n"
                                << Joint(ecarts, "\n");
}
