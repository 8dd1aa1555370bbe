#pragma once

#include <cstdint>

// The line rule worked out the slow way, as a check on the canvas: the minor coordinate
// (row of an x-major line, column of a y-major one) at step k of a line of n steps
// (n > 0) that starts at minor0 and moves dMinor across: the exact minor0 + dMinor*k/n,
// rounded to the nearest integer with halves going to the smaller one.
inline std::int64_t ReferenceMinor(std::int64_t minor0, __int128 dMinor, __int128 k, __int128 n) {
    const __int128 exact = dMinor * k;
    __int128 whole = exact / n;
    __int128 rest = exact % n;
    if (rest < 0) {
        whole -= 1;
        rest += n;
    }
    return static_cast<std::int64_t>(minor0 + whole + (2 * rest > n ? 1 : 0));
}
