#pragma once

#include "geometry/CurveView.h"
#include "geometry/PolyLine.h"
#include "raster/Bitmap.h"
#include "style/SegmentColors.h"

class StepWorkers;

// Draws the curve's segments, each vertex shown through the view (extended precision,
// then its nearest double), as strokes `width` pixels wide (0 < width) with round caps
// and joins, over what the drawing holds: with smooth, each pixel covered by the share of
// its area the strokes cover, over 256 levels; without, wholly where they cover half of
// it or more. Segment i takes the colour colors.Of(i); a run of segments of one colour is
// filled as one shape, laid over the runs before it; a line of one colour is shared among
// the workers' threads in parts of a fixed length. Hidden segments are gaps. A vertex at
// (x, y) is the centre of pixel (x, y), as the one-pixel line has it. The same bytes on
// every processor and however the work is shared: the outlines are made in correctly
// rounded doubles and AGG fills them in integers.
void DrawStrokes(raster::Bitmap& drawing, const PolyLine& curve, const CurveView& view, double width, bool smooth,
                 const SegmentColors& colors, StepWorkers* workers = nullptr);
