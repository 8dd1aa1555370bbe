/*
 * Draws figures on the canvas's bitmap and lays whole pictures over it, taking a new view at each
 * call so that a resize in between is followed.
 */
#include "Canvas.h"

#include "Shapes.h"

#include <cstddef>

namespace raster {

void Canvas::MoveTo(std::int64_t x, std::int64_t y) { position_ = Clamped(x, y); }

void Canvas::Ellipse(int left, int top, int right, int bottom) {
    DrawEllipse(bitmap_.View(), left, top, right, bottom, pen_, brush_);
}

void Canvas::Rectangle(int left, int top, int right, int bottom) {
    DrawRectangle(bitmap_.View(), left, top, right, bottom, pen_, brush_);
}

void Canvas::Overlay(const Bitmap& picture) {
    const BitmapView whole = bitmap_.View();
    if (whole.width <= 0 || whole.height <= 0) return;  // no pixels, nothing to lay over
    const Color* pixels = picture.Pixels();
    for (int y = 0; y < whole.height; ++y) {
        Color* row = &whole.At(0, y);
        // Rows are stepped by the bitmap's width, so a picture with fewer pixels would be read
        // past its end.
        const Color* part = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(whole.width);
        for (int x = 0; x < whole.width; ++x) {
            if (part[x] != Color::White) row[x] = part[x];
        }
    }
}

void Canvas::OverlayLater(const Bitmap& picture) {
    const BitmapView whole = bitmap_.View();
    if (whole.width <= 0 || whole.height <= 0) return;
    const Color* pixels = picture.Pixels();
    for (int y = 0; y < whole.height; ++y) {
        Color* row = &whole.At(0, y);
        const Color* part = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(whole.width);
        for (int x = 0; x < whole.width; ++x) {
            // White is the greatest pen number, so an unpainted pixel needs its own test.
            // 0xFF000005 replaces 0xFF000003 but not the reverse, so parts may be laid in any
            // order.
            if (part[x] != Color::White && (row[x] == Color::White || row[x] < part[x])) row[x] = part[x];
        }
    }
}

}  // namespace raster
