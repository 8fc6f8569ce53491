// The questions on numbers: a card's numeral and its name both ways, the
// synthesis card of a cross, a house of the wheel and its domain.
#include "casestirage.h"
#include "fabriquequestions.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// The cards whose numeral looks most like this one's: its neighbours in the
// series ("XVIII" among "XVII", "XVIIII", "XVI").
std::vector<qint16> NumerosVoisins(qint16 carte, std::mt19937 &hasard)
{
    std::vector<qint16> proches;
    for (const int ecart : {-2, -1, 1, 2})
        if (const int n = carte + ecart; n >= 1 && n <= 21 && carte != 22)
            proches.push_back(static_cast<qint16>(n));
    std::shuffle(proches.begin(), proches.end(), hasard);
    if (proches.size() > 2)
        proches.resize(2);
    for (const qint16 n : Distracteurs(carte, hasard, 0))
        if (std::find(proches.begin(), proches.end(), n) == proches.end())
            proches.push_back(n);
    return proches;
}

QString AucunNumero()
{
    return QStringLiteral("Aucun numéro");
}

// The numeral as an answer: the Mat has none.
QString Numeral(qint16 carte)
{
    const QString c = ChiffreCarte(carte);
    return c.isEmpty() ? AucunNumero() : c;
}

// What a house's title says of it: "Maison V – L’amour, le plaisir et la
// création" gives "Maison V" and "L’amour, le plaisir et la création".
std::pair<QString, QString> PartiesMaison(const QString &titre)
{
    const qsizetype tiret = titre.indexOf(QStringLiteral(" – "));
    if (tiret < 0)
        return {};
    return {titre.left(tiret).trimmed(), titre.mid(tiret + 3).trimmed()};
}

}  // namespace

std::optional<Question> QuestionNumero(Question q, TextesEntrainement &textes, std::mt19937 &hasard)
{
    const qint16 carte = q.Carte();
    const QString nom = NomCarte(carte);
    const bool versLeNom = std::bernoulli_distribution(0.5)(hasard);
    if (versLeNom) {
        q.enonce = carte == 22 ? QStringLiteral("Quelle lame ne porte aucun numéro\u00A0?")
                               : QStringLiteral("Quelle lame porte le numéro %1\u00A0?").arg(ChiffreCarte(carte));
        q.reponseDite = DansLaPhrase(nom);
    } else {
        q.enonce = QStringLiteral("Quel est le numéro %1\u00A0?").arg(DeLaCarte(nom));
        q.reponseDite = carte == 22 ? QStringLiteral("aucun numéro\u00A0: le Mat n’en porte pas")
                                    : QStringLiteral("le numéro ") + ChiffreCarte(carte);
    }
    for (const qint16 n : NumerosVoisins(carte, hasard))
        if (static_cast<int>(q.choix.size()) < NombreDeChoix(Sorte::Numero) - 1)
            q.choix.push_back({n, versLeNom ? NomCarte(n) : Numeral(n)});
    const QString nombre = textes.Lecon(carte).nombre;
    q.pourquoi = !nombre.isEmpty() ? nombre
                 : carte == 22     ? QStringLiteral("Le Mat ne porte aucun numéro.")
                                   : nom + QStringLiteral(" porte le numéro ") + ChiffreCarte(carte) + u'.';
    PlaceLaBonne(q, {carte, versLeNom ? nom : Numeral(carte)}, hasard);
    return q;
}

