#include "semblables.h"

#include <algorithm>
#include <utility>

namespace {

// Pairs of cards a learner confuses: by their picture (seated crowned
// figures, women pouring water, the lights of the sky, walkers with a
// staff…) or by their meaning (balance, sudden change, success, waiting).
constexpr std::pair<qint16, qint16> kCartesSemblables[] = {
    // Pictures.
    {2, 3},    // the Popess and the Empress: crowned women on a throne
    {2, 8},    // the Popess and Justice: seated women, seen from the front
    {3, 8},    // the Empress and Justice
    {4, 5},    // the Emperor and the Pope: crowned men on a throne
    {5, 6},    // the Pope and the Lover: a tall figure among smaller ones
    {3, 11},   // the Empress and Strength: a young woman with a wide hat or crown
    {14, 17},  // Temperance and the Star: women pouring water
    {17, 18},  // the Star and the Moon: the night sky
    {18, 19},  // the Moon and the Sun: a great light above two figures
    {9, 22},   // the Hermit and the Fool: walkers with a staff
    {1, 22},   // the Magician and the Fool: a young man setting out
    {15, 16},  // the Devil and the Tower: figures fallen or bound below
    {20, 21},  // Judgement and the World: the angel, the naked figure, the corners
    {10, 12},  // the Wheel and the Hanged Man: a body turned round
    {7, 4},    // the Chariot and the Emperor: a crowned man in armour
    // Meanings.
    {8, 14},   // balance and harmony
    {13, 16},  // a sudden end
    {19, 21},  // success
    {9, 12},   // waiting, withdrawal
    {10, 20},  // a cycle that turns, a renewal
    {2, 9},    // hidden knowledge
    {15, 18},  // illusion, what binds in the dark
    {1, 7},    // setting out, moving forward
    {11, 7},   // mastery
};

}  // namespace

std::vector<qint16> CartesSemblables(qint16 carte)
{
    std::vector<qint16> r;
    for (const auto &[a, b] : kCartesSemblables) {
        if (a == carte)
            r.push_back(b);
        else if (b == carte)
            r.push_back(a);
    }
    return r;
}

