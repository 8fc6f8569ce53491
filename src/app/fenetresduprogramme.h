// The windows of the other subsystems, given to the main window.
#pragma once

void BrancheFenetresDuProgramme();
