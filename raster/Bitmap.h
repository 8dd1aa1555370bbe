#pragma once

#include "BitmapView.h"
#include "Color.h"

#include <vector>

namespace raster {

// An owning 32-bit picture. A new bitmap is white; so is any area that Resize adds.
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height);  // white

    int Width() const { return width_; }
    int Height() const { return height_; }
    Color Pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    const Color* Pixels() const { return pixels_.data(); }
    BitmapView View() { return {pixels_.data(), width_, height_, width_}; }

    // Keeps the old pixels at the top-left corner, cropped where the picture shrinks, and
    // fills new area white. Negative sizes count as 0.
    void Resize(int width, int height);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Color> pixels_;
};

bool operator==(const Bitmap& a, const Bitmap& b);

}  // namespace raster
