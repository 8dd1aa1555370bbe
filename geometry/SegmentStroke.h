#pragma once

#include "PixelRounding.h"
#include "numbers/Extended.h"

#include <cstdint>
#include <optional>

namespace raster {
class Canvas;
}

// The pieces of drawing a polyline segment by segment, shared by PolyLine's drawing and
// by drawing a substitution step that is never stored.

// A vertex rounded to its pixel; nothing when it lies beyond the canvas's exact range.
struct RoundedVertex {
    std::optional<std::int64_t> x, y;
    bool Exact() const { return x && y; }
};

inline RoundedVertex Round(Extended x, Extended y) { return {RoundToPixel(x), RoundToPixel(y)}; }

// Draws the part of the segment (x0, y0)-(x1, y1) that lies within +-2^40 pixels, for a
// segment with an end beyond the canvas's exact range.
void DrawFarSegment(raster::Canvas& canvas, Extended x0, Extended y0, Extended x1, Extended y1);

// Clears the picture white as a curve's redrawing does first: brush white, and a
// rectangle whose outline lies off the picture.
void ClearForCurve(raster::Canvas& canvas);
