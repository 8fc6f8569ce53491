#include "questions.h"

#include "catalogue.h"

#include <algorithm>
#include <set>

namespace {

// The other cards, shuffled: the distractors are taken from the front.
std::vector<qint16> AutresCartes(qint16 carte, std::mt19937 &hasard)
{
    std::vector<qint16> autres;
    for (qint16 n = 1; n <= kNombreLames; ++n)
        if (n != carte)
            autres.push_back(n);
    std::shuffle(autres.begin(), autres.end(), hasard);
    return autres;
}

// Puts the right answer at a random place among the others.
void Melange(Question &q, Choix juste, std::mt19937 &hasard)
{
    std::uniform_int_distribution<int> place(0, static_cast<int>(q.choix.size()));
    q.bonne = place(hasard);
    q.choix.insert(q.choix.begin() + q.bonne, std::move(juste));
}

QString Pourquoi(const TexteLecon &lecon, Sorte sorte, int position)
{
    switch (sorte) {
    case Sorte::Image:
        return lecon.motsCles.isEmpty() ? lecon.lumiere
                                        : QStringLiteral("Mots clés") + QChar(0x00A0) + QStringLiteral(": ") +
                                              lecon.motsCles + QLatin1Char('.');
    case Sorte::MotsCles: return lecon.lumiere;
    case Sorte::Lecture:
        // What opposes the querent is read on the card's shadow side.
        return position == 2 && !lecon.ombre.isEmpty() ? lecon.ombre : lecon.lumiere;
    }
    return {};
}

// "à" before a card's name, contracted as French wants it: "au Pape",
// "à la Lune", "à l'Hermite".
QString ALaCarte(const QString &nom)
{
    if (nom.startsWith(QStringLiteral("Le ")))
        return QStringLiteral("au ") + nom.mid(3);
    if (nom.startsWith(QStringLiteral("La ")))
        return QStringLiteral("à la ") + nom.mid(3);
    if (nom.startsWith(QStringLiteral("L’")))
        return QStringLiteral("à l’") + nom.mid(2);
    return QStringLiteral("à ") + nom;
}

// "du Monde", "de la Lune", "de l’Hermite".
QString DeLaCarte(const QString &nom)
{
    if (nom.startsWith(QStringLiteral("Le ")))
        return QStringLiteral("du ") + nom.mid(3);
    if (nom.startsWith(QStringLiteral("La ")))
        return QStringLiteral("de la ") + nom.mid(3);
    if (nom.startsWith(QStringLiteral("L’")))
        return QStringLiteral("de l’") + nom.mid(2);
    return QStringLiteral("de ") + nom;
}

// "le Monde", "la Lune", "l’Hermite": a name within a sentence.
QString DansLaPhrase(const QString &nom)
{
    if (nom.startsWith(QStringLiteral("Le ")) || nom.startsWith(QStringLiteral("La ")) ||
        nom.startsWith(QStringLiteral("L’")))
        return nom.left(1).toLower() + nom.mid(1);
    return nom;
}

// "1re", "4e".
QString Rang(int n)
{
    return QString::number(n) + (n == 1 ? QStringLiteral("re") : QStringLiteral("e"));
}

}  // namespace

int NombreDeChoix(Sorte sorte)
{
    return sorte == Sorte::Lecture ? 3 : 4;
}

QString NomCarte(qint16 carte)
{
    if (carte < 1 || carte > kNombreLames)
        return {};
    // The catalogue keeps the names as the stored files spell them; the
    // windows write them as French print does.
    QString nom = CatalogueLames()[static_cast<std::size_t>(carte)].Nom.trimmed();
    nom.replace(QLatin1Char('\''), QChar(0x2019));
    if (nom.endsWith(QStringLiteral("Etoile")))
        nom.replace(nom.size() - 6, 1, QChar(0x00C9));
    return nom;
}

QString LibelleCarte(qint16 carte)
{
    const QString numeral = carte >= 1 && carte <= kNombreLames
                                ? CatalogueLames()[static_cast<std::size_t>(carte)].ChiffreRomain.trimmed()
                                : QString();
    return numeral.isEmpty() ? NomCarte(carte) : numeral + QStringLiteral(" - ") + NomCarte(carte);
}

QString LigneResultat(const Question &q, bool juste)
{
    const QString nom = NomCarte(q.Carte());
    const QString reponse = q.element.sorte == Sorte::Lecture
                                ? QStringLiteral("la lecture ") + DeLaCarte(nom) + QStringLiteral(" en ") +
                                      Rang(q.position) + QStringLiteral(" position")
                                : DansLaPhrase(nom);
    if (juste)
        return QStringLiteral("Juste\u00A0: c’est ") + reponse + QLatin1Char('.');
    return QStringLiteral("Non\u00A0: c’était la réponse %1, ").arg(q.bonne + 1) + reponse + QLatin1Char('.');
}

