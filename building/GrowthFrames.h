#pragma once

#include "CurveOrder.h"
#include "geometry/PolyLine.h"

#include <memory>

class StepWorkers;

// The curves of a design's growth, one a frame: the curve at each step from 0 to the
// order's, and, `between` > 0, that many frames between each step and the next in which
// every segment bends from itself into its copy (MorphStep). Frame f is step
// f / (between + 1), and f % (between + 1) parts of between + 1 on its way to the next.
// Each step is built as the build command stores it, so a step's frame is its still
// picture; the steps are kept from one frame to the next, so frames asked for in order
// cost one substitution step each step. The order's templates outlive the frames.
class GrowthFrames {
public:
    static constexpr int MaxBetween = 100;

    GrowthFrames(const CurveOrder& order, int between);

    int Count() const { return order_.steps * (between_ + 1) + 1; }
    int StepOf(int frame) const { return frame / (between_ + 1); }
    int PartOf(int frame) const { return frame % (between_ + 1); }
    int Between() const { return between_; }
    int Width() const { return order_.width; }
    int Height() const { return order_.height; }

    // The curve of frame 0..Count() - 1, or nullptr where the build refuses the order or the
    // frame is out of range. Valid until the next call.
    const PolyLine* Curve(int frame, StepWorkers* workers);

private:
    // Holds step `step` in from_ and, `withNext`, the step after it in to_.
    bool Hold(int step, bool withNext, StepWorkers* workers);

    CurveOrder order_;
    int between_;
    int held_ = -1;  // the step in from_, -1 for none
    bool nextHeld_ = false;
    std::unique_ptr<PolyLine> from_{new (PolyLine::Pages::Large) PolyLine};
    std::unique_ptr<PolyLine> to_{new (PolyLine::Pages::Large) PolyLine};
    std::unique_ptr<PolyLine> morph_{new (PolyLine::Pages::Large) PolyLine};
};
