/*
 * Builds questions for every item with ConstruitQuestion, either from the program's texts
 * (TextesDuProgramme on the fixture's programme folder) or from small TextesEntrainement fakes.
 * Each question is checked against rules that hold for every kind and against its right answer,
 * worked out again from the texts. VerifieQuestion holds the shared rules, VerifieLaBonne derives
 * the right answer again for each kind, and CartesNommees turns a cross clue back into cards.
 * Later tests cover the wording, the why lines, the list of neighbour readings, a missing text
 * file, frequent cards, and a full Seance whose progress feeds the next day's QuestionsDeSeance.
 */
#include "boiterichtexte.h"
#include "casestirage.h"
#include "constructeur.h"
#include "dossierentrainement.h"
#include "lecteurrtf.h"
#include "questions.h"
#include "seance.h"
#include "semblables.h"

#include <QRegularExpression>
#include <QStringList>

#include <set>
#include <tuple>

namespace {

const QDate kJour(2026, 12, 13);

class Questions : public DossierEntrainement {};

// The rules every question keeps, whatever its kind.
void VerifieQuestion(const Question &q)
{
    // The number of choices depends only on the kind, so each kind is held to NombreDeChoix.
    ASSERT_EQ(static_cast<int>(q.choix.size()), NombreDeChoix(q.element.sorte));
    ASSERT_GE(q.bonne, 0);
    ASSERT_LT(q.bonne, static_cast<int>(q.choix.size()));
    const Choix &juste = q.choix[static_cast<std::size_t>(q.bonne)];
    // Card 0 means the choice names no card; only a choice that names one must be the asked card.
    if (juste.carte != 0) {
        EXPECT_EQ(juste.carte, q.Carte());
    }
    // Two answers count as the same when both card and valeur match; texts are checked apart,
    // since two different answers could still print alike.
    std::set<std::pair<qint16, int>> reponses;
    std::set<QString> textes;
    for (const Choix &c : q.choix) {
        EXPECT_FALSE(c.texte.isEmpty());
        reponses.insert({c.carte, c.valeur});
        textes.insert(c.texte);
    }
    EXPECT_EQ(reponses.size(), q.choix.size()) << "an answer offered twice";
    EXPECT_EQ(textes.size(), q.choix.size()) << "two answers read the same";
    EXPECT_FALSE(q.enonce.isEmpty());
    EXPECT_FALSE(q.pourquoi.isEmpty());
    EXPECT_FALSE(q.reponseDite.isEmpty());
    // The window's own strings follow French print.
    for (const QString &t : {q.enonce, q.reponseDite, LigneResultat(q, true), LigneResultat(q, false)}) {
        EXPECT_FALSE(t.contains(u'\'')) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral(" ?")) || t.contains(QStringLiteral(" :"))) << t.toStdString();
    }
}

// The cards a clue names, in its order ("Le Pape, l’Hermite, la Lune et le Mat").
std::vector<qint16> CartesNommees(const QString &indice)
{
    std::vector<qint16> r;
    QString reste = indice;
    reste.replace(QStringLiteral(" et "), QStringLiteral(", "));
    // Each name is compared with all 22 card names regardless of case, so "l’Hermite" in a clue
    // matches a capitalised card name; a name matching none is dropped and shows up as a wrong
    // count in the caller.
    for (const QString &nom : reste.split(QStringLiteral(", ")))
        for (qint16 n = 1; n <= 22; ++n)
            if (nom.compare(NomCarte(n), Qt::CaseInsensitive) == 0)
                r.push_back(n);
    return r;
}

