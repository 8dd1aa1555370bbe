#include "BuildRefusal.h"

#include "CurveOrder.h"
#include "design/Design.h"
#include "geometry/PolyLine.h"

BuildCheck CheckBuild(SubstitutionMode mode, std::int64_t steps, std::int32_t segments1, std::int32_t segments2) {
    if (mode == ModeNone) return {Refusal::NoTemplate, 0};
    const SegmentTotal segments = SegmentCountAfter(steps, mode, segments1, segments2);
    return {segments > PolyLine::MaxSegments ? Refusal::TooManySegments : Refusal::None, segments};
}

BuildCheck CheckBuild(const Design& design) {
    return CheckBuild(ModeOf(design), design.steps, design.templates[0].segments, design.templates[1].segments);
}

BuildCheck CheckBuild(const CurveOrder& order) {
    return CheckBuild(order.mode, order.steps, order.template1.SegmentCount, order.template2.SegmentCount);
}
