#include "ProgramSettings.h"

// The format is named: the constructor without one takes the system's own whatever the
// default, and the tests' runs under Wine had shared the registry, each run's building as
// you edit turned on and off under another's feet.
QSettings ProgramSettings() {
    return QSettings(QSettings::defaultFormat(), QSettings::UserScope, QStringLiteral("tarvelina"),
                     QStringLiteral("tarvelina"));
}
