// The program's one session, reached from code that is not yet handed it.
#pragma once

#include "session.h"

using EtatPartage = Session;

Session &Etat();
Tirage &TirageCourant();
