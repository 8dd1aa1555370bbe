#pragma once

#include "Style.h"
#include "geometry/SubstitutionMode.h"

#include <cstdint>
#include <vector>

// What colours a curve's segments take under a style: the curve's segment count and, for
// a colour by template, which templates its last step took and their segments.
struct CurveShape {
    std::int32_t segments = 0;
    SubstitutionMode mode = ModeTemplate1;
    std::int32_t steps = 0;
    std::int32_t template1Segments = 2;
    std::int32_t template2Segments = 2;
};

// The colour of segment i (0 .. segments-1, in the order the curve runs) of the curve:
// - Solid: the line's colour;
// - Gradient: the stops interpolated at i / (segments - 1) (0 for one segment), each
//   channel rounded to nearest, halves up; before the first stop the first colour,
//   past the last the last;
// - ByTemplate: the colour of the template whose copy the last step made the segment
//   of (with two templates, the base line's odd segments take template 1); a curve of no
//   steps is the base line, in the colour of the first template that takes part.
// All in integers (places held as 2^-32ths), the same on every processor.
class SegmentColors {
public:
    SegmentColors(const Style& style, const CurveShape& curve);
    Rgb Of(std::int32_t i) const;
    // Whether every segment takes the one colour.
    bool IsSolid() const { return lines_ == Style::Lines::Solid; }

private:
    struct Stop {
        std::int64_t at;  // in 2^-32ths of the curve
        Rgb color;
    };
    Rgb Gradient(std::int32_t i) const;

    Style::Lines lines_;
    Rgb color_;
    CurveShape curve_;
    std::array<Rgb, 2> templateColors_;
    std::vector<Stop> stops_;
};
