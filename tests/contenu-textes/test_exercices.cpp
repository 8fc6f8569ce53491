// The worked exercises against their data lines: the drawn cards, the
// synthesis the correction computes, the cards each correction names.
#include "textes.h"

#include "catalogue.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace {

// Card numbers index the catalogue directly, so they must already be checked to 1..22 by Cartes;
// the name is trimmed so padding in the catalogue never reaches the search.
QString NomLame(int carte)
{
    return CatalogueLames()[static_cast<std::size_t>(carte)].Nom.trimmed();
}

// Running text writes the catalogue's name with its typography: "l’Étoile"
// for "L'Etoile". A text names a card when it holds that form, whatever the
// case of the article and whichever apostrophe a writer typed.
QString NomEnTexte(int carte)
{
    // Worked trace: "L'Etoile" becomes "L'Étoile", then "L’Étoile". Only the straight apostrophe
    // is swapped, so a catalogue name already holding ’ passes unchanged.
    return NomLame(carte).replace(QStringLiteral("Etoile"), QStringLiteral("Étoile")).replace(u'\'', u'\u2019');
}

// Both sides carry ’ before a plain substring search with no word boundaries, so "l'étoile" and
// "L’ÉTOILE" both match "L’Étoile".
bool Nomme(const QString &texte, int carte)
{
    return QString(texte).replace(u'\'', u'\u2019').contains(NomEnTexte(carte), Qt::CaseInsensitive);
}

// The data line is what the checks trust: the exercise must show those cards.
void NommeLesCartes(const std::string &dossier, const SectionSource &exercice, const std::vector<int> &cartes,
                    std::vector<std::string> &erreurs)
{
    // Each missing card adds its own error and the loop goes on, so one report lists every card
    // the exercise leaves out.
    const QString texte = QString::fromUtf8(exercice.TexteBrut());
    for (int c : cartes)
        if (!Nomme(texte, c))
            erreurs.push_back(Lieu(dossier, exercice) + " never names the drawn card \"" + NomEnTexte(c).toStdString() +
                              "\"");
}

// The synthesis of a cross: the sum of the four cards; above 22, the sum of
// its two digits, once.
int Synthese(int somme)
{
    // Worked trace: 5+12+18+20 = 55 gives 5+5 = 10, while 22 stays 22. Four different cards sum to
    // between 10 and 82, and any sum from 23 to 82 reduces to at most 16, so a single reduction
    // always lands on a card.
    return somme > 22 ? somme / 10 + somme % 10 : somme;
}

// Returns the first section with that key, as a pointer into `sources` that stays valid only while
// `sources` lives; null when no key matches.
const SectionSource *Section(const SourcesTextes &sources, const std::string &cle)
{
    for (const auto &s : sources.sections)
        if (s.cle == cle)
            return &s;
    return nullptr;
}

// The words of the data line that starts with `nom`; nothing when there is
// none, or more than one.
std::optional<std::vector<std::string>> Donnee(const SectionSource &s, const std::string &nom, std::string &erreur)
{
    // `erreur` is written only on failure, so a caller may reuse one string across calls.
    std::optional<std::vector<std::string>> r;
    for (const auto &ligne : s.donnees) {
        std::istringstream in(ligne);
        std::vector<std::string> mots;
        for (std::string m; in >> m;)
            mots.push_back(m);
        // Lines are split on whitespace and compared by their first word, so "croix SEN 03 07 12
        // 20" answers `nom` "croix" with {"SEN", "03", "07", "12", "20"}.
        if (mots.empty() || mots.front() != nom)
            continue;
        if (r) {
            erreur = "two \"#! " + nom + "\" lines";
            return std::nullopt;
        }
        // The name word is dropped; the result may be empty when the line holds the name alone.
        r.emplace(mots.begin() + 1, mots.end());
    }
    if (!r)
        erreur = "no \"#! " + nom + "\" line";
    return r;
}

// Card numbers 1..22, all different; false with the reason otherwise.
bool Cartes(const std::vector<std::string> &mots, std::size_t combien, std::vector<int> &cartes, std::string &erreur)
{
    cartes.clear();
    // The count is checked before any word, so a wrong count reports only the count.
    if (mots.size() != combien) {
        erreur = std::to_string(mots.size()) + " card(s) instead of " + std::to_string(combien);
        return false;
    }
    for (const auto &m : mots) {
        // One or two digits only: "7" and "07" pass, "007" or "+7" fall through to 0 and are
        // rejected, and stoi never sees a non-digit, so it cannot throw.
        const bool chiffres =
            !m.empty() && m.size() <= 2 && std::all_of(m.begin(), m.end(), [](char c) { return c >= '0' && c <= '9'; });
        const int n = chiffres ? std::stoi(m) : 0;
        if (n < 1 || n > 22) {
            erreur = "\"" + m + "\" is not a card number 01..22";
            return false;
        }
        // Duplicates are compared as numbers, so "7" and "07" count as the same card drawn twice.
        if (std::find(cartes.begin(), cartes.end(), n) != cartes.end()) {
            erreur = "card " + m + " drawn twice";
            return false;
        }
        cartes.push_back(n);
    }
    return true;
}

