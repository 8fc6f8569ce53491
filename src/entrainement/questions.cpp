/*
 * Builds a session's multiple-choice questions. Distracteurs supplies wrong cards, similar ones
 * first, and PlaceLaBonne inserts the right answer at a random place. ConstruitQuestion dispatches
 * each item to the builder of its kind and rejects any question left with the wrong number of
 * choices. QuestionsDeSeance walks the planned order while enforcing the session size and the
 * day's limit on new items. It also delays any card already asked, unless that card is due.
 */
#include "questions.h"

#include "catalogue.h"
#include "fabriquequestions.h"
#include "semblables.h"

#include <algorithm>
#include <set>

// At most `semblables` similar cards, in random order (none if it is negative), followed by every
// other card except `carte` that is not yet listed, also shuffled. Callers take from the front
// until they have enough wrong answers.
std::vector<qint16> Distracteurs(qint16 carte, std::mt19937 &hasard, int semblables)
{
    std::vector<qint16> proches = CartesSemblables(carte);
    std::shuffle(proches.begin(), proches.end(), hasard);
    if (static_cast<int>(proches.size()) > semblables)
        proches.resize(static_cast<std::size_t>(std::max(0, semblables)));
    std::vector<qint16> autres;
    for (qint16 n = 1; n <= kNombreLames; ++n)
        if (n != carte && std::find(proches.begin(), proches.end(), n) == proches.end())
            autres.push_back(n);
    std::shuffle(autres.begin(), autres.end(), hasard);
    proches.insert(proches.end(), autres.begin(), autres.end());
    return proches;
}

void PlaceLaBonne(Question &q, Choix juste, std::mt19937 &hasard)
{
    // The bounds are inclusive, so with three wrong answers the right one lands at index 0 to 3,
    // and it may come last. `bonne` records that index.
    std::uniform_int_distribution<int> place(0, static_cast<int>(q.choix.size()));
    q.bonne = place(hasard);
    q.choix.insert(q.choix.begin() + q.bonne, std::move(juste));
}

std::optional<Question> QuestionImage(Question q, TextesEntrainement &textes, std::mt19937 &hasard)
{
    const qint16 carte = q.Carte();
    if (!textes.AImage(carte))
        return std::nullopt;
    q.enonce = QStringLiteral("Quelle est cette lame\u00A0?");
    q.illustration = Illustration::LameMasquee;
    // Distractors are taken until there is one fewer than the kind's number of choices, leaving
    // room for the right answer.
    for (const qint16 n : Distracteurs(carte, hasard))
        if (static_cast<int>(q.choix.size()) < NombreDeChoix(Sorte::Image) - 1)
            q.choix.push_back({n, NomCarte(n)});
    // The sentence of the lesson that describes what the picture shows.
    const TexteLecon lecon = textes.Lecon(carte);
    // The explanation falls back from the picture sentence to the keywords, then to the light
    // text.
    q.pourquoi = !lecon.image.isEmpty()      ? lecon.image
                 : !lecon.motsCles.isEmpty() ? QStringLiteral("Mots clés\u00A0: ") + lecon.motsCles + u'.'
                                             : lecon.lumiere;
    q.reponseDite = DansLaPhrase(NomCarte(carte));
    PlaceLaBonne(q, {carte, NomCarte(carte)}, hasard);
    return q;
}

std::optional<Question> QuestionMotsCles(Question q, TextesEntrainement &textes, std::mt19937 &hasard)
{
    const qint16 carte = q.Carte();
    const TexteLecon lecon = textes.Lecon(carte);
    // Without keywords there is no clue, and without a picture the card cannot appear among
    // answers shown as pictures.
    if (lecon.motsCles.isEmpty() || !textes.AImage(carte))
        return std::nullopt;
    q.enonce = QStringLiteral("Quelle lame ces mots clés décrivent-ils\u00A0?");
    q.indice = lecon.motsCles;
    q.nomIndice = QStringLiteral("Mots clés");
    q.reponsesEnImages = true;
    // Distractors without a picture are skipped for the same reason, so fewer than three may be
    // found. ConstruitQuestion then refuses the question.
    for (const qint16 n : Distracteurs(carte, hasard)) {
        if (static_cast<int>(q.choix.size()) == NombreDeChoix(Sorte::MotsCles) - 1)
            break;
        // Another lesson with the same words would be a second right
        // answer.
        if (textes.Lecon(n).motsCles != lecon.motsCles && textes.AImage(n))
            q.choix.push_back({n, NomCarte(n)});
    }
    q.pourquoi = lecon.lumiere;
    q.reponseDite = DansLaPhrase(NomCarte(carte));
    PlaceLaBonne(q, {carte, NomCarte(carte)}, hasard);
    return q;
}

