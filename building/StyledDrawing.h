#pragma once

#include "design/Design.h"
#include "style/SegmentColors.h"

#include <cstdint>

namespace raster {
class Canvas;
}
class PolyLine;
class StepWorkers;
struct CurveView;

// What the colours of the design's built curve, of that many segments, come from.
CurveShape ShapeOf(const Design& design, std::int32_t segments);

// Draws the design's built curve through the view on the whole picture in the design's
// style. A thin line: the plain style is RedrawInView itself; a colour that changes along
// the curve is drawn numbered, any other black, and then coloured (PaintStyle). Lines
// wider than a pixel or smoothed are drawn in strokes (DrawInStyle, stroke/).
void RedrawInStyle(const PolyLine& curve, raster::Canvas& canvas, const CurveView& view, const Design& design,
                   StepWorkers* workers);
