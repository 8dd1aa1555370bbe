// What each way of putting a curve out refuses before anything is made: the first use of
// the design that the mode does not draw, in the check's order.
#include "building/OutputCheck.h"
#include "design/Design.h"
#include "geometry/SegmentRule.h"
#include "style/Style.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Colored, Wide, Smooth and TransparentGround start from a default style and change one field of
// it, so a refusal of the style in the table below points to that field.
Style Colored() {
    Style style;
    style.color = 0xFF0000;
    return style;
}
Style Wide() {
    Style style;
    style.width = 3;
    return style;
}
Style Smooth() {
    Style style;
    style.smooth = true;
    return style;
}
Style TransparentGround() {
    Style style;
    style.transparent = true;
    return style;
}

TEST(OutputCheck, RefusesTheFirstUseTheModeDoesNotDraw) {
    const Design plain = StartDesign();
    Design none = plain;
    // The start design builds from this template alone, so switching it off leaves none to build
    // from.
    none.templates[0].on = false;
    Design many = plain;
    // 11 segments over 6 steps make 11^6 = 1,771,561, past the 1,000,000 that the build's steps
    // may hold. The count alone decides this, so the added vertices are left as they are.
    many.templates[0].segments = 11;
    many.steps = 6;  // 11^6 segments
    Design ruled = plain;
    ruled.templates[0].rules[1] = rule::Mirror;
    Design polygon = plain;
    polygon.base.sides = 3;
    Design manyRuled = many;
    manyRuled.templates[0].rules[0] = rule::Reverse;
    // Alternating, a kept segment beside ones left to the alternation.
    Design mixed = polygon;
    // The copy keeps the triangle base. The table accepts a polygon to the pixel by itself, so the
    // refusal of this design has to come from its rules.
    mixed.templates[1].on = true;
    mixed.templates[1].rules[0] = rule::Kept;

    using K = OutputProblem::Kind;
    using M = OutputMode;
    using U = DesignUse;
    struct Case {
        const char* name;
        M mode;
        // A reference, so the designs above must outlive the table.
        const Design& design;
        Style style;
        OutputProblem problem;
    };
    // A problem of {} means the output is accepted. Three rows fix the order of the checks: no
    // template comes before a style, too many segments before a style, and a style before a mixed
    // alternation.
    const Case cases[] = {
        {"plain still pixels", M::Pixels, plain, {}, {}},
        {"plain to the pixel", M::ToPixel, plain, {}, {}},
        {"no template, in any mode", M::Lines, none, Colored(), {K::NoTemplate, M::Lines}},
        {"no template to the pixel", M::ToPixel, none, {}, {K::NoTemplate, M::ToPixel}},
        {"too many for a still picture", M::Lines, many, {}, {K::NotDrawn, M::Lines, U::MoreSegments}},
        {"too many for an animation", M::Animation, many, {}, {K::NotDrawn, M::Animation, U::MoreSegments}},
        {"too many to the pixel", M::ToPixel, many, {}, {}},
        {"too many before a style", M::Pixels, many, Wide(), {K::NotDrawn, M::Pixels, U::MoreSegments}},
        {"colours in pixels", M::Pixels, plain, Colored(), {}},
        {"a transparent ground in pixels", M::Pixels, plain, TransparentGround(), {}},
        {"wide in pixels", M::Pixels, plain, Wide(), {}},
        {"smooth in pixels", M::Pixels, plain, Smooth(), {}},
        {"wide and smooth in lines", M::Lines, ruled, Wide(), {}},
        {"colours in an animation", M::Animation, plain, Colored(), {K::NotDrawn, M::Animation, U::Colors}},
        {"a ground in an animation", M::Animation, plain, TransparentGround(), {K::NotDrawn, M::Animation, U::Colors}},
        {"wide in an animation", M::Animation, plain, Wide(), {K::NotDrawn, M::Animation, U::WideLines}},
        {"rules in an animation", M::Animation, ruled, {}, {}},
        {"colours to the pixel", M::ToPixel, plain, Colored(), {K::NotDrawn, M::ToPixel, U::Colors}},
        {"rules to the pixel", M::ToPixel, ruled, {}, {}},
        {"a polygon to the pixel", M::ToPixel, polygon, {}, {}},
        {"a mixed alternation to the pixel", M::ToPixel, mixed, {}, {K::NotDrawn, M::ToPixel, U::MixedAlternation}},
        {"a mixed alternation in pixels", M::Pixels, mixed, {}, {}},
        {"a style before a mixed alternation to the pixel",
         M::ToPixel,
         mixed,
         Smooth(),
         {K::NotDrawn, M::ToPixel, U::WideLines}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OutputProblem problem = CheckOutput(c.mode, c.design, c.style);
        EXPECT_EQ(problem.kind, c.problem.kind);
        // Compared for accepted rows too: there it must hold its default, not the mode passed in.
        EXPECT_EQ(problem.asked, c.problem.asked);
        // NoTemplate names no use of the design, so this field is compared for NotDrawn alone.
        if (problem.kind == K::NotDrawn) {
            EXPECT_EQ(problem.has, c.problem.has);
        }
        // The conversion to bool must agree with the kind.
        EXPECT_EQ(static_cast<bool>(problem), c.problem.kind != K::None);
    }
}

}  // namespace
