/*
 * Returns one EchangeFichier, built on the first call and the same on every call.
 */
#include "echangefichier.h"

EchangeFichier &EchangeTirage()
{
    static EchangeFichier e;
    return e;
}
