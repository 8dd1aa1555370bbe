/*
 * Measures the bounds of the curve's vertices, chooses the scale that fits them between the
 * margins, and offsets the view to bring their centre to the picture's.
 */
#include "FittedView.h"

#include "PolyLine.h"

#include <algorithm>

CurveView FittedView(const PolyLine& curve, std::int32_t width, std::int32_t height, Extended margin, Extended scale,
                     Extended minScale, Extended maxScale) {
    const std::int32_t n = std::min(curve.SegmentCount, PolyLine::MaxSegments);
    Extended left = curve.X[0], right = curve.X[0], top = curve.Y[0], bottom = curve.Y[0];
    for (std::int32_t i = 1; i <= n; ++i) {
        left = std::min(left, curve.X[i]);
        right = std::max(right, curve.X[i]);
        top = std::min(top, curve.Y[i]);
        bottom = std::max(bottom, curve.Y[i]);
    }
    // The pixels' centres run from 0 to width - 1: the span between the margins.
    const Extended across = Extended(width - 1) - (margin + margin);
    const Extended down = Extended(height - 1) - (margin + margin);
    if (across > 0 && down > 0 && (right > left || bottom > top)) {
        Extended fitted = maxScale;
        // The smaller ratio wins; an axis without extent is skipped, as it would divide by zero.
        if (right > left) fitted = std::min(fitted, across / (right - left));
        if (bottom > top) fitted = std::min(fitted, down / (bottom - top));
        scale = fitted;
    }
    CurveView view;
    view.scale = std::clamp(scale, minScale, maxScale);
    // Taken from the clamped scale, so centring holds at either limit: width 201, bounds 50 to 150
    // and scale 2 give 100 - 200 = -100, showing 50 at 0.
    view.offsetX = Extended(width - 1) / 2 - (left + right) / 2 * view.scale;
    view.offsetY = Extended(height - 1) / 2 - (top + bottom) / 2 * view.scale;
    return view;
}
