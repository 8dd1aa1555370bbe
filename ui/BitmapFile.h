#pragma once

#include "Bitmap.h"

#include <QString>

// Writes the bitmap as a BMP file (see EncodeBmp). The bytes go to a temporary file in
// the same folder that replaces the target only once complete, so a failed save leaves
// neither a partial file nor a damaged old one. Returns an empty string on success,
// otherwise the system's reason.
QString SaveBitmapFile(const QString& path, const raster::Bitmap& bitmap);
