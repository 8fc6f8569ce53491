// The progress file and the answer log read for a window: one of a size no
// real one reaches is announced first, and the reading runs under the busy
// cursor.
#pragma once

#include "registreentraine.h"

// No progress file grows past a few megabytes (a line per card and kind of
// question), no answer log past tens (a line per answer, years of daily use).
inline constexpr qint64 kOctetsPourUnGrosFichierEntrainement = 4 << 20;
inline constexpr qint64 kOctetsPourUnGrosRegistreEntrainement = 32 << 20;

// The files of `dossierDocuments`. `averti` is set once the user was told
// about the files as they stand, so that a window reading them again does
// not tell twice.
ChargementEntrainement ChargeEntrainementAverti(const QString &dossierDocuments, double retention, bool &averti);
