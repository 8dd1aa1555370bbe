#pragma once

#include <cstdint>
#include <optional>

// The pixel coordinate a stored coordinate is drawn at: the nearest integer, ties to
// even (the x87 default rounding mode, in which the program always runs). Nothing when
// the coordinate is not finite or rounds beyond +-2^61, the canvas's exact range: such a
// point lies far off any picture, and lines to it are clipped in extended precision first.
inline std::optional<std::int64_t> RoundToPixel(long double coordinate) {
    // Anything within +-(2^61 - 1/2) rounds to within +-2^61; the ties at the edge are
    // the only values in between, and they round to the even 2^61 as well.
    constexpr long double kLimit = 0x1p61L;
    if (!(coordinate >= -kLimit && coordinate <= kLimit)) return std::nullopt;  // NaN fails both
    return __builtin_llrintl(coordinate);  // one x87 fistp in the current (nearest-even) mode
}