class Exercices : public ::testing::Test {
protected:
    // Fills the catalogue once, before any test of the suite, which NomLame relies on.
    static void SetUpTestSuite() { RemplitCatalogueLames(); }
};

}  // namespace

TEST_F(Exercices, CrossCardsAndSynthesisAgreeWithTheTextsAndCoverEveryCase)
{
    const SourcesTextes &sources = Sources("Tar04Ex");
    std::vector<std::string> erreurs;
    bool sommeBasse = false, sommeHaute = false, syntheseTiree = false, avecLeMat = false;
    std::set<std::string> themes;
    for (int n = 1; n <= 6; ++n) {
        // Builds "01" to "06"; the single leading zero fits only while n stays below 10.
        const std::string nn = "0" + std::to_string(n);
        const SectionSource *exercice = Section(sources, "EXERCICE " + nn);
        const SectionSource *corrige = Section(sources, "CORRIGE " + nn);
        if (!exercice || !corrige) {
            erreurs.push_back("Tar04Ex: EXERCICE " + nn + " or CORRIGE " + nn + " missing");
            continue;
        }
        std::string erreur;
        const auto croix = Donnee(*exercice, "croix", erreur);
        bool lue = croix.has_value();
        // The emptiness check comes first so that front() is never read from an empty line.
        if (lue && (croix->empty() || !std::set<std::string>{"SEN", "TRA", "FIN"}.contains(croix->front()))) {
            erreur = "the theme must be SEN, TRA or FIN";
            lue = false;
        }
        std::vector<int> cartes;
        // The || stops before the dereference when the line was unreadable; otherwise the theme
        // word is cut off and exactly four different cards must remain.
        if (!lue || !Cartes({croix->begin() + 1, croix->end()}, 4, cartes, erreur)) {
            erreurs.push_back(Lieu("Tar04Ex", *exercice) + " #! croix: " + erreur);
            continue;
        }
        // Themes are collected only from exercises whose whole line was valid, so a broken line
        // cannot fill the coverage.
        themes.insert(croix->front());
        NommeLesCartes("Tar04Ex", *exercice, cartes, erreurs);
        int somme = 0;
        for (int c : cartes)
            somme += c;
        const int attendue = Synthese(somme);
        // Coverage flags accumulate over all six pairs. Worked trace: cards 1, 2, 3, 4 sum to 10,
        // which sets sommeBasse only, because 10 is not among the drawn cards.
        sommeBasse |= somme <= 22;
        sommeHaute |= somme > 22;
        syntheseTiree |= std::find(cartes.begin(), cartes.end(), attendue) != cartes.end();
        avecLeMat |= std::find(cartes.begin(), cartes.end(), 22) != cartes.end();

        // `erreur` is reused; Donnee and Cartes overwrite it on failure, so an earlier message
        // never leaks into this report.
        const auto synthese = Donnee(*corrige, "synthese", erreur);
        std::vector<int> lame;
        if (!synthese || !Cartes(*synthese, 1, lame, erreur))
            erreurs.push_back(Lieu("Tar04Ex", *corrige) + " #! synthese: " + erreur);
        else if (lame.front() != attendue)
            erreurs.push_back(Lieu("Tar04Ex", *corrige) + " #! synthese " + synthese->front() + ": the sum " +
                              std::to_string(somme) + " gives card " + std::to_string(attendue));
        // Checked whatever the data line holds: the correction's text must name the card computed
        // from the drawn cards.
        if (!Nomme(QString::fromUtf8(corrige->TexteBrut()), attendue))
            erreurs.push_back(Lieu("Tar04Ex", *corrige) + " never names the synthesis card \"" +
                              NomEnTexte(attendue).toStdString() + "\"");
    }
    // Each case must be met by at least one exercise. Since only SEN, TRA and FIN reach `themes`,
    // a size of 3 means all three appeared.
    const struct {
        bool couvert;
        const char *cas;
    } couverture[] = {
        {sommeBasse, "a sum of 22 or less"},
        {sommeHaute, "a sum above 22"},
        {syntheseTiree, "a synthesis equal to a drawn card"},
        {avecLeMat, "Le Mat (22) among the cards"},
        {themes.size() == 3, "each theme SEN, TRA and FIN"},
    };
    for (const auto &c : couverture)
        if (!c.couvert)
            erreurs.push_back(std::string("Tar04Ex: no exercise has ") + c.cas);
    // Every fault is collected first, so one failure reports them all.
    EXPECT_TRUE(erreurs.empty()) << Joint(erreurs, "\n");
}

