/*
 * Repaints a finished drawing in place, in one pass over its rows: pure white pixels become the
 * background, and every other pixel gives up its value, read back as a segment number, for that
 * segment's colour.
 */
#include "StylePaint.h"

#include <cstddef>

void PaintStyle(raster::Bitmap& drawing, const Style& style, const SegmentColors& colors) {
    if (style.IsPlain()) return;
    // The | binds before the ?:, so the opaque alpha joins the background colour and not the
    // transparent white.
    const auto ground = static_cast<raster::Color>(style.transparent ? 0x00FFFFFFu : 0xFF000000u | style.background);
    const raster::BitmapView view = drawing.View();
    // Neighbouring pixels mostly come from one segment: its colour is looked up once.
    std::uint32_t lastSegment = 0;
    raster::Color lastColor = static_cast<raster::Color>(0xFF000000u | colors.Of(0));
    for (int y = 0; y < view.height; ++y) {
        raster::Color* row = &view.At(0, y);
        for (int x = 0; x < view.width; ++x) {
            if (row[x] == raster::Color::White) {
                row[x] = ground;
                continue;
            }
            const std::uint32_t segment = raster::SegmentOf(row[x]);
            if (segment != lastSegment) {
                lastSegment = segment;
                lastColor = static_cast<raster::Color>(0xFF000000u | colors.Of(static_cast<std::int32_t>(segment)));
            }
            row[x] = lastColor;
        }
    }
}
