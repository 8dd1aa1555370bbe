/*
 * Decides whether a build may go ahead, from the number of segments its steps would make. The
 * overloads for a Design and a CurveOrder reduce their argument to a mode, steps and templates,
 * then pass it to one of the first two, which count without or with segment rules.
 */
#include "BuildRefusal.h"

#include "CurveOrder.h"
#include "design/Design.h"
#include "geometry/PolyLine.h"
#include "geometry/RuledStep.h"

BuildCheck CheckBuild(SubstitutionMode mode, std::int64_t steps, std::int32_t segments1, std::int32_t segments2) {
    if (mode == ModeNone) return {Refusal::NoTemplate, 0};
    // The count is returned even when refused, so a caller can still show it; exactly MaxSegments
    // passes.
    const SegmentTotal segments = SegmentCountAfter(steps, mode, segments1, segments2);
    return {segments > PolyLine::MaxSegments ? Refusal::TooManySegments : Refusal::None, segments};
}

BuildCheck CheckBuild(SubstitutionMode mode, std::int64_t steps, TemplateRules t1, TemplateRules t2, CurveBase base) {
    if (mode == ModeNone) return {Refusal::NoTemplate, 0};
    const SegmentTotal segments = RuledSegmentCountAfter(steps, mode, t1, t2, base.Segments());
    return {segments > PolyLine::MaxSegments ? Refusal::TooManySegments : Refusal::None, segments};
}

BuildCheck CheckBuild(const Design& design) {
    if (!UsesRules(design))
        return CheckBuild(ModeOf(design), design.steps, design.templates[0].segments, design.templates[1].segments);
    const auto rulesOf = [](const TemplateDesign& t) { return TemplateRules{t.segments, t.rules.data()}; };
    return CheckBuild(ModeOf(design), design.steps, rulesOf(design.templates[0]), rulesOf(design.templates[1]),
                      design.base);
}

BuildCheck CheckBuild(const CurveOrder& order) {
    // A base of more than one segment needs the ruled count even when neither template has rules,
    // as only that count takes the base.
    if (!order.base.IsSegment() || TemplatesRuled(order.mode, order.template1, order.template2)) {
        const auto rulesOf = [](const PolyLine& t) {
            // Null rules stand for a template without any, which can occur here beside a ruled
            // one.
            return TemplateRules{t.SegmentCount, t.Ruled ? t.Rules : nullptr};
        };
        return CheckBuild(order.mode, order.steps, rulesOf(order.template1), rulesOf(order.template2), order.base);
    }
    return CheckBuild(order.mode, order.steps, order.template1.SegmentCount, order.template2.SegmentCount);
}
