#pragma once

#include "SegmentColors.h"
#include "Style.h"

#include "raster/Bitmap.h"

// Colours a thin drawing made black on white, or with numbered pens
// (PolyLine::RedrawNumbered), in the style: every pixel a segment drew takes that
// segment's colour and every white one the background, or 0x00FFFFFF (white, alpha 0)
// where the background is transparent. So a coloured line covers exactly the pixels the
// black line covers. A plain style leaves the drawing as it is.
void PaintStyle(raster::Bitmap& drawing, const Style& style, const SegmentColors& colors);

// Whether drawing the style needs each segment's number: its colour changes along the curve.
inline bool NeedsSegmentNumbers(const Style& style) { return style.lines != Style::Lines::Solid; }
