#pragma once

#include <QSettings>

// The user's settings of the program (the recent designs, building as you edit):
// ~/.config/tarvelina/tarvelina.conf, or the registry on Windows. In the format Qt takes by
// default, the system's own unless a run sets another: the tests' runs keep theirs in
// files of their own, never in the registry every run of the machine shares. A FIFO,
// device or socket in the settings file's place is set aside first (".broken" added), and
// the settings start from their defaults; where it cannot be moved, they are this run's
// alone.
QSettings ProgramSettings();
