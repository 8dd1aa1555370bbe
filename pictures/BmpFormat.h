#pragma once

#include "PictureSink.h"
#include "raster/Bitmap.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// A Windows bitmap file as a true-colour display writes it: the 14-byte file header "BM",
// a 40-byte BITMAPINFOHEADER with a positive height (rows bottom-up), one plane, 32 bits
// per pixel, no compression, pixel data at offset 54 in the order blue, green, red, 0;
// 54 + 4 * width * height bytes in all.
std::vector<std::uint8_t> EncodeBmp(const raster::Bitmap& bitmap);
// The same bytes passed to `sink` a few rows at a time, never held whole; false once the
// sink takes no more.
bool WriteBmp(const raster::Bitmap& bitmap, PictureSink& sink);

// Reads a file of exactly that layout back (any other layout gives nothing). Pixels are
// taken as they stand, so any colour other than black and white survives the round trip.
std::optional<raster::Bitmap> DecodeBmp(std::span<const std::uint8_t> bytes);
