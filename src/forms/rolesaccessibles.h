// What a screen reader is told a window is.
#pragma once

// A window made of a plain widget (neither a dialog nor a main window) is
// met as a window, not as an anonymous filler. Installed once for the
// running application.
void InstalleRolesDesFenetres();
