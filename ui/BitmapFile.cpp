#include "BitmapFile.h"

#include "BmpFormat.h"

QString SaveBitmapFile(const QString& path, const raster::Bitmap& bitmap) {
    return SaveFileBytes(path, raster::EncodeBmp(bitmap));
}
