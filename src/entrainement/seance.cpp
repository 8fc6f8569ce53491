#include "seance.h"

#include <algorithm>

Seance::Seance(std::vector<Question> questions, Progres progres, QDate aujourdhui)
    : questions_(std::move(questions)), progres_(std::move(progres)), aujourdhui_(aujourdhui)
{
}

bool Seance::Repond(int choix)
{
    if (Terminee() || donnee_)
        return donnee_ && *donnee_ == Courante().bonne;
    const Question &q = Courante();
    if (choix < 0 || choix >= static_cast<int>(q.choix.size()))
        return false;
    donnee_ = choix;
    const bool juste = choix == q.bonne;
    const auto i = progres_.find(q.element);
    progres_[q.element] =
        ApresReponse(i == progres_.end() ? std::nullopt : std::optional<Etape>(i->second), juste, aujourdhui_);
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
