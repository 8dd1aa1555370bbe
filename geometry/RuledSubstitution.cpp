#include "RuledStep.h"
#include "TemplateCopy.h"
#include "workers/StepWorkers.h"

#include <vector>

namespace {

// Steps of fewer segments are not worth sharing between threads.
constexpr std::int32_t kShareFrom = 4096;

struct RuledStep {
    const PolyLine& from;
    SubstitutionMode mode;
    const PolyLine* templates[3];  // by ReplacingTemplate's number; [0] unused
    const std::int32_t* firsts;    // firsts[i]: where segment i's copy starts in dest (counting from 1)
    PolyLine& dest;
};

// The copy of template t, mirrored or not, on the segment of rule r from (x0, y0) to
// (x1, y1), put into dest from index `first`: its vertices but the last, and its rules.
void PlaceRuledCopy(const PolyLine& t, const TemplateOffsets& offsets, SegmentRule r, Extended x0, Extended y0,
                    Extended x1, Extended y1, PolyLine& dest, std::int32_t first) {
    const std::int32_t n = t.SegmentCount;
    if ((r & rule::Reverse) == 0) {
        MapTemplate(offsets, x0, y0, x1 - x0, y1 - y0, [&](std::int32_t k, Extended x, Extended y) {
            dest.X[first + k] = x;
            dest.Y[first + k] = y;
        });
        for (std::int32_t k = 0; k < n; ++k) dest.Rules[first + k] = rule::Composed(r, t.RuleOf(k));
        return;
    }
    // Run from the end: the template lies on the segment turned round, its vertices taken
    // last to first; its first vertex there (the template's last) is the segment's start.
    dest.X[first] = x0;
    dest.Y[first] = y0;
    const Extended dx = x0 - x1;
    const Extended dy = y0 - y1;
    for (std::int32_t j = 1; j < n; ++j) {
        MapVertex(offsets, n - j, x1, y1, dx, dy, [&](std::int32_t, Extended x, Extended y) {
            dest.X[first + j] = x;
            dest.Y[first + j] = y;
        });
    }
    for (std::int32_t j = 0; j < n; ++j) dest.Rules[first + j] = rule::Composed(r, t.RuleOf(n - 1 - j));
}

// Replaces the segments [begin, end) of the step's polyline, counting from 1.
void ReplaceRuledSegments(const void* context, std::int32_t begin, std::int32_t end, int /*thread*/) {
    const auto& step = *static_cast<const RuledStep*>(context);
    const PolyLine& from = step.from;
    PolyLine& dest = step.dest;
    const PolyLine& t1 = *step.templates[1];
    const PolyLine& t2 = *step.templates[2];
    const TemplateOffsets offsets[2][2] = {{TemplateOffsets(t1), TemplateOffsets(t1, true)},
                                           {TemplateOffsets(t2), TemplateOffsets(t2, true)}};
    for (std::int32_t i = begin; i < end; ++i) {
        const SegmentRule r = from.RuleOf(i - 1);
        const std::int32_t first = step.firsts[i];
        const int by = ReplacingTemplate(r, step.mode, i % 2 == 1);
        if (by == 0) {
            dest.X[first] = from.X[i - 1];
            dest.Y[first] = from.Y[i - 1];
            dest.Rules[first] = r;
            continue;
        }
        const bool mirrored = (r & rule::Mirror) != 0;
        PlaceRuledCopy(*step.templates[by], offsets[by - 1][mirrored ? 1 : 0], r, from.X[i - 1], from.Y[i - 1],
                       from.X[i], from.Y[i], dest, first);
    }
}

// The segments each segment of `from` becomes, summed from the start: firsts[i] for
// segments i = 1..n, firsts[n + 1] the whole step's count (saturating past MaxSegments).
void CountCopies(const PolyLine& from, SubstitutionMode mode, const PolyLine& template1, const PolyLine& template2,
                 std::vector<std::int32_t>& firsts) {
    const std::int32_t n = from.SegmentCount;
    firsts.resize(static_cast<std::size_t>(n) + 2);
    const std::int64_t sizes[3] = {1, template1.SegmentCount, template2.SegmentCount};
    std::int64_t at = 0;
    for (std::int32_t i = 1; i <= n; ++i) {
        firsts[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(at);
        at += sizes[ReplacingTemplate(from.RuleOf(i - 1), mode, i % 2 == 1)];
        if (at > PolyLine::MaxSegments) at = std::int64_t{PolyLine::MaxSegments} + 1;
    }
    firsts[static_cast<std::size_t>(n) + 1] = static_cast<std::int32_t>(at);
}

bool StepAllowed(const PolyLine& from, SubstitutionMode mode, const PolyLine& template1, const PolyLine& template2) {
    if (mode != ModeTemplate1 && mode != ModeTemplate2 && mode != ModeAlternate) return false;
    return from.SegmentCount >= 0 && from.SegmentCount <= PolyLine::MaxSegments && template1.SegmentCount >= 0 &&
           template2.SegmentCount >= 0 && template1.SegmentCount <= PolyLine::MaxSegments &&
           template2.SegmentCount <= PolyLine::MaxSegments;
}

// The count pass's store, kept from step to step on each thread that builds.
std::vector<std::int32_t>& Firsts() {
    thread_local std::vector<std::int32_t> firsts;
    return firsts;
}

}  // namespace

std::optional<std::int32_t> RuledStepSegmentCount(const PolyLine& from, SubstitutionMode mode,
                                                  const PolyLine& template1, const PolyLine& template2) {
    if (!StepAllowed(from, mode, template1, template2)) return std::nullopt;
    std::vector<std::int32_t>& firsts = Firsts();
    CountCopies(from, mode, template1, template2, firsts);
    const std::int32_t count = firsts.back();
    if (count > PolyLine::MaxSegments) return std::nullopt;
    return count;
}

void SubstituteRuled(const PolyLine& from, SubstitutionMode mode, const PolyLine& template1, const PolyLine& template2,
                     std::int32_t segments, PolyLine& dest, StepWorkers* workers) {
    std::vector<std::int32_t>& firsts = Firsts();
    CountCopies(from, mode, template1, template2, firsts);
    const std::int32_t n = from.SegmentCount;
    const RuledStep step{from, mode, {nullptr, &template1, &template2}, firsts.data(), dest};
    if (workers != nullptr && n >= kShareFrom) {
        workers->Run(ReplaceRuledSegments, &step, 1, n + 1);
    } else {
        ReplaceRuledSegments(&step, 1, n + 1, 0);
    }
    dest.Ruled = true;
    dest.SegmentCount = segments;
    dest.X[segments] = from.X[n];
    dest.Y[segments] = from.Y[n];
}
