#include "BitmapFile.h"

#include "BmpFormat.h"

#include <QSaveFile>

QString SaveBitmapFile(const QString& path, const raster::Bitmap& bitmap) {
    const std::vector<std::uint8_t> bytes = raster::EncodeBmp(bitmap);
    QSaveFile file(path);
    // Unbuffered, so that every short write shows here: a buffered QSaveFile can commit a
    // file cut short by a full disk or a size limit and still report success.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return file.errorString();
    const auto* data = reinterpret_cast<const char*>(bytes.data());
    const auto size = static_cast<qint64>(bytes.size());
    for (qint64 written = 0; written < size;) {
        const qint64 count = file.write(data + written, size - written);
        if (count <= 0) {  // the write after a short one reports the reason
            QString reason = file.errorString();
            file.cancelWriting();
            return reason;
        }
        written += count;
    }
    if (!file.commit()) return file.errorString();
    return {};
}
