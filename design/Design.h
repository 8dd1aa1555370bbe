#pragma once

#include "geometry/SegmentRule.h"
#include "geometry/SubstitutionMode.h"
#include "numbers/Extended.h"
#include "style/Style.h"

#include <array>
#include <cstdint>

class PolyLine;

// One template as the user shaped it: whether it takes part, its segments, and its
// vertices 0..segments in the 200 x 100 template picture. Vertices beyond `segments`
// are zero, so that two equal templates are equal in every bit; so are the rules beyond
// `segments`, each segment's rule (see SegmentRule.h) rule::ByMode unless the user set it.
struct TemplateDesign {
    static constexpr std::int32_t MinSegments = 2;
    static constexpr std::int32_t MaxSegments = 15;

    bool on = false;
    std::int32_t segments = 2;
    std::array<Extended, MaxSegments + 1> x{};
    std::array<Extended, MaxSegments + 1> y{};
    std::array<SegmentRule, MaxSegments> rules{};
};

// Everything the user shapes, as one value: both templates, which of them take part, the
// steps, the line the steps start from, the size of the drawing area (in pixels) it was
// made in, and the style it is drawn in. The window reads
// and writes it, undo keeps a history of it, and design files and the command line read
// and write it.
struct Design {
    static constexpr std::int32_t MaxSteps = 20;

    std::array<TemplateDesign, 2> templates;
    std::int32_t steps = 5;
    std::int32_t width = 568;
    std::int32_t height = 531;
    Style style;  // plain unless the user chose one
    CurveBase base;
};

// The design the window starts with: template 1 on, template 2 off, both straight with
// two segments, five steps, the designed drawing area.
Design StartDesign();

// Equal in every bit of every coordinate (so +0 differs from -0, and a NaN equals itself).
bool SameBits(const TemplateDesign& a, const TemplateDesign& b);
bool SameBits(const Design& a, const Design& b);

SubstitutionMode ModeOf(const Design& design);

// The template's shape taken from a polyline of 2..15 segments, and put back into one,
// with its segments' rules. `on` is left as it is.
void TakeShape(TemplateDesign& shape, const PolyLine& polyline);
void PutShape(const TemplateDesign& shape, PolyLine& polyline);

// Whether the template sets a segment rule other than rule::ByMode; whether the design
// uses any of what the original program had not: a segment rule or a polygon for base.
bool HasRules(const TemplateDesign& shape);
bool UsesRules(const Design& design);
