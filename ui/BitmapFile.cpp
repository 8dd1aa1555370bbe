#include "BitmapFile.h"

#include "BmpFormat.h"

#include <QSaveFile>

QString SaveBitmapFile(const QString& path, const raster::Bitmap& bitmap) {
    const std::vector<std::uint8_t> bytes = raster::EncodeBmp(bitmap);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    if (file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) !=
        static_cast<qint64>(bytes.size())) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit()) return file.errorString();
    return {};
}
