#include "ProgramSettings.h"

QSettings ProgramSettings() {
    return QSettings(QSettings::UserScope, QStringLiteral("tarvelina"), QStringLiteral("tarvelina"));
}
