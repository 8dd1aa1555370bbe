#include "SegmentStroke.h"

#include "raster/Canvas.h"

#include <algorithm>
#include <utility>

// The clipping runs in extended precision from the end nearer the picture, so its error
// grows with the distance from that end rather than with the far end's magnitude;
// pictures are far smaller than 2^40, so what they show is the line to within that error.
void DrawFarSegment(raster::Canvas& canvas, Extended x0, Extended y0, Extended x1, Extended y1) {
    constexpr Extended kReach = std::int64_t{1} << 40;
    const bool fromEnd = std::max(Abs(x1), Abs(y1)) < std::max(Abs(x0), Abs(y0));
    if (fromEnd) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const Extended dx = x1 - x0;
    const Extended dy = y1 - y0;
    Extended enter = 0;
    Extended leave = 1;
    // Liang-Barsky: the segment is (x0 + t*dx, y0 + t*dy) for t in [0, 1].
    const Extended edges[4][2] = {{-dx, x0 + kReach}, {dx, kReach - x0}, {-dy, y0 + kReach}, {dy, kReach - y0}};
    for (const auto& [towards, room] : edges) {
        if (!IsFinite(towards) || !IsFinite(room)) return;
        if (towards == 0) {
            if (room < 0) return;
        } else if (towards < 0) {
            enter = std::max(enter, room / towards);
        } else {
            leave = std::min(leave, room / towards);
        }
    }
    if (enter > leave) return;
    const RoundedVertex nearEnd = enter == 0 ? Round(x0, y0) : Round(x0 + enter * dx, y0 + enter * dy);
    const RoundedVertex farEnd = leave == 1 ? Round(x1, y1) : Round(x0 + leave * dx, y0 + leave * dy);
    if (!nearEnd.Exact() || !farEnd.Exact()) return;
    const RoundedVertex& from = fromEnd ? farEnd : nearEnd;
    const RoundedVertex& to = fromEnd ? nearEnd : farEnd;
    canvas.MoveTo(*from.x, *from.y);
    canvas.LineTo(*to.x, *to.y);
}

void ClearForCurve(raster::Canvas& canvas) {
    canvas.SetBrushColor(raster::Color::White);
    // The outline must fall off the picture on every side: at 10,000 pixels or more the
    // classic right and bottom edges would cross it.
    const int right = std::max(10000, canvas.Width() + 1);
    const int bottom = std::max(10000, canvas.Height() + 1);
    canvas.Rectangle(-1, -1, right, bottom);
}
