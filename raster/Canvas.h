#pragma once

#include "Bitmap.h"
#include "Color.h"
#include "Line.h"
#include "Point.h"

#include <algorithm>
#include <cstdint>

namespace raster {

// The drawing surface of a Bitmap, in the manner of a GDI device context: a current
// position and a solid 1-pixel pen and a solid brush, black and white when new. The
// canvas follows its bitmap through resizes; figures are clipped to the bitmap.
class Canvas {
public:
    explicit Canvas(Bitmap& bitmap) : bitmap_(bitmap) {}

    Color PenColor() const { return pen_; }
    void SetPenColor(Color color) { pen_ = color; }
    Color BrushColor() const { return brush_; }
    void SetBrushColor(Color color) { brush_ = color; }
    Point PenPosition() const { return position_; }
    raster::Bitmap& Picture() const { return bitmap_; }  // the bitmap drawn on
    int Width() const { return bitmap_.Width(); }        // of the bitmap, in pixels
    int Height() const { return bitmap_.Height(); }

    // Makes (x, y) the current position; coordinates beyond +-kCoordLimit are clamped to it.
    void MoveTo(std::int64_t x, std::int64_t y);
    // Draws a line from the current position to (x, y), which then becomes current; the
    // pixel rule is DrawLine's (the end point is left out).
    void LineTo(std::int64_t x, std::int64_t y) {
        const Point to = Clamped(x, y);
        // Most lines of a large curve lie wholly beside the picture; turn them away here.
        const Point from = position_;
        position_ = to;
        const BitmapView view = bitmap_.View();
        if (!LineBesideView(view, from, to)) DrawLine(view, from, to, pen_);
    }
    // Figures bounded by two corners, outlined with the pen and filled with the brush;
    // the pixel rules are DrawEllipse's and DrawRectangle's.
    void Ellipse(int left, int top, int right, int bottom);
    void Rectangle(int left, int top, int right, int bottom);
    // Paints every pixel of `picture` (of the bitmap's size) that is not white where it
    // lies: a drawing made in parts on white pictures of their own, put together.
    void Overlay(const Bitmap& picture);
    // Overlay of a picture drawn with numbered pens (SegmentPen): where both hold a
    // segment's pixel, the higher number, the segment drawn later, stays.
    void OverlayLater(const Bitmap& picture);

private:
    static Point Clamped(std::int64_t x, std::int64_t y) {
        return {std::clamp(x, -kCoordLimit, kCoordLimit), std::clamp(y, -kCoordLimit, kCoordLimit)};
    }

    Bitmap& bitmap_;
    Color pen_ = Color::Black;
    Color brush_ = Color::White;
    Point position_;
};

}  // namespace raster
