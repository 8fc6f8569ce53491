// The typography of the running text, as a French reader expects it. Keys and
// "#!" data lines are not running text: the program and the checks compare
// them byte for byte, so nothing here looks at them.
#include "textes.h"

#include "catalogue.h"

#include <gtest/gtest.h>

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

}  // namespace

TEST(ContenuTextes, RunningTextFollowsFrenchTypography)
{
    RemplitCatalogueLames();
    const QString noms = NomsSansArticle().join(u'|');
    const Regle regles[] = {
        {"typographic apostrophe \u2019 between two letters", QRegularExpression(QStringLiteral("\\p{L}'\\p{L}")),
         false},
        {"\u00c9toile with its accent", QRegularExpression(QStringLiteral("\\bEtoile\\b")), false},
        {"ordinal written 1re, 2e, 3e, 4e", QRegularExpression(QStringLiteral("\\b\\d+(\u00e8re|\u00e8me|eme|ere)\\b")),
         false},
        {"lower-case article before a card's name",
         QRegularExpression(QStringLiteral("\\b(Le |La |L\u2019)(%1)\\b").arg(noms)), true},
        // The two spreads by the names the menus and windows give them.
        {"one spelling: Tirage en Croix",
         QRegularExpression(QStringLiteral("\\b[Tt]irage en croix|\\btirage en Croix")), false},
        {"one spelling: Tarot Astrologique",
         QRegularExpression(QStringLiteral("\\b[Tt]arot astrologique|\\btarot Astrologique")), false},
        {"one spelling: synth\u00e8se", QRegularExpression(QStringLiteral("\\bSynth\u00e8se")), true},
    };
    for (const auto &r : regles)
        ASSERT_TRUE(r.motif.isValid()) << r.quoi << ": " << r.motif.errorString().toStdString();

    for (const auto &f : FichiersTextes()) {
        std::vector<std::string> ecarts;
        for (const auto &s : Sources(f.dossier).sections)
            for (const auto &b : s.blocs) {
                const QString texte = QString::fromUtf8(TexteBloc(b));
                for (const auto &r : regles)
                    for (auto it = r.motif.globalMatch(texte); it.hasNext();) {
                        const auto m = it.next();
                        if (r.enMilieuDePhraseSeulement &&
                            (DebutDePhrase(texte, m.capturedStart()) || TitreDeLame(texte, m.capturedStart())))
                            continue;
                        const qsizetype debut = std::max<qsizetype>(0, m.capturedStart() - 30);
                        ecarts.push_back(Lieu(f.dossier, s) + " " + r.quoi + ": \u00ab\u2026" +
                                         texte.mid(debut, m.capturedEnd() - debut + 10).toStdString() + "\u2026\u00bb");
                    }
            }
        EXPECT_TRUE(ecarts.empty()) << f.nom << ": " << ecarts.size() << " typographic fault(s):\n"
                                    << Joint(ecarts, "\n");
    }
}
