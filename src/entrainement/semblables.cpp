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
    static const std::vector<LecturesVoisines> paires = {
        {4, "TRA", 1, 20},  // nouveau départ
        {4, "FIN", 8, 14},  // équilibre, harmonie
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
