// What a screen reader is told a window is.
#pragma once

class QWidget;

// A window made of a plain widget (neither a dialog nor a main window) is
// met as a window, not as an anonymous filler. Installed once for the
// running application.
void InstalleRolesDesFenetres();

// A window that paints one picture and nothing else: to a screen reader, a
// window holding that picture, named as the window's title is and
// described as the window is.
void MontreCommeImage(QWidget *fenetre);