TEST_F(Exercices, WheelCardsAreDistinctAndEachNamedInItsHouse)
{
    const SourcesTextes &sources = Sources("Tar12Ex");
    std::vector<std::string> erreurs;
    for (int n = 1; n <= 3; ++n) {
        const std::string nn = "0" + std::to_string(n);
        const SectionSource *exercice = Section(sources, "EXERCICE " + nn);
        const SectionSource *corrige = Section(sources, "CORRIGE " + nn);
        if (!exercice || !corrige) {
            erreurs.push_back("Tar12Ex: EXERCICE " + nn + " or CORRIGE " + nn + " missing");
            continue;
        }
        std::string erreur;
        const auto roue = Donnee(*exercice, "roue", erreur);
        std::vector<int> cartes;
        // A wheel is twelve different cards; the one at position i belongs to house i.
        if (!roue || !Cartes(*roue, 12, cartes, erreur)) {
            erreurs.push_back(Lieu("Tar12Ex", *exercice) + " #! roue: " + erreur);
            continue;
        }
        NommeLesCartes("Tar12Ex", *exercice, cartes, erreurs);
        for (int maison = 1; maison <= 12; ++maison) {
            // "Maison I" must not be taken for the start of "Maison II".
            const QString tete = QStringLiteral("Maison ") + ChiffreRomainMaison(maison);
            const int carte = cartes[static_cast<std::size_t>(maison - 1)];
            bool vue = false, nommee = false;
            // Several blocks may open on the same house; one of them naming the card is enough.
            for (const auto &b : corrige->blocs) {
                const QString texte = QString::fromUtf8(TexteBloc(b));
                if (!texte.startsWith(tete) || (texte.size() > tete.size() && texte[tete.size()].isLetter()))
                    continue;
                vue = true;
                nommee |= Nomme(texte, carte);
            }
            // The message tells a house with no paragraph apart from a paragraph that leaves out
            // its card.
            if (!vue || !nommee)
                erreurs.push_back(Lieu("Tar12Ex", *corrige) + " " +
                                  (vue ? "the paragraph of \"" + tete.toStdString() + "\" does not name its card \"" +
                                             NomEnTexte(carte).toStdString() + "\""
                                       : "no paragraph or bullet starts with \"" + tete.toStdString() + "\""));
        }
    }
    EXPECT_TRUE(erreurs.empty()) << Joint(erreurs, "\n");
}

// Every paragraph or bullet that opens on a position ("1re carte", "Maison
// VII") names it in one form, "position (label) : …", with the same label in
// every exercise and correction of the course.
TEST_F(Exercices, EachPositionHasOneLabelAcrossExercisesAndCorrections)
{
    // `debut` also accepts "ère" and "ème" so that misspelt positions are caught and reported. For
    // example, "1ère carte (Passé) : " matches `debut` but not `forme`.
    const struct {
        const char *dossier;
        QRegularExpression debut;  // a block that opens on a position
        QRegularExpression forme;  // that position in its one form
    } cours[] = {
        {"Tar04Ex", QRegularExpression(QStringLiteral("^[1-4](re|e|\u00e8re|\u00e8me) carte\\b")),
         QRegularExpression(QStringLiteral("^([1-4](?:re|e)) carte \\(([^)]+)\\) : "))},
        {"Tar12Ex", QRegularExpression(QStringLiteral("^Maison [IVX]+\\b")),
         QRegularExpression(QStringLiteral("^Maison ([IVX]+) \\(([^)]+)\\) : "))},
    };
    std::vector<std::string> erreurs;
    for (const auto &c : cours) {
        // emplace keeps the first place where each label was seen; later uses of the same label
        // are ignored.
        std::map<QString, std::map<QString, std::string>> libelles;  // position -> label -> first place
        for (const auto &s : Sources(c.dossier).sections)
            for (const auto &b : s.blocs) {
                const QString texte = QString::fromUtf8(TexteBloc(b));
                if (!c.debut.match(texte).hasMatch())
                    continue;
                const auto m = c.forme.match(texte);
                if (!m.hasMatch()) {
                    // Only the first 60 characters are quoted, to keep the report readable.
                    erreurs.push_back(Lieu(c.dossier, s) + " not in the form \"position (label) : \": \"" +
                                      texte.left(60).toStdString() + "\"");
                    continue;
                }
                libelles[m.captured(1)].emplace(m.captured(2), Lieu(c.dossier, s));
            }
        for (const auto &[position, vus] : libelles)
            if (vus.size() > 1) {
                std::vector<std::string> lequel;
                for (const auto &[libelle, ou] : vus)
                    lequel.push_back("\"" + libelle.toStdString() + "\" (" + ou + ")");
                erreurs.push_back(std::string(c.dossier) + ": " + position.toStdString() + " has " +
                                  std::to_string(vus.size()) + " labels: " + Joint(lequel, ", "));
            }
    }
    EXPECT_TRUE(erreurs.empty()) << Joint(erreurs, "\n");
}
