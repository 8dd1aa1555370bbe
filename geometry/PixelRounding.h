#pragma once

#include "numbers/Extended.h"

#include <cstdint>
#include <optional>

// The pixel coordinate a stored coordinate is drawn at: the nearest integer, ties to
// even (the x87 default rounding mode, in which the program always runs). Nothing when
// the coordinate is not finite or rounds beyond +-2^61, the canvas's exact range: such a
// point lies far off any picture, and lines to it are clipped in extended precision first.
inline std::optional<std::int64_t> RoundToPixel(Extended coordinate) {
    // Anything within +-(2^61 - 1/2) rounds to within +-2^61; the ties at the edge are
    // the only values in between, and they round to the even 2^61 as well.
    constexpr Extended kLimit = std::int64_t{1} << 61;
#if TARVELINA_SOFT_EXTENDED
    // Below 2^61 in magnitude, as nearly every coordinate is, by its exponent alone.
    if ((coordinate.SignExponent() & 0x7FFF) < 16383 + 61) return RoundToInt64(coordinate);
#endif
    if (!(coordinate >= -kLimit && coordinate <= kLimit)) return std::nullopt;  // NaN fails both
    return RoundToInt64(coordinate);
}
