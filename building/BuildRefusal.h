#pragma once

#include "geometry/SegmentCount.h"
#include "geometry/SegmentRule.h"
#include "geometry/SubstitutionMode.h"

#include <cstdint>

struct CurveOrder;
struct Design;

// Why the build command builds nothing: no template takes part, or the steps would make
// more than PolyLine::MaxSegments segments.
enum class Refusal { None, NoTemplate, TooManySegments };

struct BuildCheck {
    Refusal refusal = Refusal::None;
    // The segments the steps make (saturating), which the window shows beside its steps;
    // not counted, 0, where no template takes part.
    SegmentTotal segments = 0;
};

// The build command's check of templates of `segments1` and `segments2` segments taking
// part as `mode` says, for `steps` steps.
BuildCheck CheckBuild(SubstitutionMode mode, std::int64_t steps, std::int32_t segments1, std::int32_t segments2);
// The same with the templates' segment rules and a base of its own (see RuledSegmentCountAfter).
BuildCheck CheckBuild(SubstitutionMode mode, std::int64_t steps, TemplateRules t1, TemplateRules t2, CurveBase base);
BuildCheck CheckBuild(const Design& design);
BuildCheck CheckBuild(const CurveOrder& order);
