#pragma once

#include "raster/Bitmap.h"

#include <cstdint>
#include <vector>

namespace raster {
class Canvas;
}
class StepWorkers;

// A drawing of many segments shared among the workers' threads: the calling thread
// (thread 0) draws on the drawing itself and each other one on a white picture of its
// own, laid over the drawing when all are done. A segment's pixels depend on its two ends
// alone, and every one is painted with one pen over white, so whichever thread draws
// which pieces, the pictures laid together are the whole drawing.
class DrawingParts {
public:
    // As many threads as the workers have where sharing pays (kShareFrom segments or
    // more, a drawing with pixels) and the helpers' own pictures fit in kSparePictures
    // together; else one, the drawing alone.
    DrawingParts(int width, int height, std::int32_t segments, const StepWorkers* workers);

    // The threads that draw, to give StepWorkers::Run.
    int Count() const { return static_cast<int>(own_.size()) + 1; }
    // The picture of a helper (thread 1..Count()-1), white. Made at the first call, by the
    // thread that draws on it: its fresh pages are filled there, beside the other threads.
    raster::Bitmap& Own(int thread);
    // Paints the helpers' pixels onto the calling thread's canvas; numbered, where both
    // have a segment's pixel, the later segment's (see raster::SegmentPen).
    void LayOver(raster::Canvas& canvas, bool numbered = false) const;

private:
    // Polylines of fewer segments are not worth drawing on several threads.
    static constexpr std::int32_t kShareFrom = 4096;
    // The memory the helpers' own pictures may take together: a picture of the largest
    // size is drawn on one thread rather than take hundreds of megabytes more.
    static constexpr std::size_t kSparePictures = std::size_t{64} << 20;

    int width_ = 0;
    int height_ = 0;
    std::vector<raster::Bitmap> own_;  // empty until made
};
