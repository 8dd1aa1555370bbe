// SaveFileBytes on Linux: through the kernel's own rules (FileReplacer.h).
#include "BitmapFile.h"

#include "FileReplacer.h"

#include <QFile>

#include <string>

QString SaveFileBytes(const QString& path, const std::vector<std::uint8_t>& bytes) {
    const QByteArray name = QFile::encodeName(path);
    const int error = SaveFileContents(std::string(name.constData(), static_cast<std::size_t>(name.size())), bytes);
    return error == 0 ? QString() : qt_error_string(error);
}
