// The questions on the cross's readings: which reading fits a card, which
// card a reading belongs to, at which position it is read, and which
// sentence is a card's light or its shadow.
#include "fabriquequestions.h"
#include "semblables.h"

#include <algorithm>

namespace {

// A position and a theme drawn for a reading question, with the clue that
// names them: "1re carte – Ce qui est en votre faveur – Sentiments".
void TireLaPlace(Question &q, TextesEntrainement &textes, std::mt19937 &hasard, bool avecPosition)
{
    std::uniform_int_distribution<int> position(1, 4), theme(0, 2);
    q.position = position(hasard);
    q.theme = kThemesCroix[theme(hasard)];
    const QString nomTheme = textes.Theme(q.theme);
    const QString theme_ = nomTheme.isEmpty() ? QString::fromStdString(q.theme) : nomTheme;
    if (!avecPosition) {
        q.indice = theme_;
        return;
    }
    const QString nomPosition = textes.Position(q.position);
    q.indice = (nomPosition.isEmpty() ? QStringLiteral("Position %1").arg(q.position) : nomPosition) +
               QStringLiteral(" – ") + theme_;
}

// The position's introduction explains where a reading belongs; what
// opposes the querent is read on the card's shadow side.
QString PourquoiLecture(const Question &q, TextesEntrainement &textes)
{
    if (const QString intro = textes.IntroPosition(q.position); !intro.isEmpty())
        return intro;
    const TexteLecon lecon = textes.Lecon(q.Carte());
    return q.position == 2 && !lecon.ombre.isEmpty() ? lecon.ombre : lecon.lumiere;
}

QString LaLecture(const Question &q)
{
    return QStringLiteral("la lecture ") + DeLaCarte(NomCarte(q.Carte())) + QStringLiteral(" en ") + Rang(q.position) +
           QStringLiteral(" position");
}

// Other cards' extracts at the question's place: none that reads like the
// right one or another one offered, or says nearly the same as the right one.
template <typename Prend>
void ExtraitsVoisinsExclus(const Question &q, const QString &lecture, TextesEntrainement &textes, std::mt19937 &hasard,
                           Prend prend)
{
    std::vector<QString> offerts{lecture};
    for (const qint16 n : Distracteurs(q.Carte(), hasard, 0)) {
        if (static_cast<int>(offerts.size()) == NombreDeChoix(q.element.sorte))
            break;
        const QString extrait = textes.Lecture(n, q.position, q.theme);
        if (!extrait.isEmpty() && std::find(offerts.begin(), offerts.end(), extrait) == offerts.end() &&
            !SontVoisines(q.Carte(), n, q.position, q.theme) && prend(n, extrait))
            offerts.push_back(extrait);
    }
}

}  // namespace

std::optional<Question> QuestionLecture(Question q, TextesEntrainement &textes, std::mt19937 &hasard)
{
    const qint16 carte = q.Carte();
    TireLaPlace(q, textes, hasard, true);
    Choix juste{carte, textes.Lecture(carte, q.position, q.theme)};
    if (juste.texte.isEmpty())
        return std::nullopt;
    q.enonce = QStringLiteral("Quelle lecture convient %1 dans cette position\u00A0?").arg(ALaCarte(NomCarte(carte)));
    q.nomIndice = QStringLiteral("Position et thème");
    q.illustration = Illustration::Lame;
    q.reponsesEnColonne = true;
    ExtraitsVoisinsExclus(q, juste.texte, textes, hasard, [&](qint16 n, const QString &extrait) {
        q.choix.push_back({n, extrait});
        return true;
    });
    q.pourquoi = PourquoiLecture(q, textes);
    q.reponseDite = LaLecture(q);
    PlaceLaBonne(q, std::move(juste), hasard);
    return q;
}

