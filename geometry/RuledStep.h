#pragma once

#include "PolyLine.h"
#include "SegmentRule.h"
#include "SubstitutionMode.h"

#include <cstdint>
#include <optional>

// The step with segment rules: which template replaces a segment, and whether a step is
// made by the rules at all. Without rules (every one rule::ByMode) the step is exactly the
// original one, and is made by its own faster code.

// Whether a template in use has rules.
inline bool TemplatesRuled(SubstitutionMode mode, const PolyLine& template1, const PolyLine& template2) {
    return ((mode & ModeTemplate1) != 0 && template1.Ruled) || ((mode & ModeTemplate2) != 0 && template2.Ruled);
}

// Whether the step from `from` follows rules: the polyline has them, or a template in use does.
inline bool RulesTakePart(const PolyLine& from, SubstitutionMode mode, const PolyLine& template1,
                          const PolyLine& template2) {
    return from.Ruled || TemplatesRuled(mode, template1, template2);
}

// What replaces a segment of rule `r` at position `position` of its polyline (counting
// from 1): 0 when it stays as it is (kept or hidden), else the template's number. A
// segment naming a template that takes no part follows the mode's rule, as if it named
// none: switching a template off takes it out of the whole curve.
inline int ReplacingTemplate(SegmentRule r, SubstitutionMode mode, bool oddPosition) {
    const SegmentRule by = rule::Replacement(r);
    if (by == rule::Kept || by == rule::Hidden) return 0;
    if (by == rule::Template1 && (mode & ModeTemplate1) != 0) return 1;
    if (by == rule::Template2 && (mode & ModeTemplate2) != 0) return 2;
    if (mode == ModeTemplate1) return 1;
    if (mode == ModeTemplate2) return 2;
    return oddPosition ? 1 : 2;
}

class StepWorkers;

// The segments one step by the rules makes of `from`, or nothing where the step cannot be
// made (no template taken, a count out of range, or a result over MaxSegments).
std::optional<std::int32_t> RuledStepSegmentCount(const PolyLine& from, SubstitutionMode mode,
                                                  const PolyLine& template1, const PolyLine& template2);

// PolyLine::Substitute by the rules, for a step RuledStepSegmentCount allows with the
// count it gives: a kept or hidden segment is put into dest as it is, with its rule; any
// other is replaced by its template's copy, mirrored across it or run from its end to its
// start as its rule says, each of the copy's segments taking the template's rule composed
// with the segment's (rule::Composed). The copy's first vertex is the segment's start in
// either direction, and its end the next copy's start, to the bit, as without rules.
void SubstituteRuled(const PolyLine& from, SubstitutionMode mode, const PolyLine& template1, const PolyLine& template2,
                     std::int32_t segments, PolyLine& dest, StepWorkers* workers);
