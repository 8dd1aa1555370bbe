/*
 * Converts between Qt's strings and byte strings, passing lengths explicitly.
 */
#include "SystemPath.h"

#include <QFile>

std::string SystemPath(const QString& path) {
#ifdef _WIN32
    const QByteArray name = path.toUtf8();
#else
    const QByteArray name = QFile::encodeName(path);
#endif
    return {name.constData(), static_cast<std::size_t>(name.size())};
}

QString SystemText(const std::string& text) {
#ifdef _WIN32
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
#else
    // Read in the locale's encoding, not through QFile's decoding of file names.
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
#endif
}