std::optional<Question> ConstruitQuestion(const Element &element, TextesEntrainement &textes, std::mt19937 &hasard)
{
    const qint16 carte = element.carte;
    if (carte < 1 || carte > kNombreLames)
        return std::nullopt;
    Question q;
    q.element = element;
    const TexteLecon lecon = textes.Lecon(carte);
    const int voulus = NombreDeChoix(element.sorte) - 1;
    Choix juste{carte, NomCarte(carte)};

    switch (element.sorte) {
    case Sorte::Image:
        if (!textes.AImage(carte))
            return std::nullopt;
        q.enonce = QStringLiteral("Quelle est cette lame\u00A0?");
        for (const qint16 n : AutresCartes(carte, hasard))
            if (static_cast<int>(q.choix.size()) < voulus)
                q.choix.push_back({n, NomCarte(n)});
        break;
    case Sorte::MotsCles:
        // The answers are the cards' pictures.
        if (lecon.motsCles.isEmpty() || !textes.AImage(carte))
            return std::nullopt;
        q.enonce = QStringLiteral("Quelle lame ces mots clés décrivent-ils\u00A0?");
        q.indice = lecon.motsCles;
        for (const qint16 n : AutresCartes(carte, hasard)) {
            if (static_cast<int>(q.choix.size()) == voulus)
                break;
            // Another lesson with the same words would be a second right
            // answer.
            if (textes.Lecon(n).motsCles != lecon.motsCles && textes.AImage(n))
                q.choix.push_back({n, NomCarte(n)});
        }
        break;
    case Sorte::Lecture: {
        std::uniform_int_distribution<int> position(1, 4), theme(0, 2);
        q.position = position(hasard);
        q.theme = kThemesCroix[theme(hasard)];
        juste.texte = textes.Lecture(carte, q.position, q.theme);
        if (juste.texte.isEmpty())
            return std::nullopt;
        const QString nomPosition = textes.Position(q.position);
        const QString nomTheme = textes.Theme(q.theme);
        q.enonce =
            QStringLiteral("Quelle lecture convient %1 dans cette position\u00A0?").arg(ALaCarte(NomCarte(carte)));
        q.indice = (nomPosition.isEmpty() ? QStringLiteral("Position %1").arg(q.position) : nomPosition) +
                   QStringLiteral(" – ") + (nomTheme.isEmpty() ? QString::fromStdString(q.theme) : nomTheme);
        for (const qint16 n : AutresCartes(carte, hasard)) {
            if (static_cast<int>(q.choix.size()) == voulus)
                break;
            const QString extrait = textes.Lecture(n, q.position, q.theme);
            const bool deja = extrait == juste.texte || std::any_of(q.choix.begin(), q.choix.end(),
                                                                    [&](const Choix &c) { return c.texte == extrait; });
            if (!extrait.isEmpty() && !deja)
                q.choix.push_back({n, extrait});
        }
        break;
    }
    }
    if (static_cast<int>(q.choix.size()) < voulus)
        return std::nullopt;
    q.pourquoi = Pourquoi(lecon, element.sorte, q.position);
    Melange(q, std::move(juste), hasard);
    return q;
}

std::vector<Question> QuestionsDeSeance(const Progres &progres, QDate aujourdhui, TextesEntrainement &textes,
                                        std::mt19937 &hasard, const ChoixSeance &choix)
{
    const int nombre = choix.nombre;
    // The day's limit counts the new items that make a question: one whose
    // texts are missing leaves its place to the next.
    int nouveauxPermis = std::max(0, choix.nouveauxParJour - NouveauxDuJour(progres, aujourdhui));
    ChoixSeance tousLesNouveaux = choix;
    tousLesNouveaux.nouveauxParJour = kNouveauxParJourMax;
    std::vector<Question> r;
    std::set<qint16> cartes;
    std::vector<Element> ecartes;
    const auto prend = [&](const Element &e) {
        const bool nouveau = !progres.count(e);
        if (static_cast<int>(r.size()) >= nombre || (nouveau && nouveauxPermis == 0))
            return;
        if (auto q = ConstruitQuestion(e, textes, hasard)) {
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
        // would tell the answer of the next.
        if (!du && cartes.count(e.carte))
            ecartes.push_back(e);
        else
            prend(e);
    }
    for (const Element &e : ecartes)
        prend(e);
    return r;
}