std::optional<Question> QuestionLameDeLecture(Question q, TextesEntrainement &textes, std::mt19937 &hasard)
{
    const qint16 carte = q.Carte();
    TireLaPlace(q, textes, hasard, true);
    const QString lecture = textes.Lecture(carte, q.position, q.theme);
    if (lecture.isEmpty() || !textes.AImage(carte))
        return std::nullopt;
    q.enonce = QStringLiteral("À quelle lame cette lecture appartient-elle\u00A0?");
    q.indice = q.indice + QStringLiteral("\u00A0: «\u00A0") + lecture + QStringLiteral("\u00A0»");
    q.nomIndice = QStringLiteral("Position, thème et lecture");
    q.reponsesEnImages = true;
    Choix juste{carte, NomCarte(carte)};
    ExtraitsVoisinsExclus(q, lecture, textes, hasard, [&](qint16 n, const QString &) {
        if (!textes.AImage(n))
            return false;
        q.choix.push_back({n, NomCarte(n)});
        return true;
    });
    q.pourquoi = PourquoiLecture(q, textes);
    q.reponseDite = LaLecture(q);
    PlaceLaBonne(q, std::move(juste), hasard);
    return q;
}

std::optional<Question> QuestionPosition(Question q, TextesEntrainement &textes, std::mt19937 &hasard)
{
    const qint16 carte = q.Carte();
    TireLaPlace(q, textes, hasard, false);
    const QString theme = q.indice;
    const QString lecture = textes.Lecture(carte, q.position, q.theme);
    if (lecture.isEmpty())
        return std::nullopt;
    q.enonce =
        QStringLiteral("À quelle position de la croix lit-on cette phrase %1\u00A0?").arg(DeLaCarte(NomCarte(carte)));
    q.indice = theme + QStringLiteral("\u00A0: «\u00A0") + lecture + QStringLiteral("\u00A0»");
    q.nomIndice = QStringLiteral("Thème et lecture");
    q.illustration = Illustration::Lame;
    q.reponsesEnColonne = true;
    Choix juste;
    for (int p = 1; p <= 4; ++p) {
        const QString nom = textes.Position(p);
        Choix c{0, nom.isEmpty() ? QStringLiteral("%1 carte").arg(Rang(p)) : nom, p};
        // The card's reading at each position must differ, or two would be right.
        const QString sienne = textes.Lecture(carte, p, q.theme);
        if (sienne.isEmpty() || (p != q.position && sienne == lecture))
            return std::nullopt;
        if (p == q.position)
            juste = c;
        else
            q.choix.push_back(c);
    }
    // The positions keep their order: 1 to 4 is what the learner knows.
    q.choix.insert(q.choix.begin() + (q.position - 1), juste);
    q.bonne = q.position - 1;
    q.pourquoi = PourquoiLecture(q, textes);
    q.reponseDite = QStringLiteral("la ") + Rang(q.position) + QStringLiteral(" position");
    return q;
}

std::optional<Question> QuestionFace(Question q, TextesEntrainement &textes, std::mt19937 &hasard)
{
    const qint16 carte = q.Carte();
    const TexteLecon lecon = textes.Lecon(carte);
    if (lecon.lumiere.isEmpty() || lecon.ombre.isEmpty())
        return std::nullopt;
    // Every answer is the same side of a different card: a shadow reads darker
    // than a light, so a mixed choice could be won on tone alone.
    const bool ombre = std::bernoulli_distribution(0.5)(hasard);
    const int cote = ombre ? 2 : 1;
    const auto phrase = [&](qint16 n) {
        const TexteLecon l = n == carte ? lecon : textes.Lecon(n);
        const QString &rubrique = ombre ? l.ombre : l.lumiere;
        return rubrique.mid(rubrique.indexOf(u':') + 1).trimmed();
    };
    const QString nom = NomCarte(carte);
    const QString face = (ombre ? QStringLiteral("l’ombre ") : QStringLiteral("la lumière ")) + DeLaCarte(nom);
    q.enonce = QStringLiteral("Quelle phrase dit %1 ?").arg(face);
    q.illustration = Illustration::Lame;
    q.reponsesEnColonne = true;
    Choix juste{carte, phrase(carte), cote};
    std::vector<QString> offerts{juste.texte};
    for (const qint16 n : Distracteurs(carte, hasard)) {
        if (static_cast<int>(offerts.size()) == NombreDeChoix(Sorte::Face))
            break;
        const QString autre = phrase(n);
        if (!autre.isEmpty() && std::find(offerts.begin(), offerts.end(), autre) == offerts.end()) {
            offerts.push_back(autre);
            q.choix.push_back({n, autre, cote});
        }
    }
    // The other side shows what the card is not.
    q.pourquoi = ombre ? lecon.lumiere : lecon.ombre;
    q.reponseDite = face;
    PlaceLaBonne(q, std::move(juste), hasard);
    return q;
}
