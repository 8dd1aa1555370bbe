/*
 * Performs one substitution step: each segment of a polyline is replaced by a mapped copy of a
 * template, and the result goes into another polyline. The segment count is settled first, so a
 * step that cannot be made is refused before dest is touched. Steps in which rules take part go to
 * the ruled code; the others run ReplaceSegments over the segments, on the calling thread or
 * shared through StepWorkers. Each copy's place in dest follows from its segment number alone, so
 * ranges can be computed in any order.
 */
#include "PolyLine.h"
#include "RuledStep.h"
#include "SegmentCount.h"
#include "TemplateCopy.h"
#include "workers/StepWorkers.h"

namespace {

// Steps of fewer segments are not worth sharing between threads.
constexpr std::int32_t kShareFrom = 4096;

// Writes template t, all its vertices but the last, mapped onto the segment that starts
// at (px, py) and runs (dx, dy), into dest from index first.
inline void PlaceCopy(const TemplateOffsets& t, Extended px, Extended py, Extended dx, Extended dy, PolyLine& dest,
                      std::int32_t first) {
    MapTemplate(t, px, py, dx, dy, [&](std::int32_t k, Extended x, Extended y) {
        dest.X[first + k] = x;
        dest.Y[first + k] = y;
    });
}

// Holds only references, and lives on Substitute's stack: it must outlast every part of the job
// that reads it.
struct Step {
    const PolyLine& from;
    SubstitutionMode mode;
    const PolyLine& template1;
    const PolyLine& template2;
    PolyLine& dest;
};

// Replaces the segments [begin, end) of the step's polyline, counting from 1.
void ReplaceSegments(const void* context, std::int32_t begin, std::int32_t end, int /*thread*/) {
    const auto& [from, mode, template1, template2, dest] = *static_cast<const Step*>(context);
    const std::int32_t t1 = template1.SegmentCount;
    const std::int32_t t2 = template2.SegmentCount;
    // Each call builds its own offsets, so threads share only data they read; their writes to dest
    // fall in separate index ranges.
    const TemplateOffsets offsets1(template1);
    const TemplateOffsets offsets2(template2);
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
            // With t1 = 4 and t2 = 3, segment 4 starts at 2 * 4 + 1 * 3 = 11, after copies of 4, 3
            // and 4 vertices.
            PlaceCopy(i % 2 == 1 ? offsets1 : offsets2, px, py, dx, dy, dest, (i / 2) * t1 + ((i - 1) / 2) * t2);
            break;
        // Substitute never gets here with this mode, as StepSegmentCount gives no count for it.
        case ModeNone:
            break;
        }
    }
}

}  // namespace

std::optional<std::int32_t> StepSegmentCount(const PolyLine& from, SubstitutionMode mode, const PolyLine& template1,
                                             const PolyLine& template2) {
    if (RulesTakePart(from, mode, template1, template2)) return RuledStepSegmentCount(from, mode, template1, template2);
    return StepSegmentCount(from.SegmentCount, mode, template1, template2);
}

// Works from the number of segments alone, so it takes no account of rules.
std::optional<std::int32_t> StepSegmentCount(std::int32_t n, SubstitutionMode mode, const PolyLine& template1,
                                             const PolyLine& template2) {
    const std::int32_t t1 = template1.SegmentCount;
    const std::int32_t t2 = template2.SegmentCount;
    if (mode != ModeTemplate1 && mode != ModeTemplate2 && mode != ModeAlternate) return std::nullopt;
    if (n < 0 || n > PolyLine::MaxSegments || t1 < 0 || t2 < 0) return std::nullopt;
    const SegmentTotal count = NextSegmentCount(static_cast<SegmentTotal>(n), mode, static_cast<SegmentTotal>(t1),
                                                static_cast<SegmentTotal>(t2));
    if (count > PolyLine::MaxSegments) return std::nullopt;
    return static_cast<std::int32_t>(count);
}

bool PolyLine::Substitute(SubstitutionMode mode, const PolyLine& template1, const PolyLine& template2, PolyLine& dest,
                          StepWorkers* workers) const {
    // The copies are written while the inputs are still being read, so dest must be none of them.
    if (&dest == this || &dest == &template1 || &dest == &template2) return false;
    const std::optional<std::int32_t> count = StepSegmentCount(*this, mode, template1, template2);
    if (!count) return false;

    if (RulesTakePart(*this, mode, template1, template2)) {
        SubstituteRuled(*this, mode, template1, template2, *count, dest, workers);
        return true;
    }
    const std::int32_t n = SegmentCount;
    const Step step{*this, mode, template1, template2, dest};
    if (workers != nullptr && n >= kShareFrom) {
        // The range is half-open and counts from 1, hence n + 1 to include segment n.
        workers->Run(ReplaceSegments, &step, 1, n + 1);
    } else {
        ReplaceSegments(&step, 1, n + 1, 0);
    }
    // Every copy leaves out its last vertex, where the next copy begins, so only the polyline's
    // own end is still to be stored. It is copied, not mapped, and so keeps its exact value.
    const std::int32_t last = *count;
    dest.Ruled = false;
    dest.SegmentCount = last;
    dest.X[last] = X[n];
    dest.Y[last] = Y[n];
    return true;
}
