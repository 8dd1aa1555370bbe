/*
 * Draws a curve along one of two paths that share one SegmentColors: a thin line is drawn first
 * and coloured afterwards, any other is composited over a ground filled beforehand.
 */
#include "StyledDrawing.h"

#include "StrokeRaster.h"
#include "numbers/NearestDouble.h"
#include "raster/Canvas.h"
#include "style/StylePaint.h"

#include <algorithm>

void DrawInStyle(raster::Bitmap& drawing, const PolyLine& curve, const CurveView& view, const Style& style,
                 const CurveShape& shape, StepWorkers* workers) {
    const SegmentColors colors(style, shape);
    if (style.IsThin()) {
        raster::Canvas canvas(drawing);
        if (NeedsSegmentNumbers(style)) {
            curve.RedrawNumbered(canvas, view, workers);
        } else {
            curve.RedrawInView(canvas, view, workers);
        }
        PaintStyle(drawing, style, colors);
        return;
    }
    const raster::BitmapView pixels = drawing.View();
    // DrawStrokes blends with what the drawing holds, so the ground must replace every pixel
    // first. The transparent ground's white has alpha 0 and so no weight in that blend.
    const auto ground = static_cast<raster::Color>(style.transparent ? 0x00FFFFFFu : 0xFF000000u | style.background);
    for (int y = 0; y < pixels.height; ++y) std::fill_n(&pixels.At(0, y), pixels.width, ground);
    DrawStrokes(drawing, curve, view, NearestDouble(style.width), style.smooth, colors, workers);
}