int NombreDeChoix(Sorte sorte)
{
    switch (sorte) {
    // Reading questions offer three answers, every other kind four.
    case Sorte::Lecture: return 3;
    default: return 4;
    }
}

QString LigneResultat(const Question &q, bool juste)
{
    if (juste)
        return QStringLiteral("Juste\u00A0: c’est ") + q.reponseDite + QLatin1Char('.');
    // `bonne` counts from zero, while the answers are shown numbered from one.
    return QStringLiteral("Non\u00A0: c’était la réponse %1, ").arg(q.bonne + 1) + q.reponseDite + QLatin1Char('.');
}

std::optional<Question> ConstruitQuestion(const Element &element, TextesEntrainement &textes, std::mt19937 &hasard)
{
    // Impossible items are refused before any builder runs. The builders themselves return nothing
    // when a card's texts or picture are missing.
    if (!ElementPossible(element))
        return std::nullopt;
    Question q;
    q.element = element;
    std::optional<Question> r;
    switch (element.sorte) {
    case Sorte::Image: r = QuestionImage(std::move(q), textes, hasard); break;
    case Sorte::MotsCles: r = QuestionMotsCles(std::move(q), textes, hasard); break;
    case Sorte::Lecture: r = QuestionLecture(std::move(q), textes, hasard); break;
    case Sorte::Numero: r = QuestionNumero(std::move(q), textes, hasard); break;
    case Sorte::LameDeLecture: r = QuestionLameDeLecture(std::move(q), textes, hasard); break;
    case Sorte::Position: r = QuestionPosition(std::move(q), textes, hasard); break;
    case Sorte::Face: r = QuestionFace(std::move(q), textes, hasard); break;
    case Sorte::Synthese: r = QuestionSynthese(std::move(q), textes, hasard); break;
    case Sorte::Maison: r = QuestionMaison(std::move(q), textes, hasard); break;
    }
    // Too few distinct answers.
    if (r && static_cast<int>(r->choix.size()) != NombreDeChoix(element.sorte))
        return std::nullopt;
    return r;
}

std::vector<Question> QuestionsDeSeance(const Progres &progres, QDate aujourdhui, TextesEntrainement &textes,
                                        std::mt19937 &hasard, const ChoixSeance &choix)
{
    const int nombre = choix.nombre;
    // The day's limit counts the new items that make a question: one whose
    // texts are missing leaves its place to the next.
    int nouveauxPermis = std::max(0, choix.nouveauxParJour - NouveauxDuJour(progres, aujourdhui));
    // The order is asked with every new item allowed, so that the counting below, which only
    // spends the limit on questions that were actually built, decides how many new items come in.
    ChoixSeance tousLesNouveaux = choix;
    tousLesNouveaux.nouveauxParJour = kNouveauxParJourMax;
    std::vector<Question> r;
    std::set<qint16> cartes;
    std::vector<Element> ecartes;
    // An item counts as new when the progress does not hold it. It is skipped once the session is
    // full, or when it is new and the day's allowance is spent.
    const auto prend = [&](const Element &e) {
        const bool nouveau = !progres.count(e);
        if (static_cast<int>(r.size()) >= nombre || (nouveau && nouveauxPermis == 0))
            return;
        if (auto q = ConstruitQuestion(e, textes, hasard)) {
            if (nouveau && e.sorte != Sorte::Maison && choix.cartesFrequentes.count(e.carte))
                q->note = QStringLiteral("Cette lame revient souvent dans vos tirages.");
            // Recording the card sets its later, not-due items aside.
            if (e.sorte != Sorte::Maison)
                cartes.insert(e.carte);
            r.push_back(std::move(*q));
            if (nouveau)
                --nouveauxPermis;
        }
    };
    for (const Element &e : OrdreDesElements(progres, aujourdhui, hasard, tousLesNouveaux)) {
        const auto i = progres.find(e);
        const bool du = i != progres.end() && EstDu(i->second, aujourdhui);
        // A card asked once already waits, unless it is due: one question
        // would tell the answer of the next. A house tells nothing of a card.
        if (!du && e.sorte != Sorte::Maison && cartes.count(e.carte))
            ecartes.push_back(e);
        else
            prend(e);
    }
    // Items set aside are asked last, under the same limits. A card therefore comes up twice only
    // when other items could not fill the session.
    for (const Element &e : ecartes)
        prend(e);
    return r;
}
