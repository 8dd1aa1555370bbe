/*
 * Makes a path absolute and wrappable, adding no break after a high surrogate, which would split a
 * character in two.
 */
#include "MessagePath.h"

#include <QDir>
#include <QFileInfo>

QString MessagePath(const QString& path) {
    const QString shown = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    QString wrappable;
    wrappable.reserve(shown.size() * 2);
    for (const QChar c : shown) {
        wrappable += c;
        if (!c.isHighSurrogate()) wrappable += QChar(0x200B);
    }
    return wrappable;
}
