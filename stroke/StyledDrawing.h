#pragma once

#include "geometry/CurveView.h"
#include "geometry/PolyLine.h"
#include "raster/Bitmap.h"
#include "style/SegmentColors.h"
#include "style/Style.h"

class StepWorkers;

// Draws the curve through the view on the whole drawing in the style, over its ground
// (white, a colour, or 0x00FFFFFF where transparent). A thin line (width 1, not smoothed)
// is the one-pixel line of the build's pixel rule, in parts on the workers' threads for a
// long curve, then coloured (PaintStyle): in the plain style, exactly the picture
// PolyLine::RedrawInView draws. Any other is drawn in strokes (DrawStrokes), whose width
// is the style's nearest double.
void DrawInStyle(raster::Bitmap& drawing, const PolyLine& curve, const CurveView& view, const Style& style,
                 const CurveShape& shape, StepWorkers* workers = nullptr);
