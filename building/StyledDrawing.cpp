/*
 * Draws a built curve in its design's style: strokes for a line that is not thin, otherwise
 * one-pixel lines that PaintStyle then colours on the same picture.
 */
#include "StyledDrawing.h"

#include "CurveOrder.h"
#include "geometry/CurveView.h"
#include "geometry/PolyLine.h"
#include "raster/Canvas.h"
#include "stroke/StyledDrawing.h"
#include "style/StylePaint.h"

// Only the segment count comes from the curve; mode and steps are the design's, so it must still
// be the design the curve was built from.
CurveShape ShapeOf(const Design& design, std::int32_t segments) {
    return {segments, ModeOf(design), design.steps, design.templates[0].segments, design.templates[1].segments};
}

void RedrawInStyle(const PolyLine& curve, raster::Canvas& canvas, const CurveView& view, const Design& design,
                   StepWorkers* workers) {
    if (!design.style.IsThin()) {
        DrawInStyle(canvas.Picture(), curve, view, design.style, ShapeOf(design, curve.SegmentCount), workers);
        return;
    }
    if (NeedsSegmentNumbers(design.style)) {
        curve.RedrawNumbered(canvas, view, workers);
    } else {
        curve.RedrawInView(canvas, view, workers);
    }
    PaintStyle(canvas.Picture(), design.style, SegmentColors(design.style, ShapeOf(design, curve.SegmentCount)));
}
