/*
 * Makes a relative path absolute against the current directory, touching no file.
 */
#include "MessagePath.h"

#include <QDir>
#include <QFileInfo>

QString MessagePath(const QString& path) { return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()); }
