/*
 * Makes each frame from up to two neighbouring steps: Curve splits the frame number into step and
 * part, Hold readies the curves, and a part above 0 is morphed into a third polyline.
 */
#include "GrowthFrames.h"

#include "OrderBuild.h"
#include "geometry/StepMorph.h"

#include <algorithm>
#include <utility>

GrowthFrames::GrowthFrames(const CurveOrder& order, int between)
    : order_(order), between_(std::clamp(between, 0, MaxBetween)) {}

bool GrowthFrames::Hold(int step, bool withNext, StepWorkers* workers) {
    if (held_ != step) {
        if (held_ + 1 == step && nextHeld_) {
            // The next step is already made: it is the step now.
            std::swap(from_, to_);
            // After the swap to_ has the step just left, so it no longer counts as the next one.
            nextHeld_ = false;
        } else {
            CurveOrder order = order_;
            order.steps = step;
            // The build writes into both stores, so neither counts as held until it succeeds.
            held_ = -1;
            nextHeld_ = false;
            if (!BuildOrder(order, from_, to_, BuildEnd::Stored(), workers).built) return false;
        }
        held_ = step;
    }
    if (withNext && !nextHeld_) {
        if (!from_->Substitute(order_.mode, order_.template1, order_.template2, *to_, workers)) return false;
        nextHeld_ = true;
    }
    return true;
}

const PolyLine* GrowthFrames::Curve(int frame, StepWorkers* workers) {
    if (frame < 0 || frame >= Count()) return nullptr;
    const int step = StepOf(frame);
    // With between_ 3, frame 6 is step 1, part 2: two quarters of the way to step 2.
    const int part = PartOf(frame);
    if (!Hold(step, part > 0, workers)) return nullptr;
    if (part == 0) return from_.get();
    if (!MorphStep(*from_, *to_, order_.mode, order_.template1, order_.template2, part, between_ + 1, *morph_))
        return nullptr;
    return morph_.get();
}
