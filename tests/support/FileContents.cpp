/*
 * Gives the bytes of a file, or of a bitmap encoded as BMP, as a QByteArray.
 */
#include "FileContents.h"

#include "ReferencePicture.h"
#include "pictures/BmpFormat.h"

#include <QFile>

#include <cstdint>
#include <vector>

namespace {

// This QByteArray constructor copies the bytes, so the result stays valid after the vector it was
// made from is gone.
QByteArray AsByteArray(const std::vector<std::uint8_t>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

// Through QFile, which names files as the window's saving does.
QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray FileBytes(const std::filesystem::path& path) { return AsByteArray(ReadBytes(path)); }

QByteArray BmpBytes(const raster::Bitmap& bitmap) { return AsByteArray(EncodeBmp(bitmap)); }
