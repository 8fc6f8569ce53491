// The windows of the other subsystems, given to the main window.
#pragma once

#include "fenetresannexes.h"

struct Session;

// Every window opened from the main window works on `session`, which must
// outlive them; the journal hears of the records the spread windows save and
// delete.
FenetresAnnexes FenetresDuProgramme(Session &session);
