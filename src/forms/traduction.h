// Qt's own texts (standard buttons and dialogs) in French.
#pragma once

// Loads qtbase_fr from Qt's translations, then the program's French for the
// texts it lacks; false when Qt's is not installed.
bool InstalleTraductionFrancaise();
