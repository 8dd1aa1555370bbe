#include "CurveBuild.h"

#include <utility>

bool BuildCurveUnlessStopped(std::unique_ptr<PolyLine>& curve, std::unique_ptr<PolyLine>& next, SubstitutionMode mode,
                             const PolyLine& template1, const PolyLine& template2, int steps, int width, int height,
                             StepWorkers* workers, const std::atomic<bool>& stop) {
    curve->SegmentCount = 1;
    curve->X[0] = width / 3;
    curve->X[1] = (2 * width) / 3;
    curve->Y[0] = height / 2;
    curve->Y[1] = height / 2;
    for (int step = 0; step < steps; ++step) {
        if (stop.load(std::memory_order_relaxed)) return false;
        if (!curve->Substitute(mode, template1, template2, *next, workers)) break;
        std::swap(curve, next);
    }
    return true;
}

void BuildCurve(std::unique_ptr<PolyLine>& curve, std::unique_ptr<PolyLine>& next, SubstitutionMode mode,
                const PolyLine& template1, const PolyLine& template2, int steps, int width, int height,
                StepWorkers* workers) {
    const std::atomic<bool> never{false};
    BuildCurveUnlessStopped(curve, next, mode, template1, template2, steps, width, height, workers, never);
}