std::optional<Question> QuestionSynthese(Question q, TextesEntrainement &, std::mt19937 &hasard)
{
    const qint16 voulue = q.Carte();
    // Four distinct cards whose synthesis is the item's card, drawn among
    // all the crosses that give it (from 2 for the Hermit… to hundreds).
    static const std::vector<std::vector<std::array<qint16, 4>>> croixParSynthese = [] {
        std::vector<std::vector<std::array<qint16, 4>>> r(23);
        for (qint16 a = 1; a <= 22; ++a)
            for (qint16 b = a + 1; b <= 22; ++b)
                for (qint16 c = b + 1; c <= 22; ++c)
                    for (qint16 d = c + 1; d <= 22; ++d)
                        r[static_cast<std::size_t>(CarteSynthese(a, b, c, d))].push_back({a, b, c, d});
        return r;
    }();
    if (voulue < 1 || voulue > 22 || croixParSynthese[static_cast<std::size_t>(voulue)].empty())
        return std::nullopt;
    const auto &possibles = croixParSynthese[static_cast<std::size_t>(voulue)];
    std::array<qint16, 4> croix =
        possibles[std::uniform_int_distribution<std::size_t>(0, possibles.size() - 1)(hasard)];
    std::shuffle(croix.begin(), croix.end(), hasard);
    QStringList noms;
    for (const qint16 c : croix)
        noms << DansLaPhrase(NomCarte(c));
    q.enonce = QStringLiteral("Quelle est la carte de synthèse de cette croix\u00A0?");
    q.indice = noms.mid(0, 3).join(QStringLiteral(", ")) + QStringLiteral(" et ") + noms[3];
    q.indice[0] = q.indice[0].toUpper();
    q.nomIndice = QStringLiteral("Les quatre cartes");

    // The sum written out, the Mat counted as 22, then reduced once.
    const int somme = croix[0] + croix[1] + croix[2] + croix[3];
    QStringList termes;
    for (const qint16 c : croix)
        termes << QString::number(c);
    q.pourquoi = termes.join(QStringLiteral(" + ")) + QStringLiteral(" = ") + QString::number(somme);
    if (somme > 22)
        q.pourquoi += QStringLiteral(", puis %1 + %2 = %3").arg(somme / 10).arg(somme % 10).arg(voulue);
    q.pourquoi += QStringLiteral("\u00A0: ") + DansLaPhrase(NomCarte(voulue)) + u'.';
    if (std::find(croix.begin(), croix.end(), 22) != croix.end())
        q.pourquoi += QStringLiteral(" Le Mat compte pour 22.");

    // The slips a learner makes: the Mat counted as nothing, the sum not
    // reduced or reduced when it should not be, one off.
    std::vector<int> erreurs;
    if (std::find(croix.begin(), croix.end(), 22) != croix.end())
        erreurs.push_back(CarteSynthese(croix[0] % 22, croix[1] % 22, croix[2] % 22, croix[3] % 22));
    if (somme <= 22 && somme >= 10)
        erreurs.push_back(somme / 10 + somme % 10);
    const bool auDessus = std::bernoulli_distribution(0.5)(hasard);
    erreurs.push_back(auDessus ? voulue + 1 : voulue - 1);
    erreurs.push_back(auDessus ? voulue - 1 : voulue + 1);
    for (const qint16 n : Distracteurs(voulue, hasard, 0))
        erreurs.push_back(n);
    for (const int n : erreurs) {
        if (static_cast<int>(q.choix.size()) == NombreDeChoix(Sorte::Synthese) - 1)
            break;
        const bool deja =
            n == voulue || std::any_of(q.choix.begin(), q.choix.end(), [&](const Choix &c) { return c.carte == n; });
        if (n >= 1 && n <= 22 && !deja)
            q.choix.push_back({static_cast<qint16>(n), NomCarte(static_cast<qint16>(n))});
    }
    q.reponseDite = DansLaPhrase(NomCarte(voulue));
    PlaceLaBonne(q, {voulue, NomCarte(voulue)}, hasard);
    return q;
}

std::optional<Question> QuestionMaison(Question q, TextesEntrainement &textes, std::mt19937 &hasard)
{
    const int maison = q.Carte();
    const auto [nom, domaine] = PartiesMaison(textes.Maison(maison));
    if (nom.isEmpty() || domaine.isEmpty())
        return std::nullopt;
    // The opposite house and the neighbours first: the pairs the wheel is
    // read by, and those the learner mixes up.
    std::vector<int> autres{(maison + 5) % 12 + 1};
    std::vector<int> reste;
    for (int h = 1; h <= kNombreMaisons; ++h)
        if (h != maison && h != autres[0])
            reste.push_back(h);
    std::shuffle(reste.begin(), reste.end(), hasard);
    std::stable_partition(reste.begin(), reste.end(), [&](int h) { return std::abs(h - maison) == 1; });
    autres.insert(autres.end(), reste.begin(), reste.end());

    const bool versLeDomaine = std::bernoulli_distribution(0.5)(hasard);
    if (versLeDomaine) {
        q.enonce = QStringLiteral("Quel domaine la %1 éclaire-t-elle\u00A0?").arg(nom);
        q.reponseDite = EnMinuscule(domaine);
    } else {
        q.enonce = QStringLiteral("Quelle maison de la roue parle de ce domaine\u00A0?");
        q.indice = domaine;
        q.nomIndice = QStringLiteral("Domaine");
        q.reponseDite = QStringLiteral("la ") + nom;
    }
    for (const int h : autres) {
        if (static_cast<int>(q.choix.size()) == NombreDeChoix(Sorte::Maison) - 1)
            break;
        const auto [sonNom, sonDomaine] = PartiesMaison(textes.Maison(h));
        if (!sonNom.isEmpty() && !sonDomaine.isEmpty() && sonNom != nom && sonDomaine != domaine)
            q.choix.push_back({0, versLeDomaine ? sonDomaine : sonNom, h});
    }
    q.pourquoi = textes.IntroMaison(maison);
    PlaceLaBonne(q, {0, versLeDomaine ? domaine : nom, maison}, hasard);
    return q;
}
