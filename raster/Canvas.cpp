#include "Canvas.h"

#include "Line.h"
#include "Shapes.h"

#include <algorithm>

namespace raster {
namespace {

Point Clamped(std::int64_t x, std::int64_t y) {
    return {std::clamp(x, -kCoordLimit, kCoordLimit), std::clamp(y, -kCoordLimit, kCoordLimit)};
}

}  // namespace

void Canvas::MoveTo(std::int64_t x, std::int64_t y) { position_ = Clamped(x, y); }

void Canvas::LineTo(std::int64_t x, std::int64_t y) {
    const Point to = Clamped(x, y);
    DrawLine(bitmap_.View(), position_, to, pen_);
    position_ = to;
}

void Canvas::Ellipse(int left, int top, int right, int bottom) {
    DrawEllipse(bitmap_.View(), left, top, right, bottom, pen_, brush_);
}

void Canvas::Rectangle(int left, int top, int right, int bottom) {
    DrawRectangle(bitmap_.View(), left, top, right, bottom, pen_, brush_);
}

}  // namespace raster
