#pragma once

#include "numbers/Extended.h"

#include <array>
#include <cstdint>

// A colour as the user picks it: 0xRRGGBB.
using Rgb = std::uint32_t;
inline constexpr Rgb kBlackRgb = 0x000000;
inline constexpr Rgb kWhiteRgb = 0xFFFFFF;

// One stop of a gradient: the colour at a place along the curve, 0 at its first segment
// and 1 at its last.
struct ColorStop {
    Extended at = 0;
    Rgb color = kBlackRgb;
};

// How a design's curve is drawn: its lines' colour (one colour, a gradient along the
// curve, or a colour for each template), the ground behind them, the lines' width and
// whether they are smoothed. The plain style, every field at its start, is the one-pixel
// black line on white that every picture had before there were styles.
struct Style {
    enum class Lines : std::uint8_t { Solid, Gradient, ByTemplate };
    static constexpr std::int32_t MinStops = 2;
    static constexpr std::int32_t MaxStops = 16;
    static constexpr std::int32_t MinWidth = 1;  // pixels; fractions in between for vector pictures
    static constexpr std::int32_t MaxWidth = 20;

    Lines lines = Lines::Solid;
    Rgb color = kBlackRgb;  // Solid
    // Gradient: stops 0..stopCount-1, their places rising (equal places allowed: a step).
    std::int32_t stopCount = 0;
    std::array<ColorStop, MaxStops> stops{};
    std::array<Rgb, 2> templateColors{kBlackRgb, kBlackRgb};  // ByTemplate
    bool transparent = false;                                 // no ground at all (PNG, SVG); else the background colour
    Rgb background = kWhiteRgb;
    Extended width = 1;
    bool smooth = false;

    bool IsPlain() const;
    // Drawn by the exact one-pixel rule: width 1 and not smoothed.
    bool IsThin() const { return width == 1 && !smooth; }
};

// Equal in every field that takes part (stops past stopCount do not), every bit of each
// number.
bool SameBits(const Style& a, const Style& b);
