/*
 * Converts the path and the bitmap to what SaveFile takes, and its answer back to a QString.
 */
#include "BitmapFile.h"

#include "BmpFormat.h"
#include "SaveFile.h"
#include "SystemPath.h"

QString SaveFileBytes(const QString& path, const std::vector<std::uint8_t>& bytes) {
    return SystemText(SaveFile(SystemPath(path), bytes));
}

QString SaveBitmapFile(const QString& path, const raster::Bitmap& bitmap) {
    return SaveFileBytes(path, raster::EncodeBmp(bitmap));
}