// The right answer of each kind, found from the texts by another way than
// the one that built the question.
void VerifieLaBonne(const Question &q, TextesEntrainement &textes)
{
    const qint16 carte = q.Carte();
    const Choix &juste = q.choix[static_cast<std::size_t>(q.bonne)];
    switch (q.element.sorte) {
    // A Numero question goes either way: from card to number (card 22 has none) or from number to
    // the card's name.
    case Sorte::Numero:
        if (q.enonce.startsWith(QStringLiteral("Quel est le numéro")))
            EXPECT_EQ(juste.texte, carte == 22 ? QStringLiteral("Aucun numéro") : ChiffreCarte(carte));
        else
            EXPECT_EQ(juste.texte, NomCarte(carte));
        break;
    case Sorte::Synthese: {
        // The clue must name four distinct cards, and CarteSynthese of those four in clue order
        // must be the right choice's card.
        const std::vector<qint16> croix = CartesNommees(q.indice);
        ASSERT_EQ(croix.size(), 4u) << q.indice.toStdString();
        EXPECT_EQ(std::set<qint16>(croix.begin(), croix.end()).size(), 4u);
        EXPECT_EQ(CarteSynthese(croix[0], croix[1], croix[2], croix[3]), juste.carte);
        break;
    }
    // For a house, the valeur is the house number, equal to the item's card; the house text must
    // contain the clue if there is one, else the right answer's text.
    case Sorte::Maison:
        EXPECT_EQ(juste.valeur, carte);
        EXPECT_TRUE(textes.Maison(carte).contains(q.indice.isEmpty() ? juste.texte : q.indice));
        break;
    case Sorte::Position:
        // The right choice is the asked position; the clue quotes the card's reading there and no
        // reading at any other offered position, so only one position fits.
        EXPECT_EQ(juste.valeur, q.position);
        EXPECT_TRUE(q.indice.contains(textes.Lecture(carte, q.position, q.theme)));
        for (const Choix &c : q.choix)
            if (c.valeur != q.position) {
                EXPECT_FALSE(q.indice.contains(textes.Lecture(carte, c.valeur, q.theme)));
            }
        break;
    case Sorte::Face: {
        // Every answer is the side asked of its own card, so the tone of a
        // sentence never gives the answer away: only the card does.
        const bool ombre = q.enonce.contains(QStringLiteral("l’ombre"));
        EXPECT_EQ(juste.carte, carte);
        for (const Choix &c : q.choix) {
            const TexteLecon lecon = textes.Lecon(c.carte);
            EXPECT_TRUE((ombre ? lecon.ombre : lecon.lumiere).endsWith(c.texte)) << c.texte.toStdString();
            EXPECT_FALSE((ombre ? lecon.lumiere : lecon.ombre).contains(c.texte));
        }
        break;
    }
    // Every wrong card must read differently at this position and theme and must not be a listed
    // neighbour; LameDeLecture shows the reading in the clue, Lecture offers it as the right text.
    case Sorte::LameDeLecture:
    case Sorte::Lecture: {
        const QString lecture = textes.Lecture(carte, q.position, q.theme);
        for (const Choix &c : q.choix) {
            if (c.carte == carte)
                continue;
            EXPECT_NE(textes.Lecture(c.carte, q.position, q.theme), lecture);
            EXPECT_FALSE(SontVoisines(carte, c.carte, q.position, q.theme));
        }
        if (q.element.sorte == Sorte::LameDeLecture)
            EXPECT_TRUE(q.indice.contains(lecture));
        else
            EXPECT_EQ(juste.texte, lecture);
        break;
    }
    case Sorte::Image:
    case Sorte::MotsCles: EXPECT_EQ(juste.texte, NomCarte(carte)); break;
    }
}

TEST_F(Questions, EveryItemGivesOneRightAnswerAmongDistinctOnes)
{
    // One generator runs through every build, so the four tries of an item draw different
    // directions, positions and crosses.
    TextesDuProgramme textes(programme);
    std::mt19937 hasard(11);
    std::set<Sorte> sortes;
    for (const Element &e : TousLesElements())
        // Each draw picks a direction, a position, a cross anew.
        for (int essai = 0; essai < 4; ++essai) {
            SCOPED_TRACE(testing::Message() << e.carte << ' ' << CodeSorte(e.sorte).toStdString() << ' ' << essai);
            const auto q = ConstruitQuestion(e, textes, hasard);
            ASSERT_TRUE(q.has_value());
            VerifieQuestion(*q);
            VerifieLaBonne(*q, textes);
            sortes.insert(e.sorte);
        }
    EXPECT_EQ(sortes.size(), std::size(kSortes));
    // ConstruitQuestion refuses these two items, returning an empty optional.
    EXPECT_FALSE(ConstruitQuestion({2, Sorte::Synthese}, textes, hasard));
    EXPECT_FALSE(ConstruitQuestion({13, Sorte::Maison}, textes, hasard));
    // With every file present, none is reported missing and the fixture's script records no
    // message.
    EXPECT_TRUE(textes.FichiersAbsents().empty());
    EXPECT_TRUE(script->messages.empty());
}

