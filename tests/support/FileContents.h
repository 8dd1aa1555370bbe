#pragma once

#include "raster/Bitmap.h"

#include <QByteArray>
#include <QString>

#include <filesystem>

// The bytes of a file, or none if it cannot be read.
QByteArray Contents(const QString& path);
QByteArray FileBytes(const std::filesystem::path& path);

// The bytes of the bitmap's BMP file.
QByteArray BmpBytes(const raster::Bitmap& bitmap);
