#pragma once

#include "raster/Bitmap.h"

#include <cstdint>
#include <vector>

class StepWorkers;

// A PNG file of the bitmap's pixels, lossless. A picture of black and white only (every
// picture in the plain style) is stored as 1-bit greyscale; one with pixels that are not
// opaque (a transparent ground) as 8-bit RGBA; any other as 8-bit RGB. No time stamp or other chunk that would vary
// between runs. With workers, the encodings tried are made on their threads at once; the bytes are the same.
std::vector<std::uint8_t> EncodePng(const raster::Bitmap& bitmap, StepWorkers* workers = nullptr);
