#include "mesuresentrainement.h"

#include <algorithm>

namespace {

// Width over height of a card's picture, its frame and the button's margins
// included.
constexpr double kProportionCarte = 0.56;

}  // namespace

HauteursImages HauteursPourFenetre(QSize fenetre)
{
    // What the statement, the clue, the result, the why line and the
    // buttons take, whatever the window's size.
    constexpr int kTextes = 330;
    const int libre = std::max(0, fenetre.height() - kTextes);
    // Four answers side by side, each in a button of its own.
    const int parReponse = std::max(0, (fenetre.width() - 120) / 4 - 30);
    HauteursImages h;
    h.reponse = std::clamp(std::min(libre * 11 / 20, static_cast<int>(parReponse / kProportionCarte)), 90, 420);
    h.question = std::clamp(libre * 9 / 20, 110, 480);
    return h;
}
