#pragma once

#include <cstdint>

namespace raster {

// One pixel as stored in a Bitmap: 0xFFRRGGBB, the layout a QImage of format RGB32 reads
// without conversion. The alpha byte is always 0xFF; BMP files store it as 0.
enum class Color : std::uint32_t {
    Black = 0xFF000000u,
    White = 0xFFFFFFFFu,
};

// The pen segment i of a curve is drawn with where a style colours the picture after:
// its number in the low 24 bits, so that segment 0 is black and a million segments stay
// below white.
constexpr Color SegmentPen(std::uint32_t i) { return static_cast<Color>(0xFF000000u | i); }
constexpr std::uint32_t SegmentOf(Color pen) { return static_cast<std::uint32_t>(pen) & 0xFFFFFFu; }

}  // namespace raster
