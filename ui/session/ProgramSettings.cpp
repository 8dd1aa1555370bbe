#include "ProgramSettings.h"

#ifndef _WIN32
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <cstdio>
#endif

namespace {

#ifndef _WIN32
// Qt opens the settings files and reads them whole as the settings are made: a FIFO there
// would wait for a writer for ever, before the window ever shows, and a device would give
// bytes without end. Anything but a file or a folder in the user's own places (the
// program's file and the one of its whole name, which Qt reads too) is set aside under
// ".broken" added, as left work that cannot be read is, and the settings start afresh.
// False where one is still there.
bool SetAsideWhatIsNoFile() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    bool clear = true;
    for (const QString& name : {QStringLiteral("/tarvelina/tarvelina.conf"), QStringLiteral("/tarvelina.conf")}) {
        const QByteArray path = QFile::encodeName(folder + name);
        struct stat status {};
        if (stat(path.constData(), &status) != 0 || S_ISREG(status.st_mode) || S_ISDIR(status.st_mode)) continue;
        const QByteArray aside = path + ".broken";
        if (std::rename(path.constData(), aside.constData()) != 0) clear = false;
    }
    return clear;
}
#endif

}  // namespace

// The format is named: the constructor without one takes the system's own whatever the
// default, and the tests' runs under Wine had shared the registry, each run's building as
// you edit turned on and off under another's feet.
QSettings ProgramSettings() {
#ifndef _WIN32
    // Settings of this run alone, in a file of its own that goes when the program ends.
    if (!SetAsideWhatIsNoFile()) {
        static const QTemporaryDir alone;
        return QSettings(alone.path() + QStringLiteral("/tarvelina.conf"), QSettings::IniFormat);
    }
#endif
    return QSettings(QSettings::defaultFormat(), QSettings::UserScope, QStringLiteral("tarvelina"),
                     QStringLiteral("tarvelina"));
}
