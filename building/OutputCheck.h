#pragma once

#include "BuildRefusal.h"

#include <cstdint>

struct Design;
struct Style;

// What each way of putting a design's curve out can draw, in one table, and the check of a
// design against it before anything is made.

// The ways a curve is put out: a still picture of pixels (BMP, PNG, the window's drawing)
// or of lines (SVG, PDF), an animation of the steps, a picture built to its pixel.
enum class OutputMode : std::uint8_t { Pixels, Lines, Animation, ToPixel };
inline constexpr int kOutputModes = 4;

// What a design may use beyond the original one-pixel black line on white, in the order the
// check asks about them: more segments than a build makes (PolyLine::MaxSegments), colours
// or a ground of its style, lines wider than one pixel or smoothed, its segments' own rules
// or a polygon for base, alternating templates that mix segments left to the alternation
// with kept, hidden or named ones (MixesAlternation).
enum class DesignUse : std::uint8_t { MoreSegments, Colors, WideLines, SegmentRules, MixedAlternation };
inline constexpr int kDesignUses = 5;

// Whether the mode draws what the design uses: a row for each mode, a column for each use.
// A mode that learns to draw a use has its entry made true, and the check lets it through.
inline constexpr bool kOutputDraws[kOutputModes][kDesignUses] = {
    // more segments, colours, wide lines, segment rules, mixed alternation
    {false, true, true, true, true},    // Pixels: one-pixel lines coloured after, or strokes
    {false, true, true, true, true},    // Lines
    {false, false, false, true, true},  // Animation: frames drawn black on white
    {true, false, false, true, false},  // ToPixel: the walk cannot tell a mixed alternation's places
};

constexpr bool OutputDraws(OutputMode mode, DesignUse use) {
    return kOutputDraws[static_cast<int>(mode)][static_cast<int>(use)];
}

// Why a mode puts nothing out for a design: no template takes part (in any mode), or the
// design has something the mode asked for cannot draw.
struct OutputProblem {
    enum class Kind : std::uint8_t { None, NoTemplate, NotDrawn };
    Kind kind = Kind::None;
    OutputMode asked = OutputMode::Pixels;
    DesignUse has = DesignUse::MoreSegments;  // for NotDrawn: the first use the mode does not draw

    explicit operator bool() const { return kind != Kind::None; }
    friend bool operator==(const OutputProblem&, const OutputProblem&) = default;
};

// The design's curve drawn in `style` (the design's own, or one given in its place), put
// out in `mode`.
OutputProblem CheckOutput(OutputMode mode, const Design& design, const Style& style);
// The same in the design's own style.
OutputProblem CheckOutput(OutputMode mode, const Design& design);
