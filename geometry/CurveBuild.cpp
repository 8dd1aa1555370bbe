#include "CurveBuild.h"

#include <utility>

void BuildCurve(std::unique_ptr<PolyLine>& curve, std::unique_ptr<PolyLine>& next, SubstitutionMode mode,
                const PolyLine& template1, const PolyLine& template2, int steps, int width, int height,
                StepWorkers* workers) {
    curve->SegmentCount = 1;
    curve->X[0] = width / 3;
    curve->X[1] = (2 * width) / 3;
    curve->Y[0] = height / 2;
    curve->Y[1] = height / 2;
    for (int step = 0; step < steps; ++step) {
        if (!curve->Substitute(mode, template1, template2, *next, workers)) break;
        std::swap(curve, next);
    }
}