// The questions as the learner reads them, and the lines that answer them.
TEST_F(Questions, QuestionsAndResultLinesReadWell)
{
    TextesDuProgramme textes(programme);
    std::mt19937 hasard(17);
    struct Cas {
        qint16 carte;
        Sorte sorte;
        const char *enonce;  // the draw wanted among the possible ones
        int position;        // 0: any
        bool juste;
        const char *ligne;  // %1: the right answer's number
    };
    // An empty statement or position 0 accepts any draw; %1 stands for the right answer's 1-based
    // number, because the slot holding it changes with each draw.
    const Cas cas[] = {
        {21, Sorte::Lecture, "Quelle lecture convient au Monde dans cette position\u00A0?", 4, true,
         "Juste\u00A0: c’est la lecture du Monde en 4e position."},
        {18, Sorte::Lecture, "", 1, false, "Non\u00A0: c’était la réponse %1, la lecture de la Lune en 1re position."},
        {9, Sorte::Lecture, "Quelle lecture convient à l’Hermite dans cette position\u00A0?", 2, true,
         "Juste\u00A0: c’est la lecture de l’Hermite en 2e position."},
        {4, Sorte::Image, "Quelle est cette lame\u00A0?", 0, false, "Non\u00A0: c’était la réponse %1, l’Empereur."},
        {17, Sorte::MotsCles, "", 0, true, "Juste\u00A0: c’est l’Étoile."},
        {22, Sorte::Image, "", 0, true, "Juste\u00A0: c’est le Mat."},
        {18, Sorte::Numero, "Quelle lame porte le numéro XVIII\u00A0?", 0, true, "Juste\u00A0: c’est la Lune."},
        {14, Sorte::Numero, "Quel est le numéro de la Tempérance\u00A0?", 0, false,
         "Non\u00A0: c’était la réponse %1, le numéro XIIII."},
        {22, Sorte::Numero, "Quelle lame ne porte aucun numéro\u00A0?", 0, true, "Juste\u00A0: c’est le Mat."},
        {12, Sorte::Face, "Quelle phrase dit l’ombre du Pendu\u00A0?", 0, true, "Juste\u00A0: c’est l’ombre du Pendu."},
        {12, Sorte::Face, "Quelle phrase dit la lumière du Pendu\u00A0?", 0, false,
         "Non\u00A0: c’était la réponse %1, la lumière du Pendu."},
        {3, Sorte::Position, "À quelle position de la croix lit-on cette phrase de l’Impératrice\u00A0?", 3, true,
         "Juste\u00A0: c’est la 3e position."},
        {1, Sorte::LameDeLecture, "À quelle lame cette lecture appartient-elle\u00A0?", 2, false,
         "Non\u00A0: c’était la réponse %1, la lecture du Bateleur en 2e position."},
        {9, Sorte::Synthese, "Quelle est la carte de synthèse de cette croix\u00A0?", 0, true,
         "Juste\u00A0: c’est l’Hermite."},
        {5, Sorte::Maison, "Quel domaine la Maison V éclaire-t-elle\u00A0?", 0, true,
         "Juste\u00A0: c’est l’amour, le plaisir et la création."},
        {5, Sorte::Maison, "Quelle maison de la roue parle de ce domaine\u00A0?", 0, false,
         "Non\u00A0: c’était la réponse %1, la Maison V."},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.enonce);
        std::optional<Question> q;
        // Up to 200 draws until one matches the wanted statement and position; a draw that does
        // not match is reset, so running out fails with "never drawn".
        for (int essai = 0; essai < 200; ++essai) {
            q = ConstruitQuestion({c.carte, c.sorte}, textes, hasard);
            ASSERT_TRUE(q.has_value());
            if ((!*c.enonce || q->enonce == QString::fromUtf8(c.enonce)) && (!c.position || q->position == c.position))
                break;
            q.reset();
        }
        ASSERT_TRUE(q.has_value()) << "never drawn";
        EXPECT_EQ(LigneResultat(*q, c.juste), QString::fromUtf8(c.ligne).arg(q->bonne + 1));
    }
    EXPECT_EQ(NomCarte(17), QStringLiteral("L’Étoile"));
    // LibelleCarte joins the Roman number, a dash and the card's name.
    EXPECT_EQ(LibelleCarte(13), QStringLiteral("XIII - L’Arcane sans Nom"));
}

