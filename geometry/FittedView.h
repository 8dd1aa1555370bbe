#pragma once

#include "CurveView.h"
#include "numbers/Extended.h"

#include <cstdint>

class PolyLine;

// The view that shows the whole built curve on a picture of width x height pixels: its
// vertices' bounds scaled to run from pixel `margin` to pixel width - 1 - margin across,
// or the same down, whichever is reached first, and centred on the other axis. The scale
// is held within [minScale, maxScale], the curve staying centred; a curve of one point
// keeps the scale `scale` and is centred. Vertices 0..SegmentCount are taken in order, in
// extended precision. A picture too small for its margins keeps `scale` too.
CurveView FittedView(const PolyLine& curve, std::int32_t width, std::int32_t height, Extended margin, Extended scale,
                     Extended minScale, Extended maxScale);
