/*
 * Converts the path with SystemPath, hands the bytes or a callback that writes them piece by piece
 * to SaveFile, and turns its reason into text with SystemText. A bitmap takes the picture route as
 * BMP, without workers.
 */
#include "BitmapFile.h"

#include "SystemPath.h"
#include "files/SaveFile.h"
#include "pictures/PictureContents.h"

QString SaveFileBytes(const QString& path, const std::vector<std::uint8_t>& bytes) {
    return SystemText(SaveFile(SystemPath(path), bytes));
}

QString SavePictureFile(const QString& path, const PictureFormatRow& format, const PictureToWrite& picture,
                        StepWorkers* workers) {
    return SystemText(SaveFile(SystemPath(path),
                               [&](SaveWriter& writer) { return WritePictureInto(writer, format, picture, workers); }));
}

QString SaveBitmapFile(const QString& path, const raster::Bitmap& bitmap) {
    return SavePictureFile(path, RowOf(PictureFormat::Bmp), {&bitmap, nullptr}, nullptr);
}