// The why lines quote the program's texts.
TEST_F(Questions, WhyLinesQuoteTheTexts)
{
    TextesDuProgramme textes(programme);
    std::mt19937 hasard(23);
    // Returns the why line of the first draw at the wanted position within 200 tries, or an empty
    // string, which makes the comparisons below fail.
    const auto pourquoi = [&](qint16 carte, Sorte s, int position = 0) {
        for (int essai = 0; essai < 200; ++essai)
            if (auto q = ConstruitQuestion({carte, s}, textes, hasard); q && (!position || q->position == position))
                return q->pourquoi;
        return QString();
    };
    EXPECT_EQ(pourquoi(1, Sorte::Image),
              QStringLiteral("Un jeune homme se tient debout derrière une table de bois clair."));
    EXPECT_EQ(pourquoi(1, Sorte::Numero),
              QStringLiteral("Le Bateleur porte le numéro I\u00A0: il ouvre la série, il est le premier pas."));
    EXPECT_EQ(pourquoi(1, Sorte::Lecture, 4), pourquoi(7, Sorte::LameDeLecture, 4));
    EXPECT_TRUE(pourquoi(1, Sorte::Lecture, 1).startsWith(QStringLiteral("Placée à gauche de la croix")));
    EXPECT_TRUE(pourquoi(5, Sorte::Maison).startsWith(QStringLiteral("La cinquième maison est celle du cœur")));
    // The sum of the four cards, once reduced when needed, then the card: for instance "5 + 7 + 3
    // + 3 = 18, puis 1 + 8 = 9" before the name; the pattern also allows the note that the Mat
    // counts as 22.
    const QString somme = pourquoi(9, Sorte::Synthese);
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d+ \\+ \\d+ \\+ \\d+ \\+ \\d+ = \\d+(, puis \\d \\+ \\d = 9)?\u00A0: "
                                          "l’Hermite\\.( Le Mat compte pour 22\\.)?$"))
            .match(somme)
            .hasMatch())
        << somme.toStdString();
}

TEST_F(Questions, LessonPiecesAreTheLessonsOwnLines)
{
    TextesDuProgramme textes(programme);
    // Each lesson piece keeps its own leading label and no-break space, as the lesson file writes
    // it.
    const TexteLecon bateleur = textes.Lecon(1);
    EXPECT_EQ(bateleur.motsCles,
              QStringLiteral("commencement, initiative, habileté, outils, potentiel, jeunesse, communication"));
    EXPECT_TRUE(bateleur.lumiere.startsWith(QStringLiteral("Lumière\u00a0: l\u2019initiative, la vivacité")));
    EXPECT_TRUE(bateleur.ombre.startsWith(QStringLiteral("Ombre\u00a0: la dispersion entre trop de pistes")));
    EXPECT_TRUE(bateleur.ombre.endsWith(QStringLiteral("sous-estimer les difficultés.")));
    EXPECT_EQ(textes.Lecture(1, 1, "SEN"),
              QStringLiteral("Vous disposez d\u2019un atout précieux\u00a0: la capacité de commencer."));
    // PremierePhrase skips leading white space and stops at the first sentence end followed by a
    // space; the period inside 1.2 does not end the sentence.
    EXPECT_EQ(PremierePhrase(QStringLiteral("\n  Osez parler ! Le reste.\nAutre.")), QStringLiteral("Osez parler !"));
    EXPECT_EQ(PremierePhrase(QStringLiteral("Le n°1.2 vient.")), QStringLiteral("Le n°1.2 vient."));
    EXPECT_EQ(textes.Position(2), QStringLiteral("2e carte – Ce qui s\u2019oppose à vous"));
    EXPECT_EQ(textes.Theme("TRA"), QStringLiteral("Travail"));
}

