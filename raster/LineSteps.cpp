#include "LineSteps.h"

#include <algorithm>

namespace raster {
namespace {

// First k in [lo, hi) for which pred holds, hi if none; pred must be false then true.
template <typename Pred>
Wide FirstStep(Wide lo, Wide hi, Pred pred) {
    while (lo < hi) {
        const Wide mid = lo + (hi - lo) / 2;
        if (pred(mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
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

    const auto inside = [&](Wide k) {
        const std::int64_t minor = line.MinorAt(k);
        return minor >= 0 && minor < minorLimit;
    };
    if (inside(r.begin) && inside(r.end - 1)) return r;

    const Wide lo = r.begin;
    const Wide hi = r.end;
    if (line.dMinor >= 0) {
        r.begin = FirstStep(lo, hi, [&](Wide k) { return line.MinorAt(k) >= 0; });
        r.end = FirstStep(r.begin, hi, [&](Wide k) { return line.MinorAt(k) >= minorLimit; });
    } else {
        r.begin = FirstStep(lo, hi, [&](Wide k) { return line.MinorAt(k) < minorLimit; });
        r.end = FirstStep(r.begin, hi, [&](Wide k) { return line.MinorAt(k) < 0; });
    }
    return r;
}

}  // namespace raster
