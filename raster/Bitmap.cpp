#include "Bitmap.h"

#include <algorithm>
#include <cstring>

namespace raster {

Bitmap::Bitmap(int width, int height) { Resize(width, height); }

void Bitmap::Resize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_) return;

    std::vector<Color> resized(static_cast<std::size_t>(width) * height, Color::White);
    const int keptWidth = std::min(width, width_);
    const int keptHeight = std::min(height, height_);
    for (int y = 0; y < keptHeight && keptWidth > 0; ++y)
        std::memcpy(resized.data() + static_cast<std::size_t>(y) * width,
                    pixels_.data() + static_cast<std::size_t>(y) * width_, sizeof(Color) * keptWidth);
    pixels_ = std::move(resized);
    width_ = width;
    height_ = height;
}

bool operator==(const Bitmap& a, const Bitmap& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::equal(a.Pixels(), a.Pixels() + static_cast<std::size_t>(a.Width()) * a.Height(), b.Pixels());
}

}  // namespace raster
