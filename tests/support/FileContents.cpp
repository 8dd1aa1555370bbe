#include "FileContents.h"

#include "BmpFormat.h"

#include <QFile>

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray FileBytes(const std::filesystem::path& path) { return Contents(QString::fromStdString(path.string())); }

QByteArray BmpBytes(const raster::Bitmap& bitmap) {
    const auto bytes = raster::EncodeBmp(bitmap);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}
