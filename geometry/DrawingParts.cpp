/*
 * Decides how many helper threads get a picture of their own, creates each picture on first use,
 * and merges the used ones into the caller's canvas.
 */
#include "DrawingParts.h"

#include "workers/StepWorkers.h"

#include "raster/Canvas.h"

#include <algorithm>
#include <cstddef>

DrawingParts::DrawingParts(int width, int height, std::int32_t segments, const StepWorkers* workers) {
    if (workers == nullptr || segments < kShareFrom || width <= 0 || height <= 0) return;
    const std::size_t pictureBytes =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * sizeof(raster::Color);
    // The whole pictures that fit the budget cap the helpers: at 20 MiB each, 64 / 20 gives 3;
    // above 64 MiB, none.
    const std::size_t helpers = std::min<std::size_t>(workers->Threads() - 1, kSparePictures / pictureBytes);
    width_ = width;
    height_ = height;
    // Sized once here, so threads calling Own with different numbers touch different elements and
    // need no lock.
    own_.resize(helpers);
}

raster::Bitmap& DrawingParts::Own(int thread) {
    raster::Bitmap& picture = own_[static_cast<std::size_t>(thread - 1)];
    // Made, filled and dropped within the drawing: large pages spare most of its page faults.
    if (picture.Width() == 0) picture = raster::Bitmap(width_, height_, raster::BitmapPages::Large);
    return picture;
}

void DrawingParts::LayOver(raster::Canvas& canvas, bool numbered) const {
    for (const raster::Bitmap& picture : own_) {
        if (picture.Width() == 0) continue;  // a part never drawn is all white
        if (numbered) {
            canvas.OverlayLater(picture);
        } else {
            canvas.Overlay(picture);
        }
    }
}
