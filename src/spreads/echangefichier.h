/*
 * Access to one shared EchangeFichier, the same object on each call.
 */
#pragma once

#include "session.h"

EchangeFichier &EchangeTirage();
