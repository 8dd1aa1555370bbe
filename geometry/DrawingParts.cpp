#include "DrawingParts.h"

#include "StepWorkers.h"

#include "Canvas.h"

#include <algorithm>
#include <cstddef>

DrawingParts::DrawingParts(int width, int height, std::int32_t segments, const StepWorkers* workers) {
    if (workers == nullptr || segments < kShareFrom || width <= 0 || height <= 0) return;
    const std::size_t pictureBytes =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * sizeof(raster::Color);
    const std::size_t helpers = std::min<std::size_t>(workers->Threads() - 1, kSparePictures / pictureBytes);
    own_.reserve(helpers);
    // Made, filled and dropped within the drawing: large pages spare most of its page faults.
    for (std::size_t part = 0; part < helpers; ++part) own_.emplace_back(width, height, raster::BitmapPages::Large);
}

void DrawingParts::LayOver(raster::Canvas& canvas) const {
    for (const raster::Bitmap& picture : own_) canvas.Overlay(picture);
}
