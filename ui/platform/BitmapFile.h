#pragma once

#include "pictures/PictureFormat.h"
#include "raster/Bitmap.h"

#include <QString>

#include <cstdint>
#include <vector>

class StepWorkers;

// Writes the bytes as the file at `path` through SaveFile (files/SaveFile.h): an
// existing file is replaced whole, keeping its owner, permissions, ACL, extended
// attributes and links, or written in place where that cannot be; a failed save leaves
// the old file as it was. Returns an empty string on success, otherwise the system's
// reason.
QString SaveFileBytes(const QString& path, const std::vector<std::uint8_t>& bytes);

// Writes the picture in the format through SaveFile as --render does (PictureContents.h):
// the bytes go into the file as they are made, on the workers' threads where the format
// shares its work (workers may be null). Returns as SaveFileBytes does.
QString SavePictureFile(const QString& path, const PictureFormatRow& format, const PictureToWrite& picture,
                        StepWorkers* workers);

// Writes the bitmap as a BMP file (see EncodeBmp) through SavePictureFile.
QString SaveBitmapFile(const QString& path, const raster::Bitmap& bitmap);