const std::vector<LecturesVoisines> &PairesDeLecturesVoisines()
{
    // Written by hand from the first sentences of the cross texts: two
    // sentences are neighbours when a learner who knows both cards could
    // still defend either one for the card asked. Words shared are no guide:
    // nearly every pair of sentences of a position shares some.
    static const std::vector<LecturesVoisines> paires = {
        // Sentiments, position 1: what works for you in love.
        {1, "SEN", 3, 15},   // charme
        {1, "SEN", 3, 19},   // charme et rayonnement
        {1, "SEN", 15, 19},  // magnétisme et rayonnement
        {1, "SEN", 4, 8},    // des fondations, une base
        {1, "SEN", 6, 10},   // un climat, un vent favorables
        {1, "SEN", 6, 16},   // la chance qui vous sourit
        {1, "SEN", 10, 16},  // le vent qui tourne
        {1, "SEN", 7, 11},   // élan, énergie
        {1, "SEN", 19, 21},  // rayonnement, épanouissement
        {1, "SEN", 14, 18},  // douceur, sensibilité
        {1, "SEN", 2, 9},    // profondeur, maturité
        {1, "SEN", 1, 20},   // commencer, souffle nouveau
        {1, "SEN", 5, 17},   // parole donnée, sincérité
        // Sentiments, position 2: what stands in love's way.
        {2, "SEN", 1, 3},    // manque de sincérité, apparences
        {2, "SEN", 4, 5},    // contrôle, règles
        {2, "SEN", 4, 8},    // contrôle, exigence
        {2, "SEN", 5, 8},    // règles, exigence
        {2, "SEN", 5, 20},   // jugements
        {2, "SEN", 19, 20},  // certitude, jugement hâtif
        {2, "SEN", 7, 22},   // course, fuite
        {2, "SEN", 9, 21},   // à l’écart, fermeture
        {2, "SEN", 2, 21},   // silence, fermeture
        {2, "SEN", 10, 16},  // instabilité, rupture
        {2, "SEN", 13, 16},  // une fin, une rupture
        {2, "SEN", 11, 15},  // rapport de force, lien qui retient
        {2, "SEN", 17, 18},  // idéal, illusions
        // Sentiments, position 3: the advice in love.
        {3, "SEN", 3, 5},    // parler
        {3, "SEN", 3, 14},   // parler, dialogue
        {3, "SEN", 5, 14},   // dialogue
        {3, "SEN", 2, 5},    // écoute
        {3, "SEN", 2, 14},   // écoute, dialogue
        {3, "SEN", 2, 9},    // réflexion, recul
        {3, "SEN", 9, 12},   // recul, ne rien forcer
        {3, "SEN", 12, 22},  // ne rien forcer, lâcher prise
        {3, "SEN", 13, 16},  // faire le ménage, se remettre en question
        {3, "SEN", 8, 16},   // regarder en face
        {3, "SEN", 8, 15},   // honnêteté
        {3, "SEN", 15, 17},  // honnêteté, sincérité
        {3, "SEN", 17, 19},  // sincérité, clarté
        {3, "SEN", 7, 11},   // assurance, courage
        {3, "SEN", 6, 18},   // le cœur, les émotions
        {3, "SEN", 4, 21},   // concrétiser, accomplir
        {3, "SEN", 1, 20},   // recommencer, revivre
        {3, "SEN", 10, 13},  // changer de saison, faire le ménage
        // Sentiments, position 4: where love is going.
        {4, "SEN", 1, 20},   // renouveau
        {4, "SEN", 1, 22},   // renouveau, mouvement
        {4, "SEN", 20, 22},  // renouveau, mouvement
        {4, "SEN", 2, 13},   // approfondissement, transformation
        {4, "SEN", 3, 21},   // épanouissement, accomplissement
        {4, "SEN", 3, 19},   // épanouissement, issue lumineuse
        {4, "SEN", 19, 21},  // issue lumineuse, accomplissement
        {4, "SEN", 3, 6},    // épanouissement, union heureuse
        {4, "SEN", 5, 6},    // engagement, union
        {4, "SEN", 3, 7},    // épanouissement, succès
        {4, "SEN", 7, 19},   // succès, issue lumineuse
        {4, "SEN", 7, 21},   // succès, accomplissement
        {4, "SEN", 4, 8},    // stabilité, équilibre
        {4, "SEN", 4, 14},   // stabilité, calme
        {4, "SEN", 8, 14},   // équilibre, calme
        {4, "SEN", 14, 17},  // calme, apaisement
        {4, "SEN", 9, 12},   // lenteur, attente
        {4, "SEN", 12, 18},  // attente, avenir voilé
        {4, "SEN", 10, 16},  // tournant
        {4, "SEN", 10, 13},  // tournant, transformation
        {4, "SEN", 13, 16},  // transformation, tournant
        // Travail, position 1: what works for you at work.
        {1, "TRA", 1, 21},   // tout pour réussir
        {1, "TRA", 2, 5},    // connaissances, savoir
        {1, "TRA", 2, 9},    // connaissances, expérience
        {1, "TRA", 5, 9},    // savoir, expérience
        {1, "TRA", 3, 6},    // aisance relationnelle, relations
        {1, "TRA", 3, 14},   // aisance, diplomatie
        {1, "TRA", 6, 14},   // relations, diplomatie
        {1, "TRA", 7, 11},   // dynamisme, énergie
        {1, "TRA", 7, 19},   // dynamisme, énergie
        {1, "TRA", 11, 19},  // énergie
        {1, "TRA", 10, 20},  // circonstances favorables, bonne nouvelle
        {1, "TRA", 10, 16},  // un changement qui sert
        {1, "TRA", 16, 20},  // un événement qui sert
        {1, "TRA", 17, 18},  // inspiration, intuition
        {1, "TRA", 12, 17},  // originalité, inspiration
        {1, "TRA", 12, 18},  // originalité, imagination
        // Travail, position 2: what stands in the way at work.
        {2, "TRA", 2, 9},    // rien ne bouge
        {2, "TRA", 2, 12},   // immobilité, blocage
        {2, "TRA", 2, 14},   // immobilité, ralenti
        {2, "TRA", 9, 12},   // lenteur, blocage
        {2, "TRA", 9, 14},   // lenteur, ralenti
        {2, "TRA", 12, 14},  // blocage, ralenti
        {2, "TRA", 4, 5},    // autorité, cadre
        {2, "TRA", 4, 8},    // rigidité
        {2, "TRA", 5, 8},    // cadre
        {2, "TRA", 7, 19},   // excès d’ambition, d’assurance
        {2, "TRA", 7, 20},   // vitesse, hâte
        {2, "TRA", 17, 19},  // confiance excessive
        {2, "TRA", 19, 21},  // assurance, réussite passée
        {2, "TRA", 10, 13},  // changements subis
        {2, "TRA", 10, 16},  // changements, imprévu
        {2, "TRA", 13, 16},  // bouleversement, imprévu
        {2, "TRA", 10, 22},  // changements, instabilité
        {2, "TRA", 16, 22},  // imprévu, instabilité
        {2, "TRA", 11, 15},  // lutte, rapport de force
        {2, "TRA", 1, 3},    // incohérence, manque de réalisation
        {2, "TRA", 6, 18},   // indécision, flou
        // Travail, position 3: the advice at work.
        {3, "TRA", 1, 3},    // agir maintenant
        {3, "TRA", 1, 7},    // se lancer, agir
        {3, "TRA", 1, 22},   // se lancer, bouger
        {3, "TRA", 7, 22},   // agir, bouger
        {3, "TRA", 1, 20},   // se lancer, renouveau
        {3, "TRA", 20, 22},  // renouveau, bouger
        {3, "TRA", 7, 15},   // détermination, ambition
        {3, "TRA", 15, 21},  // ambition
        {3, "TRA", 10, 20},  // tourner la page, renouveau
        {3, "TRA", 16, 20},  // situation figée, renouveau
        {3, "TRA", 16, 22},  // situation figée, bouger
        {3, "TRA", 2, 9},    // préparer, ne pas se précipiter
        {3, "TRA", 9, 14},   // prendre son temps, juste rythme
        {3, "TRA", 4, 8},    // organisation, règles
        {3, "TRA", 8, 19},   // clarté, transparence
        {3, "TRA", 3, 5},    // s’exprimer, dialoguer
        {3, "TRA", 5, 19},   // dialogue, entente
        {3, "TRA", 6, 13},   // choisir, trancher
        {3, "TRA", 10, 13},  // tourner la page, trancher
        {3, "TRA", 17, 18},  // inspiration, intuition
        // Travail, position 4: where work is going.
        {4, "TRA", 1, 20},   // nouveau départ
        {4, "TRA", 1, 10},   // nouveau départ, nouveau cycle
        {4, "TRA", 10, 20},  // nouveau cycle, nouveau départ
        {4, "TRA", 10, 13},  // nouveau cycle, transformation
        {4, "TRA", 13, 20},  // transformation, nouveau départ
        {4, "TRA", 3, 7},    // réussite, succès
        {4, "TRA", 3, 19},   // réussite, succès
        {4, "TRA", 3, 21},   // réussite
        {4, "TRA", 7, 19},   // succès
        {4, "TRA", 7, 21},   // succès, réussite
        {4, "TRA", 19, 21},  // succès, réussite
        {4, "TRA", 3, 15},   // réussite, ambition qui paie
        {4, "TRA", 7, 15},   // succès, ambition qui paie
        {4, "TRA", 15, 19},  // ambition qui paie, succès
        {4, "TRA", 15, 21},  // ambition qui paie, réussite
        {4, "TRA", 9, 15},   // des fruits
        {4, "TRA", 4, 8},    // position solide, stabilité
        {4, "TRA", 5, 6},    // accord, choix satisfaisants
        {4, "TRA", 9, 12},   // retard, attente
        {4, "TRA", 9, 18},   // retard, décision remise
        {4, "TRA", 12, 18},  // attente, décision remise
        {4, "TRA", 9, 14},   // retard, pas à pas
        {4, "TRA", 14, 17},  // amélioration, éclaircie
        // Finances, position 1: what works for you with money.
        {1, "FIN", 2, 9},    // prudence
        {1, "FIN", 2, 8},    // prudence, rigueur
        {1, "FIN", 8, 9},    // rigueur, prudence
        {1, "FIN", 8, 11},   // rigueur, maîtrise
        {1, "FIN", 4, 21},   // bases solides, complètes
        {1, "FIN", 4, 14},   // bases solides, équilibre
        {1, "FIN", 10, 17},  // chance
        {1, "FIN", 10, 20},  // chance, nouvelle favorable
        {1, "FIN", 10, 16},  // un changement heureux
        {1, "FIN", 12, 22},  // détachement
        {1, "FIN", 13, 16},  // choix radicaux, changement brusque
        {1, "FIN", 7, 15},   // esprit d’entreprise, talent pour l’argent
        {1, "FIN", 3, 7},    // moyens d’améliorer sa situation
        // Finances, position 2: what stands in money's way.
        {2, "FIN", 2, 12},   // blocage, argent immobilisé
        {2, "FIN", 2, 14},   // blocage, argent qui circule mal
        {2, "FIN", 12, 14},  // immobilisé, circule mal
        {2, "FIN", 9, 14},   // lenteur
        {2, "FIN", 9, 12},   // lenteur, immobilisation
        {2, "FIN", 4, 5},    // rigidité, principes
        {2, "FIN", 4, 8},    // rigidité, contraintes
        {2, "FIN", 5, 8},    // institutions, administration
        {2, "FIN", 1, 6},    // dispersion, hésitations
        {2, "FIN", 1, 17},   // dispersion, fuite de l’argent
        {2, "FIN", 7, 22},   // emballement, imprudence
        {2, "FIN", 19, 22},  // optimisme, imprudence
        {2, "FIN", 7, 19},   // emballement, optimisme
        {2, "FIN", 19, 20},  // optimisme, dépense anticipée
        {2, "FIN", 20, 22},  // dépense anticipée, imprudence
        {2, "FIN", 17, 22},  // négligence, imprudence
        {2, "FIN", 14, 17},  // argent qui circule mal, qui s’écoule
        {2, "FIN", 13, 16},  // perte, coup dur
        {2, "FIN", 10, 16},  // variations, coup dur
        // Finances, position 3: the advice with money.
        {3, "FIN", 2, 8},    // examiner, compter
        {3, "FIN", 2, 9},    // examiner
        {3, "FIN", 2, 12},   // prendre le temps
        {3, "FIN", 2, 13},   // examiner, passer au crible
        {3, "FIN", 8, 9},    // compter, examiner
        {3, "FIN", 8, 13},   // compter, passer au crible
        {3, "FIN", 9, 12},   // lentement, sans précipitation
        {3, "FIN", 9, 13},   // examiner, passer au crible
        {3, "FIN", 4, 7},    // reprendre en main, piloter
        {3, "FIN", 4, 11},   // reprendre en main
        {3, "FIN", 7, 11},   // piloter, maîtriser
        {3, "FIN", 6, 16},   // choix clair, décision franche
        {3, "FIN", 18, 19},  // éclairer, clarté
        {3, "FIN", 15, 18},  // regarder en face, éclairer l’ombre
        {3, "FIN", 3, 17},   // compétences, capacités
        {3, "FIN", 10, 21},  // cycles, vision globale
        {3, "FIN", 1, 20},   // initiative, réveil
        // Finances, position 4: where money is going.
        {4, "FIN", 1, 10},   // nouveau départ, nouveau cycle
        {4, "FIN", 10, 22},  // nouveau cycle, changements
        {4, "FIN", 16, 22},  // changements
        {4, "FIN", 13, 16},  // bouleversement
        {4, "FIN", 13, 22},  // transformation, changements
        {4, "FIN", 10, 13},  // nouveau cycle, transformation
        {4, "FIN", 10, 16},  // changement
        {4, "FIN", 2, 4},    // stabilité
        {4, "FIN", 2, 9},    // patience, consolidation
        {4, "FIN", 4, 9},    // stabilité, consolidation
        {4, "FIN", 9, 17},   // avec le temps, peu à peu
        {4, "FIN", 2, 17},   // patience, peu à peu
        {4, "FIN", 11, 17},  // reprendre le dessus, se rétablir
        {4, "FIN", 6, 8},    // équilibre
        {4, "FIN", 8, 14},   // équilibre, harmonie
        {4, "FIN", 6, 14},   // équilibre, harmonie
        {4, "FIN", 3, 15},   // abondance, ampleur
        {4, "FIN", 3, 7},    // abondance, progrès
        {4, "FIN", 7, 15},   // progrès, ampleur
        {4, "FIN", 3, 19},   // abondance, issue favorable
        {4, "FIN", 7, 19},   // progrès, issue favorable
        {4, "FIN", 15, 19},  // ampleur, issue favorable
        {4, "FIN", 19, 21},  // issue favorable, accomplissement
        {4, "FIN", 3, 21},   // abondance, accomplissement
        {4, "FIN", 19, 20},  // issue favorable, bonne nouvelle
        {4, "FIN", 5, 19},   // issue favorable
        {4, "FIN", 12, 18},  // en suspens, mouvante
    };
    return paires;
}

bool SontVoisines(qint16 a, qint16 b, int position, const std::string &theme)
{
    const auto &paires = PairesDeLecturesVoisines();
    return std::any_of(paires.begin(), paires.end(), [&](const LecturesVoisines &p) {
        return p.position == position && theme == p.theme && ((p.a == a && p.b == b) || (p.a == b && p.b == a));
    });
}
