#pragma once

#include "Bitmap.h"

#include <QString>

#include <cstdint>
#include <vector>

// Writes the bytes as the file at `path` through SaveFile (files/SaveFile.h): an
// existing file is replaced whole, keeping its owner, permissions, ACL, extended
// attributes and links, or written in place where that cannot be; a failed save leaves
// the old file as it was. Returns an empty string on success, otherwise the system's
// reason.
QString SaveFileBytes(const QString& path, const std::vector<std::uint8_t>& bytes);

// Writes the bitmap as a BMP file (see EncodeBmp) through SaveFileBytes.
QString SaveBitmapFile(const QString& path, const raster::Bitmap& bitmap);
