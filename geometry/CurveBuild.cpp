#include "CurveBuild.h"

#include "CurveBase.h"
#include "RuledStep.h"
#include "SegmentCount.h"
#include "StepDrawing.h"

#include "raster/Bitmap.h"
#include "raster/Canvas.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

// Readies the two stores for the largest step each will hold: the steps alternate
// between them, the base and every even step in curve.
void PlanStores(PolyLine& curve, PolyLine& next, SubstitutionMode mode, const PolyLine& template1,
                const PolyLine& template2, int steps, CurveBase base) {
    std::int32_t largest[2] = {base.Segments(), 0};
    std::vector<SegmentTotal> each;
    const auto rulesOf = [](const PolyLine& t) {
        return TemplateRules{std::max(t.SegmentCount, 0), t.Ruled ? t.Rules : nullptr};
    };
    RuledSegmentCountAfter(steps, mode, rulesOf(template1), rulesOf(template2), base.Segments(), &each);
    for (std::size_t step = 1; step < each.size(); ++step) {
        if (each[step] > PolyLine::MaxSegments) break;  // the build stops before this step
        largest[step % 2] = std::max(largest[step % 2], static_cast<std::int32_t>(each[step]));
    }
    curve.PlanPages(largest[0]);
    next.PlanPages(largest[1]);
}

}  // namespace

bool BuildCurveUnlessStopped(std::unique_ptr<PolyLine>& curve, std::unique_ptr<PolyLine>& next, SubstitutionMode mode,
                             const PolyLine& template1, const PolyLine& template2, int steps, int width, int height,
                             StepWorkers* workers, const std::atomic<bool>& stop, CurveBase base) {
    PlanStores(*curve, *next, mode, template1, template2, steps, base);
    PutBase(*curve, base, width, height);
    for (int step = 0; step < steps; ++step) {
        if (stop.load(std::memory_order_relaxed)) return false;
        if (!curve->Substitute(mode, template1, template2, *next, workers)) break;
        std::swap(curve, next);
    }
    return true;
}

void BuildCurve(std::unique_ptr<PolyLine>& curve, std::unique_ptr<PolyLine>& next, SubstitutionMode mode,
                const PolyLine& template1, const PolyLine& template2, int steps, int width, int height,
                StepWorkers* workers, CurveBase base) {
    const std::atomic<bool> never{false};
    BuildCurveUnlessStopped(curve, next, mode, template1, template2, steps, width, height, workers, never, base);
}

void BuildAndDrawCurve(std::unique_ptr<PolyLine>& curve, std::unique_ptr<PolyLine>& next, SubstitutionMode mode,
                       const PolyLine& template1, const PolyLine& template2, int steps, raster::Bitmap& drawing,
                       StepWorkers* workers, CurveBase base) {
    if (TemplatesRuled(mode, template1, template2)) {
        BuildCurve(curve, next, mode, template1, template2, steps, drawing.Width(), drawing.Height(), workers, base);
        raster::Canvas canvas(drawing);
        curve->Redraw(canvas, false);
        return;
    }
    // A step that cannot be made leaves the curve as it was, so every later one fails as
    // well: the build's early end comes out the same here.
    BuildCurve(curve, next, mode, template1, template2, std::max(steps - 2, 0), drawing.Width(), drawing.Height(),
               workers, base);
    if (steps >= 2 && RedrawTwoSteps(*curve, mode, template1, template2, drawing, workers)) return;
    // One more step stored where the two could not both be made.
    if (steps >= 2 && curve->Substitute(mode, template1, template2, *next, workers)) std::swap(curve, next);
    if (steps >= 1 && RedrawStep(*curve, mode, template1, template2, drawing, workers)) return;
    raster::Canvas canvas(drawing);
    curve->Redraw(canvas, false);
}
