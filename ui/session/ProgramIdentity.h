#pragma once

// The program's names as the desktop knows them: the application name (which is also the
// class of its X11 window, the menu entry's StartupWMClass), the name shown in its
// window's captions and boxes, and the menu entry's name (the Wayland app id, and the
// entry a dock groups the window with).
void SetProgramIdentity();
