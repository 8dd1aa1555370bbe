#pragma once

#include "Color.h"

#include <cstddef>

namespace raster {

// A non-owning window onto 32-bit pixels, rows top to bottom. The primitives draw through
// it and never write outside [0, width) x [0, height).
struct BitmapView {
    Color* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;  // pixels from one row to the next

    Color& At(int x, int y) const { return pixels[y * stride + x]; }
};

}  // namespace raster
