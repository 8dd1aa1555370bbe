#pragma once

#include <cstdint>

namespace raster {

// A pixel position: x to the right, y downwards, (0, 0) the top-left pixel.
struct Point {
    std::int64_t x = 0;
    std::int64_t y = 0;
    friend bool operator==(Point, Point) = default;
};

// Line end points are exact within +-kCoordLimit pixels (a range wide enough for every
// product of the line rule to fit 128 bits); the canvas clamps larger ones to it.
inline constexpr std::int64_t kCoordLimit = std::int64_t{1} << 61;

}  // namespace raster
