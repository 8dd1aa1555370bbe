#pragma once

#include <cstdint>

namespace raster {

using Wide = __int128;

// Rounds toward minus infinity; den > 0.
constexpr Wide FloorDiv(Wide num, Wide den) {
    const Wide q = num / den;
    return (num % den < 0) ? q - 1 : q;
}

// A line as a walk of n unit steps along its major axis. Step k (0 <= k < n) paints the
// pixel at major0 + majorDir*k on the major axis and MinorAt(k) on the minor axis:
// minor0 + k*dMinor/n rounded to nearest, exact halves down, which is
// minor0 + floor((2*dMinor*k + n - 1) / (2n)).
struct LineSteps {
    std::int64_t major0 = 0;
    std::int64_t minor0 = 0;
    int majorDir = 1;  // +1 or -1
    Wide n = 0;        // > 0
    Wide dMinor = 0;   // |dMinor| <= n

    std::int64_t MajorAt(Wide k) const { return static_cast<std::int64_t>(major0 + majorDir * k); }
    std::int64_t MinorAt(Wide k) const {
        return static_cast<std::int64_t>(minor0 + FloorDiv(2 * dMinor * k + n - 1, 2 * n));
    }
};

// Steps k in [begin, end).
struct StepRange {
    Wide begin = 0;
    Wide end = 0;
    bool Empty() const { return begin >= end; }
};

// The steps of `line` whose pixel lies inside [0, majorLimit) x [0, minorLimit) (major by
// minor). The visible steps of a straight line are one contiguous run, because the major
// coordinate moves monotonically and the minor one never turns back; its ends are solved
// for directly, so that lines far longer than the picture cost no more than short ones.
StepRange VisibleSteps(const LineSteps& line, std::int64_t majorLimit, std::int64_t minorLimit);

}  // namespace raster
