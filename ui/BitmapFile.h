#pragma once

#include "Bitmap.h"

#include <QString>

#include <cstdint>
#include <vector>

// Writes the bytes as the file at `path`. A symbolic link is followed and the
// file it names is written. The bytes go to a temporary file in the same folder that
// replaces the target only once complete, so a failed save leaves neither a partial file
// nor a damaged old one. Where the folder takes no new files, an existing file is
// overwritten in place instead, and a failure midway leaves it part new, part old.
// Returns an empty string on success, otherwise the system's reason.
QString SaveFileBytes(const QString& path, const std::vector<std::uint8_t>& bytes);

// Writes the bitmap as a BMP file (see EncodeBmp) through SaveFileBytes.
QString SaveBitmapFile(const QString& path, const raster::Bitmap& bitmap);
