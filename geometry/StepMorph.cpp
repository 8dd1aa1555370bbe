/*
 * Makes an in-between frame by walking `from` segment by segment, in step with the run of vertices
 * in `to` that replaces each segment. A first pass only adds up the copies' sizes, so a mismatch
 * is found before `into` is written. The second pass blends, and a running offset alone ties each
 * segment to its copy.
 */
#include "StepMorph.h"

#include "RuledStep.h"

#include <cstdint>
#include <cstring>

namespace {

// The segments of the copy that replaces segment i (counting from 1) of `from`.
std::int32_t CopySegments(const PolyLine& from, std::int32_t i, SubstitutionMode mode, const PolyLine& template1,
                          const PolyLine& template2) {
    switch (ReplacingTemplate(from.RuleOf(i - 1), mode, i % 2 == 1)) {
    case 1:
        return template1.SegmentCount;
    case 2:
        return template2.SegmentCount;
    default:
        return 1;
    }
}

}  // namespace

bool MorphStep(const PolyLine& from, const PolyLine& to, SubstitutionMode mode, const PolyLine& template1,
               const PolyLine& template2, int part, int parts, PolyLine& into) {
    if (part <= 0 || part >= parts || &into == &from || &into == &to || mode == ModeNone) return false;
    if (from.SegmentCount < 0 || from.SegmentCount > PolyLine::MaxSegments) return false;
    // In 64 bits, since many segments times a large template can pass 32 bits.
    std::int64_t total = 0;
    for (std::int32_t i = 1; i <= from.SegmentCount; ++i) {
        const std::int32_t k = CopySegments(from, i, mode, template1, template2);
        // An empty copy would not advance the offset, so the segment's end would overwrite its
        // start.
        if (k < 1) return false;
        total += k;
    }
    if (total != to.SegmentCount) return false;

    const Extended share = Extended(part);
    const Extended whole = Extended(parts);
    std::int32_t at = 0;  // the copy's first vertex in `to` and `into`
    into.X[0] = from.X[0];
    into.Y[0] = from.Y[0];
    for (std::int32_t i = 1; i <= from.SegmentCount; ++i) {
        const std::int32_t k = CopySegments(from, i, mode, template1, template2);
        const Extended px = from.X[i - 1];
        const Extended py = from.Y[i - 1];
        const Extended dx = from.X[i] - px;
        const Extended dy = from.Y[i] - py;
        const Extended cut = Extended(k);
        for (std::int32_t m = 1; m < k; ++m) {
            const Extended sx = (dx * Extended(m)) / cut + px;
            const Extended sy = (dy * Extended(m)) / cut + py;
            // With k = 3, a segment from x = 0 to 9 has sx = 3 at m = 1; if `to` has 7 there, part
            // 1 of 4 gives 3 + (4 * 1) / 4 = 4.
            into.X[at + m] = sx + ((to.X[at + m] - sx) * share) / whole;
            into.Y[at + m] = sy + ((to.Y[at + m] - sy) * share) / whole;
        }
        // The segment's end is its copy's end, to the bit.
        into.X[at + k] = from.X[i];
        into.Y[at + k] = from.Y[i];
        at += k;
    }
    into.SegmentCount = to.SegmentCount;
    into.Ruled = to.Ruled;
    // A rule is one byte, so the segment count is also the byte count.
    if (to.Ruled) std::memcpy(into.Rules, to.Rules, static_cast<std::size_t>(to.SegmentCount));
    return true;
}
