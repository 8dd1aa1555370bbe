#include "BitmapFile.h"

#include "BmpFormat.h"
#include "FileReplacer.h"

#include <QFile>

#include <string>

QString SaveFileBytes(const QString& path, const std::vector<std::uint8_t>& bytes) {
    const QByteArray name = QFile::encodeName(path);
    const int error = SaveFileContents(std::string(name.constData(), static_cast<std::size_t>(name.size())), bytes);
    return error == 0 ? QString() : qt_error_string(error);
}

QString SaveBitmapFile(const QString& path, const raster::Bitmap& bitmap) {
    return SaveFileBytes(path, raster::EncodeBmp(bitmap));
}
