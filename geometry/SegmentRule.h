#pragma once

#include <cstdint>

// What a template's segment does at the next step, and how the copy placed on it lies,
// packed in one byte so that a curve of a million segments keeps its rules in a megabyte.
// Zero is the original rule: replaced as the mode says, the copy running from the
// segment's start to its end, bent to the side the template bends.
using SegmentRule = std::uint8_t;

namespace rule {
// What replaces the segment (the low three bits).
inline constexpr SegmentRule ByMode = 0;     // the mode's rule: template 1, template 2, or alternating by position
inline constexpr SegmentRule Template1 = 1;  // template 1, where it takes part; else the mode's rule
inline constexpr SegmentRule Template2 = 2;  // template 2, where it takes part; else the mode's rule
inline constexpr SegmentRule Kept = 3;       // drawn as it is and never replaced
inline constexpr SegmentRule Hidden = 4;     // neither drawn nor replaced: a gap in the line
inline constexpr SegmentRule ReplacedMask = 7;
// How the copy lies on the segment.
inline constexpr SegmentRule Mirror = 8;    // reflected across the segment
inline constexpr SegmentRule Reverse = 16;  // run from the segment's end to its start
inline constexpr SegmentRule FlagsMask = Mirror | Reverse;
inline constexpr SegmentRule AllMask = ReplacedMask | FlagsMask;

constexpr SegmentRule Replacement(SegmentRule r) { return r & ReplacedMask; }
constexpr bool IsHidden(SegmentRule r) { return Replacement(r) == Hidden; }
constexpr bool StaysAsItIs(SegmentRule r) { return Replacement(r) == Kept || Replacement(r) == Hidden; }
// A valid rule: a known replacement, no unknown bit.
constexpr bool IsValid(SegmentRule r) { return (r & ~AllMask) == 0 && Replacement(r) <= Hidden; }

// The rule of segment `r` of a copy placed on a segment whose rule is `on`: the copy's
// own replacement, its orientation combined with the segment's (each flag an exclusive
// or), so that a copy mirrored or reversed carries it down every later step.
constexpr SegmentRule Composed(SegmentRule on, SegmentRule r) {
    return static_cast<SegmentRule>(Replacement(r) | ((on ^ r) & FlagsMask));
}
}  // namespace rule

// The line the steps start from: the base segment (sides 0), or a regular polygon of
// MinSides..MaxSides sides whose every side is replaced as the base segment is. Outwards,
// it runs clockwise on screen and a template bent upwards bends out of it; inwards,
// counterclockwise, and the same template bends into it.
struct CurveBase {
    static constexpr std::int32_t MinSides = 3;
    static constexpr std::int32_t MaxSides = 12;

    std::int32_t sides = 0;
    bool inwards = false;

    bool IsSegment() const { return sides == 0; }
    std::int32_t Segments() const { return sides == 0 ? 1 : sides; }
    friend bool operator==(const CurveBase&, const CurveBase&) = default;
};
