#pragma once

#include "Bitmap.h"

#include <cstdint>
#include <vector>

namespace raster {
class Canvas;
}
class StepWorkers;

// A drawing of many segments shared among the workers' threads: one part a thread, the
// last drawn on the drawing itself and each other one on a white picture of its own,
// laid over the drawing when all are done. A segment's pixels depend on its two ends
// alone, and every one is painted with one pen over white, so the parts laid together
// are the whole drawing.
class DrawingParts {
public:
    // As many parts as the workers have threads where sharing pays (kShareFrom segments or
    // more, a drawing with pixels) and the parts' own pictures fit in kSparePictures
    // together; else one, the drawing alone.
    DrawingParts(int width, int height, std::int32_t segments, const StepWorkers* workers);

    int Count() const { return static_cast<int>(own_.size()) + 1; }
    // The first segment of a part (0..Count()-1) of `segments`, and the end of the last at Count().
    std::int32_t Boundary(int part, std::int32_t segments) const {
        return static_cast<std::int32_t>(std::int64_t{segments} * part / Count());
    }
    // The picture of a part other than the last, white. Made at the first call, by the
    // thread that draws the part: its fresh pages are filled there, beside the other parts.
    raster::Bitmap& Own(int part);
    // Paints the other parts' pixels onto the last part's canvas.
    void LayOver(raster::Canvas& canvas) const;

private:
    // Polylines of fewer segments are not worth drawing in parts.
    static constexpr std::int32_t kShareFrom = 4096;
    // The memory the parts' own pictures may take together: a picture of the largest size
    // is drawn on one thread rather than take hundreds of megabytes more.
    static constexpr std::size_t kSparePictures = std::size_t{64} << 20;

    int width_ = 0;
    int height_ = 0;
    std::vector<raster::Bitmap> own_;  // empty until made
};
