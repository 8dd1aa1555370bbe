#include "RuledStep.h"
#include "TemplateCopy.h"
#include "workers/StepWorkers.h"

#include <type_traits>
#include <vector>

namespace {

// Steps of fewer segments are not worth sharing between threads.
constexpr std::int32_t kShareFrom = 4096;

// The rules of a copy's segments on a segment of each orientation (indexed by the
// segment's flags, Mirror and Reverse, shifted down): the template's rules composed with
// the segment's flags, in the copy's order, last to first when it runs from the end. The
// same for every copy of the step, so worked out once, for templates of up to kHeld
// segments, as every design's are; a longer one composes each copy's anew.
class CopyRules {
public:
    explicit CopyRules(const PolyLine& t) : t_(t), held_(t.SegmentCount <= kHeld ? t.SegmentCount : 0) {
        for (int flags = 0; flags < 4; ++flags) {
            const auto on = static_cast<SegmentRule>(flags * rule::Mirror);
            for (std::int32_t j = 0; j < held_; ++j) rules_[flags][j] = Composed(on, j);
        }
    }
    // Puts the rules of the copy on a segment of rule `on` into rules[0..n-1].
    void Put(SegmentRule on, SegmentRule* rules) const {
        const std::int32_t n = t_.SegmentCount;
        if (n <= held_) {
            const SegmentRule* held = rules_[(on & rule::FlagsMask) / rule::Mirror];
            for (std::int32_t j = 0; j < n; ++j) rules[j] = held[j];
            return;
        }
        for (std::int32_t j = 0; j < n; ++j) rules[j] = Composed(on, j);
    }

private:
    static constexpr std::int32_t kHeld = 16;
    static_assert(rule::FlagsMask / rule::Mirror == 3, "the flags index four orientations");

    SegmentRule Composed(SegmentRule on, std::int32_t j) const {
        const std::int32_t n = t_.SegmentCount;
        return rule::Composed(on, t_.RuleOf((on & rule::Reverse) != 0 ? n - 1 - j : j));
    }

    const PolyLine& t_;
    std::int32_t held_;
    SegmentRule rules_[4][kHeld];
};

struct RuledStep {
    const PolyLine& from;
    SubstitutionMode mode;
    const PolyLine* templates[3];  // by ReplacingTemplate's number; [0] unused
    // firsts[i]: where segment i's copy starts in dest (counting from 1); none where every
    // segment takes the mode's template, the copies then lying where the original step puts them.
    const std::int32_t* firsts;
    PolyLine& dest;
};

// The copy of a template (its offsets, mirrored or not, and its copy's rules) on the
// segment of rule r from (x0, y0) to (x1, y1), put into dest from index `first`: its
// vertices but the last, and its rules.
[[gnu::always_inline]] inline void PlaceRuledCopy(const TemplateOffsets& offsets, const CopyRules& rules, SegmentRule r,
                                                  Extended x0, Extended y0, Extended x1, Extended y1, PolyLine& dest,
                                                  std::int32_t first) {
    const std::int32_t n = offsets.Count();
    rules.Put(r, &dest.Rules[first]);
    if ((r & rule::Reverse) == 0) {
        MapTemplate(offsets, x0, y0, x1 - x0, y1 - y0, [&](std::int32_t k, Extended x, Extended y) {
            dest.X[first + k] = x;
            dest.Y[first + k] = y;
        });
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
    const CopyRules rules[2] = {CopyRules(t1), CopyRules(t2)};
    const auto place = [&](int by, SegmentRule r, std::int32_t i, std::int32_t first) {
        const bool mirrored = (r & rule::Mirror) != 0;
        PlaceRuledCopy(offsets[by - 1][mirrored ? 1 : 0], rules[by - 1], r, from.X[i - 1], from.Y[i - 1], from.X[i],
                       from.Y[i], dest, first);
    };
    if (step.firsts == nullptr) {
        // Every copy where the original step puts it, of the template it would take there.
        const std::int32_t n1 = t1.SegmentCount;
        const std::int32_t n2 = t2.SegmentCount;
        const SegmentRule* ruleOf = from.Ruled ? from.Rules : nullptr;
        // Looped apart for template 1 alone, the mode most designs build in.
        const auto each = [&](auto template1Only) {
            for (std::int32_t i = begin; i < end; ++i) {
                const SegmentRule r = ruleOf != nullptr ? ruleOf[i - 1] : rule::ByMode;
                if constexpr (decltype(template1Only)::value) {
                    place(1, r, i, (i - 1) * n1);
                } else if (step.mode == ModeTemplate2) {
                    place(2, r, i, (i - 1) * n2);
                } else {  // alternating: odd segments take template 1
                    place(i % 2 == 1 ? 1 : 2, r, i, (i / 2) * n1 + ((i - 1) / 2) * n2);
                }
            }
        };
        if (step.mode == ModeTemplate1) {
            each(std::true_type{});
        } else {
            each(std::false_type{});
        }
        return;
    }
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
        place(by, r, i, first);
    }
}

// Whether every segment of `from` and of the templates in use takes the template the mode
// gives its position, as every segment does in the original step (in the mode of one
// template, any segment neither kept nor hidden; alternating, only one left to the mode's
// rule), so that the rules only turn the copies over: they are then counted and placed as
// in the original step, without counting each segment's copy first.
bool OrientationOnly(const PolyLine& from, SubstitutionMode mode, const PolyLine& template1,
                     const PolyLine& template2) {
    const SegmentRule takenBelow = mode == ModeAlternate ? rule::Template1 : rule::Kept;
    const auto all = [takenBelow](const PolyLine& line) {
        if (!line.Ruled) return true;
        bool other = false;  // one test for the whole line, which the compiler makes in vectors
        for (std::int32_t k = 0; k < line.SegmentCount; ++k) other |= rule::Replacement(line.Rules[k]) >= takenBelow;
        return !other;
    };
    return ((mode & ModeTemplate1) == 0 || all(template1)) && ((mode & ModeTemplate2) == 0 || all(template2)) &&
           all(from);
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
    if (OrientationOnly(from, mode, template1, template2))
        return StepSegmentCount(from.SegmentCount, mode, template1, template2);
    std::vector<std::int32_t>& firsts = Firsts();
    CountCopies(from, mode, template1, template2, firsts);
    const std::int32_t count = firsts.back();
    if (count > PolyLine::MaxSegments) return std::nullopt;
    return count;
}

void SubstituteRuled(const PolyLine& from, SubstitutionMode mode, const PolyLine& template1, const PolyLine& template2,
                     std::int32_t segments, PolyLine& dest, StepWorkers* workers) {
    const std::int32_t* firsts = nullptr;
    if (!OrientationOnly(from, mode, template1, template2)) {
        std::vector<std::int32_t>& counted = Firsts();
        CountCopies(from, mode, template1, template2, counted);
        firsts = counted.data();
    }
    const std::int32_t n = from.SegmentCount;
    const RuledStep step{from, mode, {nullptr, &template1, &template2}, firsts, dest};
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
