/*
 * Repeats a substitution's growth rule from a single segment and prints the total in decimal. Each
 * pass feeds its count to the next through helpers that stick at the maximum instead of wrapping,
 * so overflow survives to the text.
 */
#include "SegmentCount.h"

#include <algorithm>

namespace {

SegmentTotal SaturatingAdd(SegmentTotal a, SegmentTotal b) {
    // Compares before adding, since the unsigned sum would wrap to a small count.
    return a > SegmentTotalSaturated - b ? SegmentTotalSaturated : a + b;
}

SegmentTotal SaturatingMultiply(SegmentTotal a, SegmentTotal b) {
    if (a == SegmentTotalSaturated && b != 0) return SegmentTotalSaturated;
    return (b != 0 && a > SegmentTotalSaturated / b) ? SegmentTotalSaturated : a * b;
}

}  // namespace

SegmentTotal NextSegmentCount(SegmentTotal count, SubstitutionMode mode, SegmentTotal t1, SegmentTotal t2) {
    switch (mode) {
    case ModeTemplate1:
        return SaturatingMultiply(count, t1);
    case ModeTemplate2:
        return SaturatingMultiply(count, t2);
    case ModeAlternate:
        // Halving the saturated value would make it look exact: templates of 1 and 0 segments
        // would give 2^127.
        if (count == SegmentTotalSaturated) return (t1 == 0 && t2 == 0) ? 0 : SegmentTotalSaturated;
        // Odd segments take t1: count 5 with templates 3 and 2 gives 3 * 3 + 2 * 2 = 13.
        return SaturatingAdd(SaturatingMultiply(count / 2 + count % 2, t1), SaturatingMultiply(count / 2, t2));
    case ModeNone:
        break;
    }
    return 0;
}

SegmentTotal SegmentCountAfter(std::int64_t steps, SubstitutionMode mode, std::int32_t t1, std::int32_t t2) {
    if (mode == ModeNone) return 0;
    // Clamped before the cast, which would turn -1 into the saturated value.
    const SegmentTotal first = static_cast<SegmentTotal>(std::max(t1, 0));
    const SegmentTotal second = static_cast<SegmentTotal>(std::max(t2, 0));
    SegmentTotal count = 1;
    for (std::int64_t step = 0; step < steps; ++step) {
        const SegmentTotal next = NextSegmentCount(count, mode, first, second);
        // Bounds huge step counts: a template of 2 saturates on pass 128 and stops on pass 129.
        if (next == count) break;  // a fixed point (saturated, or templates of one segment) stays put
        count = next;
    }
    return count;
}

std::string SegmentTotalText(SegmentTotal count) {
    if (count == SegmentTotalSaturated) return "> 10^38";
    std::string digits;
    // Runs at least once, so zero gives "0".
    do {
        digits.push_back(static_cast<char>('0' + static_cast<int>(count % 10)));
        count /= 10;
    } while (count != 0);
    std::reverse(digits.begin(), digits.end());
    return digits;
}
