/*
 * Finds the smallest part of a frame that has to be stored again, and tells whether black and
 * white are enough for it, by reading the pixel rows directly.
 */
#include "FrameChange.h"

#include <algorithm>
#include <cstddef>

using raster::Bitmap;
using raster::Color;

FrameRectangle ChangedRectangle(const Bitmap* before, const Bitmap& after) {
    const int width = after.Width();
    const int height = after.Height();
    if (before == nullptr) return {0, 0, width, height};
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const Color* a = before->Pixels() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        const Color* b = after.Pixels() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        const auto first = std::mismatch(a, a + width, b).first;
        if (first == a + width) continue;
        // The row is known to differ at `first`, so this scan from the right stops there at the
        // latest and needs no bound of its own.
        int last = width - 1;
        while (a[last] == b[last]) --last;
        left = std::min(left, static_cast<int>(first - a));
        right = std::max(right, last);
        if (top == height) top = y;
        bottom = y;
    }
    if (bottom < 0) return {0, 0, 1, 1};
    // Where rows 2 and 5 differ, the leftmost difference at column 3 and the rightmost at 7, this
    // gives {3, 2, 5, 4}.
    return {left, top, right - left + 1, bottom - top + 1};
}

bool BlackAndWhiteIn(const Bitmap& bitmap, const FrameRectangle& rectangle) {
    bool other = false;
    for (int y = rectangle.top; y < rectangle.top + rectangle.height; ++y) {
        const Color* row = bitmap.Pixels() + static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.Width());
        for (int x = rectangle.left; x < rectangle.left + rectangle.width; ++x)
            other |= row[x] != Color::Black && row[x] != Color::White;
    }
    return !other;
}