TEST_F(Questions, ReadingExtractIsWhatTheInterpretationShows)
{
    TextesDuProgramme textes(programme);
    std::mt19937 hasard(3);
    // Three tries per card, each drawing its own position and theme.
    for (const qint16 carte : {qint16(1), qint16(9), qint16(16), qint16(22)})
        for (int essai = 0; essai < 3; ++essai) {
            const auto q = ConstruitQuestion({carte, Sorte::Lecture}, textes, hasard);
            ASSERT_TRUE(q.has_value());
            SCOPED_TRACE(testing::Message() << carte << ' ' << q->position << ' ' << q->theme);
            // The card at the question's place in a full cross of that theme.
            auto &t = session.TirageCourant;
            // Fills the cross with cards 17 to 21, using 12 wherever 17 + k would repeat the asked
            // card, then puts the asked card at the question's position: card 1 at position 2
            // gives 17, 1, 19, 20, 21.
            t.NombreDeCartes = SorteTirage::Croix;
            for (int k = 0; k < 5; ++k)
                t.Cases[static_cast<std::size_t>(k)] = static_cast<qint16>(carte == 17 + k ? 12 : 17 + k);
            t.Cases[static_cast<std::size_t>(q->position - 1)] = carte;
            // The question's theme code sets the interpretation's theme, so both read the same
            // texts.
            t.Theme = ThemeDuCode(QString::fromStdString(q->theme));
            BoiteRichTexte boite;
            ConstruitInterpretation(boite, session);
            const QStringList paragraphes = TexteDocument(*boite.document()).split(u'\n');

            // The extract is the paragraph's first sentence, whole.
            const auto commencePar = [&](const QString &debut) {
                return std::count_if(paragraphes.begin(), paragraphes.end(), [&](const QString &p) {
                    return p.startsWith(debut) && (p.size() == debut.size() || p[debut.size()] == u' ');
                });
            };
            for (std::size_t i = 0; i < q->choix.size(); ++i)
                EXPECT_EQ(commencePar(q->choix[i].texte), static_cast<int>(i) == q->bonne ? 1 : 0)
                    << q->choix[i].texte.toStdString();
        }
    EXPECT_TRUE(script->messages.empty());
}

// Texts in which other cards may read the same as the one asked.
class TextesSemblables : public TextesEntrainement {
public:
    std::map<qint16, QString> lectures;  // the others read "commun"
    std::map<qint16, QString> motsCles;  // the others have "autres"
    TexteLecon Lecon(qint16 carte) override
    {
        const auto i = motsCles.find(carte);
        return {i == motsCles.end() ? QStringLiteral("autres") : i->second, QStringLiteral("Lumière"), {}, {}, {}};
    }
    QString Lecture(qint16 carte, int, const std::string &) override
    {
        const auto i = lectures.find(carte);
        return i == lectures.end() ? QStringLiteral("commun") : i->second;
    }
    QString Position(int) override { return {}; }
    QString Theme(const std::string &) override { return {}; }
    // Card 7 alone has no picture; the cases below expect it never to be offered as a MotsCles
    // answer.
    bool AImage(qint16 carte) override { return carte != 7; }
    QString IntroPosition(int) override { return QStringLiteral("Intro"); }
    QString Maison(int) override { return {}; }
    QString IntroMaison(int) override { return {}; }
};

