#pragma once

#include "SegmentRule.h"
#include "SubstitutionMode.h"

#include <cstdint>
#include <string>
#include <vector>

// A segment count, exact up to 2^128 - 2. Larger counts saturate at SegmentTotalSaturated,
// which therefore reads "this many or more" and can never pass for a small count.
using SegmentTotal = unsigned __int128;
inline constexpr SegmentTotal SegmentTotalSaturated = ~SegmentTotal{0};

// The count after one substitution step from `count` segments, for templates of t1 and
// t2 segments: Template1: count * t1; Template2: count * t2; Alternate:
// ((count + 1) div 2) * t1 + (count div 2) * t2; ModeNone: 0. Saturating.
SegmentTotal NextSegmentCount(SegmentTotal count, SubstitutionMode mode, SegmentTotal t1, SegmentTotal t2);

// The number of segments that `steps` substitution steps make of a one-segment base:
// 0 for ModeNone, 1 for steps <= 0. Template counts below 0 count as 0.
SegmentTotal SegmentCountAfter(std::int64_t steps, SubstitutionMode mode, std::int32_t t1, std::int32_t t2);

// The count in decimal; a saturated count reads "> 10^38".
std::string SegmentTotalText(SegmentTotal count);

// A template as a count with segment rules sees it: its segments and their rules (none:
// every one rule::ByMode).
struct TemplateRules {
    std::int32_t segments = 0;
    const SegmentRule* rules = nullptr;
    SegmentRule RuleOf(std::int32_t k) const { return rules != nullptr ? rules[k] : rule::ByMode; }
};

// Whether alternating templates mix segments left to the alternation with kept, hidden or
// named ones: then a segment's template hangs on how many of each lie before it, which no
// closed form of its place gives (the walk to the pixel needs one). Never so in the other
// modes, nor where every segment takes the same kind of rule.
inline bool MixesAlternation(SubstitutionMode mode, TemplateRules t1, TemplateRules t2) {
    if (mode != ModeAlternate) return false;
    bool byMode = false;
    bool other = false;
    for (const TemplateRules& t : {t1, t2}) {
        for (std::int32_t k = 0; k < t.segments; ++k)
            (rule::Replacement(t.RuleOf(k)) == rule::ByMode ? byMode : other) = true;
    }
    return byMode && other;
}

// The number of segments that `steps` steps make of a base of `baseSegments` segments
// (rule::ByMode each) with the templates' rules, as many as the steps make: hidden
// segments count, a kept or hidden one stays one segment at every step. Exact up to
// SegmentTotalSaturated as SegmentCountAfter, which it equals where no rule is set and the
// base is one segment. Counts after every step go to `each` if given (each[0] the base).
SegmentTotal RuledSegmentCountAfter(std::int64_t steps, SubstitutionMode mode, TemplateRules t1, TemplateRules t2,
                                    std::int32_t baseSegments, std::vector<SegmentTotal>* each = nullptr);
