/*
 * Runs a session over a fixed list of questions. Repond records the first valid answer to the
 * current question, fills aRegistrer_ with that answer's log lines and moves the item in the
 * session's own copy of the progress. Suivante advances only after such an answer. aRegistrer_ is
 * replaced at each recorded answer, so it must be read before the next one.
 */
#include "seance.h"

#include <algorithm>

Seance::Seance(std::vector<Question> questions, Progres progres, QDate aujourdhui, double retention)
    : questions_(std::move(questions)), progres_(std::move(progres)), aujourdhui_(aujourdhui), retention_(retention)
{
}

bool Seance::Repond(int choix, double duree, int seconde)
{
    // Once answered, this repeats whether the kept answer was right and records nothing; once the
    // session is over it returns false without calling Courante().
    if (Terminee() || donnee_)
        return donnee_ && *donnee_ == Courante().bonne;
    const Question &q = Courante();
    if (choix < 0 || choix >= static_cast<int>(q.choix.size()))
        return false;
    donnee_ = choix;
    const bool juste = choix == q.bonne;
    const auto i = progres_.find(q.element);
    const std::optional<Etape> avant = i == progres_.end() ? std::nullopt : std::optional<Etape>(i->second);
    aRegistrer_.clear();
    LigneRegistre ligne;
    ligne.jour = aujourdhui_;
    ligne.seconde = std::clamp(seconde, 0, 86399);
    ligne.element = q.element;
    // An item known so far from ENTRAINE.FIC alone: the log starts it from
    // where it stood.
    if (avant && !avant->dansRegistre) {
        LigneRegistre depart = ligne;
        depart.depart = true;
        depart.boite = avant->boite;
        depart.echeance = avant->echeance;
        aRegistrer_ += FormateLigne(depart);
    }
    ligne.juste = juste;
    ligne.duree = duree;
    ligne.position = q.position;
    ligne.theme = q.theme;
    aRegistrer_ += FormateLigne(ligne);
    Etape apres = ApresReponse(avant, juste, aujourdhui_, retention_);
    // Marked as logged so that a later answer to the same item in this session writes no second
    // starting line.
    apres.dansRegistre = true;
    progres_[q.element] = apres;
    if (juste)
        ++score_;
    else if (std::find(aRevoir_.begin(), aRevoir_.end(), q.Carte()) == aRevoir_.end())
        aRevoir_.push_back(q.Carte());
    return juste;
}

void Seance::Suivante()
{
    if (Terminee() || !donnee_)
        return;
    ++indice_;
    donnee_.reset();
}
