#include "PolyLine.h"
#include "SegmentCount.h"
#include "StepWorkers.h"

namespace {

// Steps of fewer segments are not worth sharing between threads.
constexpr std::int32_t kShareFrom = 4096;

// A template's vertices less the start (50, 50) of its base: the same in every copy, so
// worked out once for each step, exactly as each copy would (the same subtraction of
// the same values), for templates of up to kHeld segments, as every design's are.
class Offsets {
public:
    explicit Offsets(const PolyLine& t) : t_(t), held_(t.SegmentCount <= kHeld ? t.SegmentCount : 0) {
        for (std::int32_t k = 0; k < held_; ++k) {
            u_[k] = t.X[k] - 50;
            v_[k] = t.Y[k] - 50;
        }
    }
    std::int32_t Count() const { return t_.SegmentCount; }
    Extended U(std::int32_t k) const { return k < held_ ? u_[k] : t_.X[k] - 50; }
    Extended V(std::int32_t k) const { return k < held_ ? v_[k] : t_.Y[k] - 50; }

private:
    static constexpr std::int32_t kHeld = 16;
    const PolyLine& t_;
    std::int32_t held_;
    Extended u_[kHeld];
    Extended v_[kHeld];
};

// Writes template t, all its vertices but the last, mapped onto the segment that starts
// at (px, py) and runs (dx, dy), into dest from index first. The template's base
// (50, 50)-(150, 50) goes onto the segment and its downward direction onto the segment's
// direction turned a quarter clockwise on screen. The order of operations is part of the
// result: each line is evaluated exactly as written, in extended precision.
inline void PlaceCopy(const Offsets& t, Extended px, Extended py, Extended dx, Extended dy, PolyLine& dest,
                      std::int32_t first) {
    const std::int32_t count = t.Count();
    for (std::int32_t k = 0; k < count; ++k) {
        const Extended u = t.U(k);
        const Extended v = t.V(k);
        dest.X[first + k] = ((u * dx) / 100 + px) - (v * dy) / 100;
        dest.Y[first + k] = ((u * dy) / 100 + py) + (v * dx) / 100;
    }
}

struct Step {
    const PolyLine& from;
    SubstitutionMode mode;
    const PolyLine& template1;
    const PolyLine& template2;
    PolyLine& dest;
};

// Replaces the segments [begin, end) of the step's polyline, counting from 1.
void ReplaceSegments(const void* context, std::int32_t begin, std::int32_t end) {
    const auto& [from, mode, template1, template2, dest] = *static_cast<const Step*>(context);
    const std::int32_t t1 = template1.SegmentCount;
    const std::int32_t t2 = template2.SegmentCount;
    const Offsets offsets1(template1);
    const Offsets offsets2(template2);
    for (std::int32_t i = begin; i < end; ++i) {
        const Extended px = from.X[i - 1];
        const Extended py = from.Y[i - 1];
        const Extended dx = from.X[i] - from.X[i - 1];
        const Extended dy = from.Y[i] - from.Y[i - 1];
        switch (mode) {
        case ModeTemplate1:
            PlaceCopy(offsets1, px, py, dx, dy, dest, (i - 1) * t1);
            break;
        case ModeTemplate2:
            PlaceCopy(offsets2, px, py, dx, dy, dest, (i - 1) * t2);
            break;
        case ModeAlternate:  // odd segments take template 1; the copy starts after the vertices written before it
            PlaceCopy(i % 2 == 1 ? offsets1 : offsets2, px, py, dx, dy, dest, (i / 2) * t1 + ((i - 1) / 2) * t2);
            break;
        case ModeNone:
            break;
        }
    }
}

}  // namespace

bool PolyLine::Substitute(SubstitutionMode mode, const PolyLine& template1, const PolyLine& template2, PolyLine& dest,
                          StepWorkers* workers) const {
    const std::int32_t n = SegmentCount;
    const std::int32_t t1 = template1.SegmentCount;
    const std::int32_t t2 = template2.SegmentCount;
    if (mode != ModeTemplate1 && mode != ModeTemplate2 && mode != ModeAlternate) return false;
    if (&dest == this || &dest == &template1 || &dest == &template2) return false;
    if (n < 0 || n > MaxSegments || t1 < 0 || t2 < 0) return false;
    const SegmentTotal count = NextSegmentCount(static_cast<SegmentTotal>(n), mode, static_cast<SegmentTotal>(t1),
                                                static_cast<SegmentTotal>(t2));
    if (count > MaxSegments) return false;

    const Step step{*this, mode, template1, template2, dest};
    if (workers != nullptr && n >= kShareFrom) {
        workers->Run(ReplaceSegments, &step, 1, n + 1);
    } else {
        ReplaceSegments(&step, 1, n + 1);
    }
    const auto last = static_cast<std::int32_t>(count);
    dest.SegmentCount = last;
    dest.X[last] = X[n];
    dest.Y[last] = Y[n];
    return true;
}
