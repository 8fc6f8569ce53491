// Qt's own texts (standard buttons and dialogs) in French.
#pragma once

// Loads qtbase_fr from Qt's translations; false when it is not installed.
bool InstalleTraductionFrancaise();
