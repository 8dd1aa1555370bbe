#include "LineSteps.h"

#include <algorithm>

namespace raster {
namespace {

constexpr Wide CeilDiv(Wide num, Wide den) { return -FloorDiv(-num, den); }

// The first step at which the minor offset floor((2*dMinor*k + n - 1) / (2n)) reaches
// `offset` (dMinor > 0) or drops below it (dMinor < 0): the inequality solved for k.
Wide FirstStepReaching(const LineSteps& line, Wide offset) {
    const Wide bound = 2 * line.n * offset - line.n + 1;
    if (line.dMinor > 0) return CeilDiv(bound, 2 * line.dMinor);  // 2*dMinor*k >= bound
    return FloorDiv(-bound, -2 * line.dMinor) + 1;                // 2*dMinor*k < bound
}

}  // namespace

StepRange VisibleSteps(const LineSteps& line, std::int64_t majorLimit, std::int64_t minorLimit) {
    StepRange r;
    if (line.majorDir > 0) {
        r.begin = std::max<Wide>(0, -Wide{line.major0});
        r.end = std::min<Wide>(line.n, Wide{majorLimit} - line.major0);
    } else {
        r.begin = std::max<Wide>(0, Wide{line.major0} - majorLimit + 1);
        r.end = std::min<Wide>(line.n, Wide{line.major0} + 1);
    }
    if (r.Empty()) return r;
    if (line.dMinor == 0) {
        if (line.minor0 < 0 || line.minor0 >= minorLimit) r.end = r.begin;
        return r;
    }
    // Offsets from minor0 at which the line enters and leaves [0, minorLimit).
    const Wide enter = line.dMinor > 0 ? -Wide{line.minor0} : Wide{minorLimit} - line.minor0;
    const Wide leave = line.dMinor > 0 ? Wide{minorLimit} - line.minor0 : -Wide{line.minor0};
    r.begin = std::max(r.begin, FirstStepReaching(line, enter));
    r.end = std::min(r.end, FirstStepReaching(line, leave));
    return r;
}

}  // namespace raster
