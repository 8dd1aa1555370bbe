#include "OrderBuild.h"

#include "geometry/CurveBuild.h"
#include "geometry/RuledStep.h"

#include <cstdint>

BuildOutcome BuildOrder(const CurveOrder& order, std::unique_ptr<PolyLine>& curve, std::unique_ptr<PolyLine>& next,
                        const BuildEnd& end, StepWorkers* workers, const std::atomic<bool>* stop) {
    BuildOutcome outcome{CheckBuild(order), false};
    if (outcome.check.refusal != Refusal::None) return outcome;
    const SubstitutionMode mode = order.mode;
    const PolyLine& t1 = order.template1;
    const PolyLine& t2 = order.template2;
    // A curve by segment rules has its gaps in the stored polyline: its last step is stored too.
    const bool ruled = TemplatesRuled(mode, t1, t2);
    if (end.drawing != nullptr) {
        BuildAndDrawCurve(curve, next, mode, t1, t2, order.steps, *end.drawing, workers, order.base);
    } else if (end.lastStep != nullptr && ruled) {
        BuildCurve(curve, next, mode, t1, t2, order.steps, order.width, order.height, workers, order.base);
    } else if (end.lastStep != nullptr) {
        BuildCurve(curve, next, mode, t1, t2, order.steps - 1, order.width, order.height, workers, order.base);
        // A step that cannot be made leaves the curve as it was, as a stored build's would.
        const std::optional<std::int32_t> last = StepSegmentCount(*curve, mode, t1, t2);
        if (order.steps >= 1 && last) end.lastStep->emplace(*curve, mode, t1, t2, *last);
    } else {
        const std::atomic<bool> never{false};
        if (!BuildCurveUnlessStopped(curve, next, mode, t1, t2, order.steps, order.width, order.height, workers,
                                     stop != nullptr ? *stop : never, order.base)) {
            return outcome;
        }
    }
    outcome.built = true;
    return outcome;
}