TEST_F(Questions, AnswersThatReadTheSameAreNeverOfferedTogether)
{
    std::mt19937 hasard(5);
    struct Cas {
        const char *nom;
        Sorte sorte;
        std::map<qint16, QString> textes;  // readings or key words; card 1 is asked
        bool construite;
        std::set<qint16> toujours;  // offered in every draw
        std::set<qint16> jamais;    // never offered
    };
    // With every other card sharing one reading or one set of key words, too few distinct wrong
    // answers remain and no question is built. A card that reads like the asked one (9 for
    // readings, 5 for key words) is never offered.
    const Cas cas[] = {
        {"all others read alike: one distractor only", Sorte::Lecture, {{1, "juste"}}, false, {}, {}},
        {"one other reading", Sorte::Lecture, {{1, "juste"}, {9, "b"}}, true, {1, 9}, {}},
        {"a card reading like the right one",
         Sorte::Lecture,
         {{1, "juste"}, {9, "juste"}, {11, "c"}},
         true,
         {1, 11},
         {9}},
        {"key words of its own", Sorte::MotsCles, {{1, "x"}}, true, {1}, {}},
        {"key words shared by all", Sorte::MotsCles, {}, false, {}, {}},
        {"key words shared with one", Sorte::MotsCles, {{1, "x"}, {5, "x"}}, true, {1}, {5, 7}},
        {"the only card of other words has no picture", Sorte::MotsCles, {{7, "x"}}, false, {}, {}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        // A new fake for each case; only the map for the kind asked is filled, and every other
        // card falls back to the shared default text.
        TextesSemblables textes;
        (c.sorte == Sorte::Lecture ? textes.lectures : textes.motsCles) = c.textes;
        for (int essai = 0; essai < 30; ++essai) {
            const auto q = ConstruitQuestion({1, c.sorte}, textes, hasard);
            // Whether a question can be built depends only on the texts, so all 30 draws must
            // agree with the case.
            ASSERT_EQ(q.has_value(), c.construite);
            if (!q)
                continue;
            VerifieQuestion(*q);
            std::set<qint16> offertes;
            for (const Choix &ch : q->choix)
                offertes.insert(ch.carte);
            for (const qint16 n : c.toujours)
                EXPECT_TRUE(offertes.count(n)) << n;
            for (const qint16 n : c.jamais)
                EXPECT_FALSE(offertes.count(n)) << n;
        }
    }
}

// Texts where every card reads its own sentence: only the list of
// neighbours keeps two cards apart.
class TextesDistincts : public TextesSemblables {
public:
    // Each card reads its own number, so no two readings are equal and only SontVoisines can keep
    // a card out.
    QString Lecture(qint16 carte, int, const std::string &) override { return QString::number(carte); }
};

TEST_F(Questions, NeighbourReadingsAreNeverOfferedWithTheRightOne)
{
    // The Magician's and Judgement's outcomes at work both tell of a new start.
    TextesDistincts textes;
    std::mt19937 hasard(13);
    int aLaPlace = 0, ailleurs = 0;
    for (int essai = 0; essai < 400; ++essai)
        for (const Sorte s : {Sorte::Lecture, Sorte::LameDeLecture}) {
            const auto q = ConstruitQuestion({1, s}, textes, hasard);
            ASSERT_TRUE(q.has_value());
            const bool jugement =
                std::any_of(q->choix.begin(), q->choix.end(), [](const Choix &c) { return c.carte == 20; });
            // At position 4 in theme TRA the pair is listed as neighbours, so Judgement (card 20)
            // is never offered there; elsewhere it must turn up at least once in 400 × 2 = 800
            // builds.
            if (q->position == 4 && q->theme == "TRA") {
                ++aLaPlace;
                EXPECT_FALSE(jugement);
            } else {
                ailleurs += jugement;
            }
        }
    EXPECT_GT(aLaPlace, 0);
    EXPECT_GT(ailleurs, 0) << "elsewhere Judgement is a fair wrong answer";
}

// The list stands on the real sentences: each pair names two different
// sentences of one place of the cross, none twice, and each of the 264
// sentences keeps enough others to be asked.
TEST_F(Questions, NeighbourReadingsListFitsTheTexts)
{
    TextesDuProgramme textes(programme);
    // Pairs are stored with their cards in ascending order, so the same pair given as (a, b) and
    // (b, a) counts as a repeat.
    std::set<std::tuple<int, std::string, qint16, qint16>> vues;
    for (const LecturesVoisines &p : PairesDeLecturesVoisines()) {
        SCOPED_TRACE(testing::Message() << p.position << ' ' << p.theme << ' ' << p.a << ' ' << p.b);
        ASSERT_TRUE(p.position >= 1 && p.position <= 4);
        ASSERT_TRUE(std::find_if(std::begin(kThemesCroix), std::end(kThemesCroix),
                                 [&](const char *t) { return std::string(t) == p.theme; }) != std::end(kThemesCroix));
        ASSERT_NE(p.a, p.b);
        const QString a = textes.Lecture(p.a, p.position, p.theme);
        EXPECT_FALSE(a.isEmpty());
        EXPECT_NE(a, textes.Lecture(p.b, p.position, p.theme));
        EXPECT_TRUE(vues.insert({p.position, p.theme, std::min(p.a, p.b), std::max(p.a, p.b)}).second) << "twice";
        // Asked with the cards swapped, so the lookup must not depend on their order.
        EXPECT_TRUE(SontVoisines(p.b, p.a, p.position, p.theme));
    }
    int extraits = 0;
    for (const char *theme : kThemesCroix)
        for (int position = 1; position <= 4; ++position)
            for (qint16 carte = 1; carte <= 22; ++carte) {
                const QString lecture = textes.Lecture(carte, position, theme);
                ASSERT_FALSE(lecture.isEmpty());
                ++extraits;
                // Each reading must leave at least ten other cards that read differently and are
                // not its neighbours, so a question always has wrong answers to draw.
                int offertes = 0;
                for (qint16 n = 1; n <= 22; ++n)
                    offertes += n != carte && textes.Lecture(n, position, theme) != lecture &&
                                !SontVoisines(carte, n, position, theme);
                EXPECT_GE(offertes, 10) << theme << ' ' << position << ' ' << carte;
            }
    EXPECT_EQ(extraits, 264);
}

TEST_F(Questions, MissingTextFileLeavesPictureQuestionsAndIsNamedOnce)
{
    ASSERT_TRUE(QFile::remove(programme + QStringLiteral("Tar04Txt.Rtf")));
    TextesDuProgramme textes(programme);
    std::mt19937 hasard(9);
    // An empty progress asks ten new items; items that need the removed file are left out, not
    // failed.
    const std::vector<Question> questions = QuestionsDeSeance({}, kJour, textes, hasard);
    ASSERT_EQ(questions.size(), 10u);
    std::set<Sorte> sortes;
    for (const Question &q : questions) {
        VerifieQuestion(q);
        sortes.insert(q.element.sorte);
    }
    // The kinds that need no reading of the cross.
    EXPECT_EQ(sortes, (std::set<Sorte>{Sorte::Image, Sorte::MotsCles, Sorte::Numero, Sorte::Face, Sorte::Synthese,
                                       Sorte::Maison}));
    EXPECT_EQ(textes.FichiersAbsents(), (std::set<QString>{programme + QStringLiteral("Tar04Txt.Rtf")}));
    // The reader's own message is left to whoever shows the session.
    EXPECT_TRUE(script->messages.empty());
}

TEST_F(Questions, NewItemsOfCardsOftenDrawnSaySo)
{
    TextesDuProgramme textes(programme);
    std::mt19937 hasard(29);
    ChoixSeance choix;
    // Card 7 is marked as often drawn, so its first new item comes right after the due one and
    // carries the note.
    choix.cartesFrequentes = {7};
    Progres p;
    p[{5, Sorte::Image}] = EtapeDeBoite(2, kJour);  // due: first
    const std::vector<Question> questions = QuestionsDeSeance(p, kJour, textes, hasard, choix);
    ASSERT_EQ(questions.size(), 10u);
    EXPECT_EQ(questions[0].element, (Element{5, Sorte::Image}));
    EXPECT_TRUE(questions[0].note.isEmpty());
    // A card is asked once a session unless due: its first new item leads
    // the new ones, the others wait for another session.
    EXPECT_EQ(questions[1].Carte(), 7);
    EXPECT_EQ(questions[1].note, QStringLiteral("Cette lame revient souvent dans vos tirages."));
    for (std::size_t i = 2; i < questions.size(); ++i)
        EXPECT_TRUE(questions[i].note.isEmpty()) << i;
}

TEST_F(Questions, SessionMovesBoxesAndTheNextDayAsksTheMissedItemsFirst)
{
    TextesDuProgramme textes(programme);
    std::mt19937 hasard(21);
    // The session starts from an empty progress on kJour; Progression later holds the steps the
    // answers produced.
    Seance premiere(QuestionsDeSeance({}, kJour, textes, hasard), {}, kJour);
    ASSERT_EQ(premiere.Nombre(), 10);
    std::set<Sorte> sortes;
    std::set<Element> vus;
    std::vector<Element> manques;
    while (!premiere.Terminee()) {
        const Question &q = premiere.Courante();
        sortes.insert(q.element.sorte);
        EXPECT_TRUE(vus.insert(q.element).second) << "asked twice";
        premiere.Suivante();  // not before an answer
        ASSERT_FALSE(premiere.Terminee());
        const bool manque = premiere.Indice() % 3 == 0;  // questions 1, 4, 7, 10
        // A wrong choice is the slot after the right one, wrapping round, so it never matches:
        // with four choices and bonne 3 it picks 0.
        const int choix = manque ? (q.bonne + 1) % static_cast<int>(q.choix.size()) : q.bonne;
        // Repond returns whether the choice was right.
        EXPECT_EQ(premiere.Repond(choix), !manque);
        // A second answer changes nothing.
        premiere.Repond(q.bonne);
        if (manque)
            manques.push_back(q.element);
        premiere.Suivante();
    }
    // The new items take turns by kind; a second item of a card waits.
    EXPECT_GE(sortes.size(), 7u);
    // Four of the ten questions are missed, leaving a score of 6.
    EXPECT_EQ(premiere.Score(), 6);
    std::vector<qint16> cartes;
    for (const Element &e : manques)
        if (std::find(cartes.begin(), cartes.end(), e.carte) == cartes.end())
            cartes.push_back(e.carte);
    // CartesARevoir lists the missed cards in the order they were missed, each once, as built just
    // above.
    EXPECT_EQ(premiere.CartesARevoir(), cartes);
    const Progres &p = premiere.Progression();
    EXPECT_EQ(p.size(), 10u);
    for (const auto &[e, etape] : p) {
        const bool manque = std::find(manques.begin(), manques.end(), e) != manques.end();
        // Each step is what ApresReponse gives a new item answered that day, with dansRegistre set
        // by the session.
        Etape attendue = ApresReponse(std::nullopt, !manque, kJour);
        attendue.dansRegistre = true;
        EXPECT_EQ(etape, attendue);
    }

    // The next day: the four missed items are due, and come first.
    const QDate demain = kJour.addDays(1);
    // A missed new item falls due by tomorrow while a right one waits longer, so exactly the four
    // misses are due.
    EXPECT_EQ(NombreDus(p, demain), 4);
    const std::vector<Question> suivantes = QuestionsDeSeance(p, demain, textes, hasard);
    ASSERT_EQ(suivantes.size(), 10u);
    std::set<Element> debut, attendus(manques.begin(), manques.end());
    for (std::size_t i = 0; i < 4; ++i)
        debut.insert(suivantes[i].element);
    EXPECT_EQ(debut, attendus);
    std::vector<qint16> cartesNouvelles;
    for (std::size_t i = 4; i < 10; ++i) {
        EXPECT_FALSE(p.count(suivantes[i].element)) << "then new items";
        // Houses are left out of the distinct-card check, since a house is not a card.
        if (suivantes[i].element.sorte != Sorte::Maison)
            cartesNouvelles.push_back(suivantes[i].Carte());
    }
    EXPECT_EQ(std::set<qint16>(cartesNouvelles.begin(), cartesNouvelles.end()).size(), cartesNouvelles.size())
        << "new items of different cards";
}

}  // namespace
