#include "CodeFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

QString CodeFolder() {
    Dl_info info{};
    // For a library the loader has the path it was opened by, which the program makes
    // absolute; for the program itself only its argv[0], which the folder the program is
    // in (from the system) replaces.
    if (dladdr(reinterpret_cast<void*>(&CodeFolder), &info) != 0 && info.dli_fname != nullptr &&
        info.dli_fname[0] == '/') {
        return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
    }
    return QCoreApplication::applicationDirPath();
}
