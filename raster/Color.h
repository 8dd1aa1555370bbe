#pragma once

#include <cstdint>

namespace raster {

// One pixel as stored in a Bitmap: 0xFFRRGGBB, the layout a QImage of format RGB32 reads
// without conversion. The alpha byte is always 0xFF; BMP files store it as 0.
enum class Color : std::uint32_t {
    Black = 0xFF000000u,
    White = 0xFFFFFFFFu,
};

}  // namespace raster
