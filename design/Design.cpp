/*
 * Builds the starting design, compares designs bit for bit, and moves a template's shape between a
 * TemplateDesign and a PolyLine. TakeShape clears the entries beyond the segment count, and
 * SameBits relies on that, since it compares whole arrays. HasRules and UsesRules look at the used
 * segments and the base.
 */
#include "Design.h"

#include "geometry/PolyLine.h"

#include <algorithm>
#include <memory>

namespace {

TemplateDesign Straight(bool on) {
    TemplateDesign shape;
    shape.on = on;
    std::unique_ptr<PolyLine> line(new PolyLine);
    line->MakeStraight(2);
    TakeShape(shape, *line);
    return shape;
}

}  // namespace

Design StartDesign() {
    Design design;
    design.templates = {Straight(true), Straight(false)};
    return design;
}

bool SameBits(const TemplateDesign& a, const TemplateDesign& b) {
    if (a.on != b.on || a.segments != b.segments) return false;
    // Runs over the full arrays, so a stale coordinate past `segments` would make two equal
    // templates differ.
    for (std::size_t i = 0; i < a.x.size(); ++i) {
        if (!(BitsOf(a.x[i]) == BitsOf(b.x[i])) || !(BitsOf(a.y[i]) == BitsOf(b.y[i]))) return false;
    }
    return a.rules == b.rules;
}

bool SameBits(const Design& a, const Design& b) {
    return SameBits(a.templates[0], b.templates[0]) && SameBits(a.templates[1], b.templates[1]) && a.steps == b.steps &&
           a.width == b.width && a.height == b.height && SameBits(a.style, b.style) && a.base == b.base;
}

SubstitutionMode ModeOf(const Design& design) { return ModeOf(design.templates[0].on, design.templates[1].on); }

void TakeShape(TemplateDesign& shape, const PolyLine& polyline) {
    // A polyline of 20 segments is cut to 15, so the vertex loop ends at index 15, the arrays'
    // last.
    shape.segments = std::clamp(polyline.SegmentCount, TemplateDesign::MinSegments, TemplateDesign::MaxSegments);
    shape.x.fill(0);
    shape.y.fill(0);
    for (std::int32_t i = 0; i <= shape.segments; ++i) {
        shape.x[static_cast<std::size_t>(i)] = polyline.X[i];
        shape.y[static_cast<std::size_t>(i)] = polyline.Y[i];
    }
    shape.rules.fill(rule::ByMode);
    for (std::int32_t i = 0; i < shape.segments; ++i) shape.rules[static_cast<std::size_t>(i)] = polyline.RuleOf(i);
}

void PutShape(const TemplateDesign& shape, PolyLine& polyline) {
    polyline.SegmentCount = shape.segments;
    for (std::int32_t i = 0; i <= shape.segments; ++i) {
        polyline.X[i] = shape.x[static_cast<std::size_t>(i)];
        polyline.Y[i] = shape.y[static_cast<std::size_t>(i)];
    }
    for (std::int32_t i = 0; i < shape.segments; ++i) polyline.Rules[i] = shape.rules[static_cast<std::size_t>(i)];
    // Derived afresh from the template, so the polyline's flag cannot disagree with the rules just
    // copied.
    polyline.Ruled = HasRules(shape);
}

bool HasRules(const TemplateDesign& shape) {
    for (std::int32_t i = 0; i < shape.segments; ++i) {
        if (shape.rules[static_cast<std::size_t>(i)] != rule::ByMode) return true;
    }
    return false;
}

bool UsesRules(const Design& design) {
    // A template that is off counts too, so its rules still make the design one that uses rules.
    return !design.base.IsSegment() || HasRules(design.templates[0]) || HasRules(design.templates[1]);
}
