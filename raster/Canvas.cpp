#include "Canvas.h"

#include "Shapes.h"

namespace raster {

void Canvas::MoveTo(std::int64_t x, std::int64_t y) { position_ = Clamped(x, y); }

void Canvas::Ellipse(int left, int top, int right, int bottom) {
    DrawEllipse(bitmap_.View(), left, top, right, bottom, pen_, brush_);
}

void Canvas::Rectangle(int left, int top, int right, int bottom) {
    DrawRectangle(bitmap_.View(), left, top, right, bottom, pen_, brush_);
}

}  // namespace raster
