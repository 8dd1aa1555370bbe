#pragma once

#include "BitmapView.h"
#include "Color.h"
#include "PixelAllocator.h"

#include <vector>

namespace raster {

// Where a bitmap's pixels live. Large: on 2 MB pages where the system has them, for a
// picture of a megabyte or more made and filled at once (the command line's drawing, the
// parts of a drawing shared among threads), which then costs one page fault for each
// 2 MB instead of one for each 4 kB, for up to 2 MB more memory.
enum class BitmapPages { Small, Large };

// An owning 32-bit picture. A new bitmap is white; so is any area that Resize adds.
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, BitmapPages pages = BitmapPages::Small);  // white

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
    std::vector<Color, PixelAllocator<Color>> pixels_;
};

bool operator==(const Bitmap& a, const Bitmap& b);

}  // namespace raster
