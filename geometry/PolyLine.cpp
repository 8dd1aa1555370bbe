#include "PolyLine.h"

#include "CurveView.h"
#include "PixelRounding.h"
#include "ZeroedPages.h"

#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

namespace {

// A vertex rounded to its pixel; nothing when it lies beyond the canvas's exact range.
struct RoundedVertex {
    std::optional<std::int64_t> x, y;
    bool Exact() const { return x && y; }
};

RoundedVertex Round(Extended x, Extended y) { return {RoundToPixel(x), RoundToPixel(y)}; }

// Draws the part of the segment (x0, y0)-(x1, y1) that lies within +-2^40 pixels, for a
// segment with an end beyond the canvas's exact range. The clipping runs in extended
// precision from the end nearer the picture, so its error grows with the distance from
// that end rather than with the far end's magnitude; pictures are far smaller than
// 2^40, so what they show is the line to within that error.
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

// How DrawPolyLine places a vertex: as stored, times a scale, or through a view.
enum class Placing { AsStored, Scaled, InView };

// The body of Draw, DrawScaled and DrawInView; the unscaled drawing of a million segments
// is spared the arithmetic per vertex.
template <Placing kPlacing>
void DrawPolyLine(const PolyLine& line, raster::Canvas& canvas, bool showVertices, const CurveView& view,
                  int markReach) {
    const std::int32_t n = std::min(line.SegmentCount, PolyLine::MaxSegments);
    const auto x = [&](std::int32_t i) -> Extended {
        if constexpr (kPlacing == Placing::Scaled) return line.X[i] * view.scale;
        if constexpr (kPlacing == Placing::InView) return view.ShownX(line.X[i]);
        return line.X[i];
    };
    const auto y = [&](std::int32_t i) -> Extended {
        if constexpr (kPlacing == Placing::Scaled) return line.Y[i] * view.scale;
        if constexpr (kPlacing == Placing::InView) return view.ShownY(line.Y[i]);
        return line.Y[i];
    };
    RoundedVertex previous = Round(x(0), y(0));
    if (previous.Exact()) canvas.MoveTo(*previous.x, *previous.y);
    for (std::int32_t i = 1; i <= n; ++i) {
        const RoundedVertex next = Round(x(i), y(i));
        if (previous.Exact() && next.Exact()) {
            // A line to the current position paints nothing and moves nothing; at a
            // million segments most land on the pixel they start from.
            if (*next.x != *previous.x || *next.y != *previous.y) canvas.LineTo(*next.x, *next.y);
        } else {
            DrawFarSegment(canvas, x(i - 1), y(i - 1), x(i), y(i));
            if (next.Exact()) canvas.MoveTo(*next.x, *next.y);
        }
        previous = next;
    }
    if (!showVertices) return;
    // A mark reaches markReach pixels left and up of its vertex and one less right and
    // down; one whose box would leave the 32-bit range cannot touch any picture.
    const std::int64_t markLimit = std::numeric_limits<int>::max() - markReach;
    for (std::int32_t i = 0; i <= n; ++i) {
        const RoundedVertex v = Round(x(i), y(i));
        if (!v.Exact() || std::max(std::abs(*v.x), std::abs(*v.y)) > markLimit) continue;
        const int cx = static_cast<int>(*v.x);
        const int cy = static_cast<int>(*v.y);
        canvas.Ellipse(cx - markReach, cy - markReach, cx + markReach, cy + markReach);
    }
}

}  // namespace

PolyLine::PolyLine() noexcept : SegmentCount(0) {}  // the coordinates are zero from the pages

void* PolyLine::operator new(std::size_t size) { return operator new(size, Pages::Small); }

// With large pages the count shares a small page with nothing else, and the arrays
// start on a large one.
void* PolyLine::operator new(std::size_t size, Pages pages) {
    return MapZeroedPages(size, pages == Pages::Large, offsetof(PolyLine, X));
}

void PolyLine::operator delete(void* storage, std::size_t size) noexcept { UnmapZeroedPages(storage, size); }

void PolyLine::operator delete(void* storage, Pages) noexcept { UnmapZeroedPages(storage, sizeof(PolyLine)); }

void PolyLine::MakeStraight(std::int32_t n) {
    n = std::clamp(n, 1, MaxSegments);
    SegmentCount = n;
    const Extended step = Extended(100) / n;
    for (std::int32_t i = 0; i <= n; ++i) {
        X[i] = step * i + 50;
        Y[i] = 50;
    }
}

void PolyLine::CopyTo(PolyLine& dest) const {
    dest.SegmentCount = SegmentCount;
    if (SegmentCount < 0 || &dest == this) return;
    const std::size_t points = static_cast<std::size_t>(std::min(SegmentCount, MaxSegments)) + 1;
    std::memcpy(dest.X, X, points * sizeof(Extended));
    std::memcpy(dest.Y, Y, points * sizeof(Extended));
}

void PolyLine::Draw(raster::Canvas& canvas, bool showVertices) const {
    DrawPolyLine<Placing::AsStored>(*this, canvas, showVertices, CurveView{}, 2);
}

void PolyLine::DrawScaled(raster::Canvas& canvas, bool showVertices, Extended scale, int markReach) const {
    if (scale == 1) {
        DrawPolyLine<Placing::AsStored>(*this, canvas, showVertices, CurveView{}, markReach);
    } else {
        DrawPolyLine<Placing::Scaled>(*this, canvas, showVertices, CurveView{scale, 0, 0}, markReach);
    }
}

void PolyLine::DrawInView(raster::Canvas& canvas, const CurveView& view) const {
    if (view.IsOriginal()) {
        DrawPolyLine<Placing::AsStored>(*this, canvas, false, view, 2);
    } else {
        DrawPolyLine<Placing::InView>(*this, canvas, false, view, 2);
    }
}

void PolyLine::Clear(raster::Canvas& canvas) {
    canvas.SetBrushColor(raster::Color::White);
    // The outline must fall off the picture on every side: at 10,000 pixels or more the
    // classic right and bottom edges would cross it.
    const int right = std::max(10000, canvas.Width() + 1);
    const int bottom = std::max(10000, canvas.Height() + 1);
    canvas.Rectangle(-1, -1, right, bottom);
}

void PolyLine::Redraw(raster::Canvas& canvas, bool showVertices) const {
    Clear(canvas);
    Draw(canvas, showVertices);
}

void PolyLine::RedrawInView(raster::Canvas& canvas, const CurveView& view) const {
    Clear(canvas);
    DrawInView(canvas, view);
}
