#include "etat.h"

EtatPartage &Etat()
{
    static EtatPartage etat;
    return etat;
}

Tirage &TirageCourant()
{
    static Tirage tirage;
    return tirage;
}
