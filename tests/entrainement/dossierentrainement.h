// The training tests use the course tests' program folder: copies of the
// real text files, one small picture per card, user folders of their own,
// scripted dialogs.
#pragma once

#include "dossiercours.h"

using DossierEntrainement = DossierCours;
