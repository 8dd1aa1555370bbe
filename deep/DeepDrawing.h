#pragma once

#include "DeepCurve.h"

#include <atomic>
#include <cstdint>

namespace raster {
class Bitmap;
}
class StepWorkers;

// Draws the curve built to the pixel on `drawing`, white first, as RedrawInView draws a
// stored curve through the order's view with a black pen: the same rounding of each
// vertex, the same lines. The drawing holds the view's rows firstRow.. onwards (a band of
// a larger picture; 0 for the whole view). The walk is shared among the workers' threads
// in pieces, each thread drawing on a picture of its own laid over the drawing after; the
// picture is the same whoever draws which piece. Counts the segments drawn into
// `progress` as it goes, if given, and stops early once `stop` is set. Returns the
// segments drawn.
std::uint64_t DrawDeep(const DeepCurve& curve, raster::Bitmap& drawing, int firstRow, StepWorkers* workers,
                       const std::atomic<bool>* stop = nullptr, std::atomic<std::uint64_t>* progress = nullptr);
