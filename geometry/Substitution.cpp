#include "PolyLine.h"
#include "SegmentCount.h"

namespace {

// Writes template t, all its vertices but the last, mapped onto the segment that starts
// at (px, py) and runs (dx, dy), into dest from index first. The template's base
// (50, 50)-(150, 50) goes onto the segment and its downward direction onto the segment's
// direction turned a quarter clockwise on screen. The order of operations is part of the
// result: each line is evaluated exactly as written, in extended precision.
inline void PlaceCopy(const PolyLine& t, Extended px, Extended py, Extended dx, Extended dy, PolyLine& dest,
                      std::int32_t first) {
    const std::int32_t count = t.SegmentCount;
    for (std::int32_t k = 0; k < count; ++k) {
        const Extended u = t.X[k] - 50;
        const Extended v = t.Y[k] - 50;
        dest.X[first + k] = ((u * dx) / 100 + px) - (v * dy) / 100;
        dest.Y[first + k] = ((u * dy) / 100 + py) + (v * dx) / 100;
    }
}

}  // namespace

bool PolyLine::Substitute(SubstitutionMode mode, const PolyLine& template1, const PolyLine& template2,
                          PolyLine& dest) const {
    const std::int32_t n = SegmentCount;
    const std::int32_t t1 = template1.SegmentCount;
    const std::int32_t t2 = template2.SegmentCount;
    if (mode != ModeTemplate1 && mode != ModeTemplate2 && mode != ModeAlternate) return false;
    if (&dest == this || &dest == &template1 || &dest == &template2) return false;
    if (n < 0 || n > MaxSegments || t1 < 0 || t2 < 0) return false;
    const SegmentTotal count = NextSegmentCount(static_cast<SegmentTotal>(n), mode, static_cast<SegmentTotal>(t1),
                                                static_cast<SegmentTotal>(t2));
    if (count > MaxSegments) return false;

    for (std::int32_t i = 1; i <= n; ++i) {
        const Extended px = X[i - 1];
        const Extended py = Y[i - 1];
        const Extended dx = X[i] - X[i - 1];
        const Extended dy = Y[i] - Y[i - 1];
        switch (mode) {
        case ModeTemplate1:
            PlaceCopy(template1, px, py, dx, dy, dest, (i - 1) * t1);
            break;
        case ModeTemplate2:
            PlaceCopy(template2, px, py, dx, dy, dest, (i - 1) * t2);
            break;
        case ModeAlternate:  // odd segments take template 1; the copy starts after the vertices written before it
            PlaceCopy(i % 2 == 1 ? template1 : template2, px, py, dx, dy, dest, (i / 2) * t1 + ((i - 1) / 2) * t2);
            break;
        case ModeNone:
            break;
        }
    }
    const auto last = static_cast<std::int32_t>(count);
    dest.SegmentCount = last;
    dest.X[last] = X[n];
    dest.Y[last] = Y[n];
    return true;
}
