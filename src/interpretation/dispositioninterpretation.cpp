#include "dispositioninterpretation.h"

#include <algorithm>

DispositionInterpretation CalculeDisposition(int hauteur, int largeur)
{
    DispositionInterpretation d;
    // The buttons are centred on the fifths of the height, a fortieth of the
    // width from the left edge.
    const int u = hauteur / 5;
    const int gauche = largeur / 40;
    for (int i = 0; i < 4; ++i)
        d.boutons[static_cast<std::size_t>(i)] =
            QRect(gauche, u * (i + 1) - kHauteurBouton / 2, kLargeurBouton, kHauteurBouton);
    // The text takes the rest, with the buttons' margin on its right too.
    const int gaucheTexte = 2 * gauche + kLargeurBouton;
    // A window narrower than the buttons leaves the text no room, not a
    // negative one.
    d.texte = QRect(gaucheTexte, hauteur / 30, std::max(0, largeur - (gaucheTexte + gauche)),
                    static_cast<int>(static_cast<qint64>(hauteur) * 28 / 30));
    return d;
}
