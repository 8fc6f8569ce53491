#include "boiterichtexte.h"
#include "constructeur.h"
#include "dossierentrainement.h"
#include "lecteurrtf.h"
#include "questions.h"
#include "seance.h"

#include <QStringList>

#include <set>

namespace {

const QDate kJour(2026, 12, 13);

class Questions : public DossierEntrainement {};

// The rules every question keeps, whatever its kind.
void VerifieQuestion(const Question &q)
{
    ASSERT_EQ(static_cast<int>(q.choix.size()), NombreDeChoix(q.element.sorte));
    ASSERT_GE(q.bonne, 0);
    ASSERT_LT(q.bonne, static_cast<int>(q.choix.size()));
    EXPECT_EQ(q.choix[static_cast<std::size_t>(q.bonne)].carte, q.Carte());
    std::set<qint16> cartes;
    std::set<QString> textes;
    for (const Choix &c : q.choix) {
        EXPECT_FALSE(c.texte.isEmpty());
        cartes.insert(c.carte);
        textes.insert(c.texte);
    }
    EXPECT_EQ(cartes.size(), q.choix.size()) << "a card offered twice";
    EXPECT_EQ(textes.size(), q.choix.size()) << "two answers read the same";
    EXPECT_FALSE(q.enonce.isEmpty());
    EXPECT_FALSE(q.pourquoi.isEmpty());
}

TEST_F(Questions, EveryItemGivesOneRightAnswerAmongDistinctOnes)
{
    TextesDuProgramme textes(programme);
    std::mt19937 hasard(11);
    for (qint16 carte = 1; carte <= 22; ++carte)
        for (const Sorte s : kSortes) {
            SCOPED_TRACE(testing::Message() << carte << ' ' << CodeSorte(s).toStdString());
            const auto q = ConstruitQuestion({carte, s}, textes, hasard);
            ASSERT_TRUE(q.has_value());
            VerifieQuestion(*q);
            if (s == Sorte::Lecture && carte == 5) {
                EXPECT_EQ(q->enonce, QStringLiteral("Quelle lecture convient au Pape dans cette position\u00A0?"));
            } else if (s == Sorte::Lecture && carte == 9) {
                EXPECT_EQ(q->enonce, QStringLiteral("Quelle lecture convient à l’Hermite dans cette position\u00A0?"));
            } else if (s == Sorte::Image) {
                EXPECT_EQ(q->choix[static_cast<std::size_t>(q->bonne)].texte, NomCarte(carte));
            } else if (s == Sorte::MotsCles) {
                EXPECT_EQ(q->indice, textes.Lecon(carte).motsCles);
            }
        }
    EXPECT_TRUE(textes.FichiersAbsents().empty());
    EXPECT_TRUE(script->messages.empty());
}

TEST_F(Questions, LessonPiecesAreTheLessonsOwnLines)
{
    TextesDuProgramme textes(programme);
    const TexteLecon bateleur = textes.Lecon(1);
    EXPECT_EQ(bateleur.motsCles,
              QStringLiteral("commencement, initiative, habileté, outils, potentiel, jeunesse, communication"));
    EXPECT_TRUE(bateleur.lumiere.startsWith(QStringLiteral("Lumière\u00a0: l\u2019initiative, la vivacité")));
    EXPECT_TRUE(bateleur.ombre.startsWith(QStringLiteral("Ombre\u00a0: la dispersion entre trop de pistes")));
    EXPECT_TRUE(bateleur.ombre.endsWith(QStringLiteral("sous-estimer les difficultés.")));
    EXPECT_EQ(textes.Lecture(1, 1, "SEN"),
              QStringLiteral("Vous disposez d\u2019un atout précieux\u00a0: la capacité de commencer."));
    EXPECT_EQ(PremierePhrase(QStringLiteral("\n  Osez parler ! Le reste.\nAutre.")), QStringLiteral("Osez parler !"));
    EXPECT_EQ(PremierePhrase(QStringLiteral("Le n°1.2 vient.")), QStringLiteral("Le n°1.2 vient."));
    EXPECT_EQ(textes.Position(2), QStringLiteral("2e carte – Ce qui s\u2019oppose à vous"));
    EXPECT_EQ(textes.Theme("TRA"), QStringLiteral("Travail"));
}

TEST_F(Questions, ReadingExtractIsWhatTheInterpretationShows)
{
    TextesDuProgramme textes(programme);
    std::mt19937 hasard(3);
    for (const qint16 carte : {qint16(1), qint16(9), qint16(16), qint16(22)})
        for (int essai = 0; essai < 3; ++essai) {
            const auto q = ConstruitQuestion({carte, Sorte::Lecture}, textes, hasard);
            ASSERT_TRUE(q.has_value());
            SCOPED_TRACE(testing::Message() << carte << ' ' << q->position << ' ' << q->theme);
            // The card at the question's place in a full cross of that theme.
            auto &t = TirageCourant();
            t.NombreDeCartes = 4;
            for (int k = 0; k < 5; ++k)
                t.Cases[static_cast<std::size_t>(k)] = static_cast<qint16>(carte == 17 + k ? 12 : 17 + k);
            t.Cases[static_cast<std::size_t>(q->position - 1)] = carte;
            t.Theme = QString::fromStdString(q->theme);
            BoiteRichTexte boite;
            ConstruitInterpretation(boite);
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
        return {i == motsCles.end() ? QStringLiteral("autres") : i->second, QStringLiteral("Lumière"), {}};
    }
    QString Lecture(qint16 carte, int, const std::string &) override
    {
        const auto i = lectures.find(carte);
        return i == lectures.end() ? QStringLiteral("commun") : i->second;
    }
    QString Position(int) override { return {}; }
    QString Theme(const std::string &) override { return {}; }
    bool AImage(qint16 carte) override { return carte != 7; }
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
    const Cas cas[] = {
        {"all others read alike: one distractor only", Sorte::Lecture, {{1, "juste"}}, false, {}, {}},
        {"one other reading", Sorte::Lecture, {{1, "juste"}, {9, "b"}}, true, {1, 9}, {}},
        {"a card reading like the right one",
         Sorte::Lecture,
         {{1, "juste"}, {9, "juste"}, {10, "c"}},
         true,
         {1, 10},
         {9}},
        {"key words of its own", Sorte::MotsCles, {{1, "x"}}, true, {1}, {}},
        {"key words shared by all", Sorte::MotsCles, {}, false, {}, {}},
        {"key words shared with one", Sorte::MotsCles, {{1, "x"}, {5, "x"}}, true, {1}, {5, 7}},
        {"the only card of other words has no picture", Sorte::MotsCles, {{7, "x"}}, false, {}, {}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        TextesSemblables textes;
        (c.sorte == Sorte::Lecture ? textes.lectures : textes.motsCles) = c.textes;
        for (int essai = 0; essai < 30; ++essai) {
            const auto q = ConstruitQuestion({1, c.sorte}, textes, hasard);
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

TEST_F(Questions, MissingTextFileLeavesPictureQuestionsAndIsNamedOnce)
{
    ASSERT_TRUE(QFile::remove(programme + QStringLiteral("Tar04Txt.Rtf")));
    TextesDuProgramme textes(programme);
    std::mt19937 hasard(9);
    const std::vector<Question> questions = QuestionsDeSeance({}, kJour, textes, hasard);
    ASSERT_EQ(questions.size(), 10u);
    std::set<Sorte> sortes;
    for (const Question &q : questions) {
        VerifieQuestion(q);
        sortes.insert(q.element.sorte);
    }
    EXPECT_EQ(sortes, (std::set<Sorte>{Sorte::Image, Sorte::MotsCles}));
    EXPECT_EQ(textes.FichiersAbsents(), (std::set<QString>{programme + QStringLiteral("Tar04Txt.Rtf")}));
    // The reader's own message is left to whoever shows the session.
    EXPECT_TRUE(script->messages.empty());
}

TEST_F(Questions, SessionMovesBoxesAndTheNextDayAsksTheMissedItemsFirst)
{
    TextesDuProgramme textes(programme);
    std::mt19937 hasard(21);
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
        const int choix = manque ? (q.bonne + 1) % static_cast<int>(q.choix.size()) : q.bonne;
        EXPECT_EQ(premiere.Repond(choix), !manque);
        // A second answer changes nothing.
        premiere.Repond(q.bonne);
        if (manque)
            manques.push_back(q.element);
        premiere.Suivante();
    }
    EXPECT_EQ(sortes.size(), 3u);
    EXPECT_EQ(premiere.Score(), 6);
    std::vector<qint16> cartes;
    for (const Element &e : manques)
        if (std::find(cartes.begin(), cartes.end(), e.carte) == cartes.end())
            cartes.push_back(e.carte);
    EXPECT_EQ(premiere.CartesARevoir(), cartes);
    const Progres &p = premiere.Progression();
    EXPECT_EQ(p.size(), 10u);
    for (const auto &[e, etape] : p) {
        const bool manque = std::find(manques.begin(), manques.end(), e) != manques.end();
        Etape attendue = ApresReponse(std::nullopt, !manque, kJour);
        attendue.dansRegistre = true;
        EXPECT_EQ(etape, attendue);
    }

    // The next day: the four missed items are due, and come first.
    const QDate demain = kJour.addDays(1);
    EXPECT_EQ(NombreDus(p, demain), 4);
    const std::vector<Question> suivantes = QuestionsDeSeance(p, demain, textes, hasard);
    ASSERT_EQ(suivantes.size(), 10u);
    std::set<Element> debut, attendus(manques.begin(), manques.end());
    for (std::size_t i = 0; i < 4; ++i)
        debut.insert(suivantes[i].element);
    EXPECT_EQ(debut, attendus);
    std::set<qint16> cartesNouvelles;
    for (std::size_t i = 4; i < 10; ++i) {
        EXPECT_FALSE(p.count(suivantes[i].element)) << "then new items";
        cartesNouvelles.insert(suivantes[i].Carte());
    }
    EXPECT_EQ(cartesNouvelles.size(), 6u) << "new items of six different cards";
}

}  // namespace

namespace {

TEST(ResultatQuestion, ResultLinesNameTheAnswerInFrenchPrint)
{
    struct Cas {
        qint16 carte;
        Sorte sorte;
        int position;
        int bonne;
        bool juste;
        const char *ligne;
    };
    const Cas cas[] = {
        {21, Sorte::Lecture, 4, 0, true, "Juste\u00A0: c’est la lecture du Monde en 4e position."},
        {18, Sorte::Lecture, 1, 2, false, "Non\u00A0: c’était la réponse 3, la lecture de la Lune en 1re position."},
        {9, Sorte::Lecture, 2, 0, true, "Juste\u00A0: c’est la lecture de l’Hermite en 2e position."},
        {4, Sorte::Image, 0, 3, false, "Non\u00A0: c’était la réponse 4, l’Empereur."},
        {17, Sorte::MotsCles, 0, 0, true, "Juste\u00A0: c’est l’Étoile."},
        {22, Sorte::Image, 0, 1, true, "Juste\u00A0: c’est le Mat."},
    };
    for (const Cas &c : cas) {
        Question q;
        q.element = {c.carte, c.sorte};
        q.position = c.position;
        q.bonne = c.bonne;
        EXPECT_EQ(LigneResultat(q, c.juste), QString::fromUtf8(c.ligne));
    }
    EXPECT_EQ(NomCarte(17), QStringLiteral("L’Étoile"));
    EXPECT_EQ(LibelleCarte(13), QStringLiteral("XIII - L’Arcane sans Nom"));
}

}  // namespace
