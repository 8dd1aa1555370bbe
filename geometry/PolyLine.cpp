#include "PolyLine.h"

#include "CurveView.h"
#include "DrawingParts.h"
#include "SegmentStroke.h"
#include "memory/ZeroedPages.h"
#include "workers/StepWorkers.h"

#include "raster/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

namespace {

// How DrawPolyLine places a vertex: as stored, times a scale, or through a view.
enum class Placing { AsStored, Scaled, InView };

// Vertex i of a polyline where it is drawn.
template <Placing kPlacing>
struct Placed {
    const PolyLine& line;
    const CurveView& view;
    Extended X(std::int32_t i) const {
        if constexpr (kPlacing == Placing::Scaled) return line.X[i] * view.scale;
        if constexpr (kPlacing == Placing::InView) return view.ShownX(line.X[i]);
        return line.X[i];
    }
    Extended Y(std::int32_t i) const {
        if constexpr (kPlacing == Placing::Scaled) return line.Y[i] * view.scale;
        if constexpr (kPlacing == Placing::InView) return view.ShownY(line.Y[i]);
        return line.Y[i];
    }
};

// Draws the segments between vertices first and last: each segment's pixels depend on its
// two ends alone, so a polyline may be drawn in parts, in any order, to the same picture.
// Numbered: each segment with the pen of its number (raster::SegmentPen), not the canvas's.
// With kGaps, hidden segments are moves to their end.
template <Placing kPlacing, bool kNumbered = false, bool kGaps = false>
void DrawSegmentsAs(const PolyLine& line, raster::Canvas& canvas, const CurveView& view, std::int32_t first,
                    std::int32_t last) {
    const Placed<kPlacing> at{line, view};
    RoundedVertex previous = Round(at.X(first), at.Y(first));
    if (previous.Exact()) canvas.MoveTo(*previous.x, *previous.y);
    for (std::int32_t i = first + 1; i <= last; ++i) {
        if constexpr (kNumbered) canvas.SetPenColor(raster::SegmentPen(static_cast<std::uint32_t>(i - 1)));
        const RoundedVertex next = Round(at.X(i), at.Y(i));
        if (kGaps && rule::IsHidden(line.Rules[i - 1])) {
            if (next.Exact()) canvas.MoveTo(*next.x, *next.y);
        } else if (previous.Exact() && next.Exact()) {
            // A line to the current position paints nothing and moves nothing; at a
            // million segments most land on the pixel they start from.
            if (*next.x != *previous.x || *next.y != *previous.y) canvas.LineTo(*next.x, *next.y);
        } else {
            DrawFarSegment(canvas, at.X(i - 1), at.Y(i - 1), at.X(i), at.Y(i));
            if (next.Exact()) canvas.MoveTo(*next.x, *next.y);
        }
        previous = next;
    }
}

// A curve's segments, its hidden ones left out (gaps = true); a template's, all of them.
template <Placing kPlacing, bool kNumbered = false>
void DrawSegments(const PolyLine& line, raster::Canvas& canvas, const CurveView& view, std::int32_t first,
                  std::int32_t last, bool gaps = true) {
    if (gaps && line.Ruled) {
        DrawSegmentsAs<kPlacing, kNumbered, true>(line, canvas, view, first, last);
    } else {
        DrawSegmentsAs<kPlacing, kNumbered>(line, canvas, view, first, last);
    }
}

// The body of Draw, DrawScaled and DrawInView; the unscaled drawing of a million segments
// is spared the arithmetic per vertex.
template <Placing kPlacing>
void DrawPolyLine(const PolyLine& line, raster::Canvas& canvas, bool showVertices, const CurveView& view,
                  int markReach) {
    const std::int32_t n = std::min(line.SegmentCount, PolyLine::MaxSegments);
    DrawSegments<kPlacing>(line, canvas, view, 0, n, !showVertices);
    if (!showVertices) return;
    const Placed<kPlacing> at{line, view};
    // A mark reaches markReach pixels left and up of its vertex and one less right and
    // down; one whose box would leave the 32-bit range cannot touch any picture.
    const std::int64_t markLimit = std::numeric_limits<int>::max() - markReach;
    for (std::int32_t i = 0; i <= n; ++i) {
        const RoundedVertex v = Round(at.X(i), at.Y(i));
        if (!v.Exact() || std::max(std::abs(*v.x), std::abs(*v.y)) > markLimit) continue;
        const int cx = static_cast<int>(*v.x);
        const int cy = static_cast<int>(*v.y);
        canvas.Ellipse(cx - markReach, cy - markReach, cx + markReach, cy + markReach);
    }
}

struct SharedDrawing {
    const PolyLine& line;
    const CurveView& view;
    raster::Canvas& canvas;  // the calling thread's
    DrawingParts& parts;
    bool numbered = false;
};

template <bool kNumbered>
void DrawPartWith(const SharedDrawing& drawing, raster::Canvas& canvas, std::int32_t first, std::int32_t last) {
    if (drawing.view.IsOriginal()) {
        DrawSegments<Placing::AsStored, kNumbered>(drawing.line, canvas, drawing.view, first, last);
    } else {
        DrawSegments<Placing::InView, kNumbered>(drawing.line, canvas, drawing.view, first, last);
    }
}

void DrawPartOn(const SharedDrawing& drawing, raster::Canvas& canvas, std::int32_t first, std::int32_t last) {
    if (drawing.numbered) {
        DrawPartWith<true>(drawing, canvas, first, last);
    } else {
        DrawPartWith<false>(drawing, canvas, first, last);
    }
}

// The workers' job: the segments [begin, end) (counting from 0), drawn with the canvas's pen.
void DrawPiece(const void* context, std::int32_t begin, std::int32_t end, int thread) {
    const auto& drawing = *static_cast<const SharedDrawing*>(context);
    if (thread == 0) {
        DrawPartOn(drawing, drawing.canvas, begin, end);
    } else {
        raster::Canvas own(drawing.parts.Own(thread));
        own.SetPenColor(drawing.canvas.PenColor());
        DrawPartOn(drawing, own, begin, end);
    }
}

}  // namespace

PolyLine::PolyLine() noexcept : SegmentCount(0), Ruled(false) {}  // the coordinates are zero from the pages

void* PolyLine::operator new(std::size_t size) { return operator new(size, Pages::Small); }

// With large pages the count shares a small page with nothing else, and the arrays
// start on a large one.
void* PolyLine::operator new(std::size_t size, Pages pages) {
    return MapZeroedPages(size, pages == Pages::Large, offsetof(PolyLine, X));
}

void PolyLine::operator delete(void* storage, std::size_t size) noexcept { UnmapZeroedPages(storage, size); }

void PolyLine::operator delete(void* storage, Pages) noexcept { UnmapZeroedPages(storage, sizeof(PolyLine)); }

static_assert(PolyLine::LargePage == kLargePageBytes);
static_assert((offsetof(PolyLine, Y) - offsetof(PolyLine, X)) % kLargePageBytes == 0);

void PolyLine::PlanPages(std::int32_t segments) noexcept {
    const std::size_t bytes = sizeof(Extended) * (static_cast<std::size_t>(std::clamp(segments, 0, MaxSegments)) + 1);
    PlanLargePages(this, offsetof(PolyLine, X), bytes);
    PlanLargePages(this, offsetof(PolyLine, Y), bytes);
}

void PolyLine::MakeStraight(std::int32_t n) {
    n = std::clamp(n, 1, MaxSegments);
    SegmentCount = n;
    Ruled = false;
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
    dest.Ruled = Ruled;
    if (Ruled) std::memcpy(dest.Rules, Rules, points - 1);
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

void PolyLine::Clear(raster::Canvas& canvas) { ClearForCurve(canvas); }

void PolyLine::Redraw(raster::Canvas& canvas, bool showVertices) const {
    Clear(canvas);
    Draw(canvas, showVertices);
}

void PolyLine::RedrawInView(raster::Canvas& canvas, const CurveView& view, StepWorkers* workers) const {
    Clear(canvas);
    const std::int32_t n = std::min(SegmentCount, MaxSegments);
    DrawingParts parts(canvas.Width(), canvas.Height(), n, workers);
    if (parts.Count() == 1) {
        DrawInView(canvas, view);
        return;
    }
    // The calling thread draws on the canvas itself, the last piece last, so that it ends
    // at the pen position a whole drawing leaves.
    const SharedDrawing drawing{*this, view, canvas, parts};
    workers->Run(DrawPiece, &drawing, 0, n, {parts.Count(), true});
    parts.LayOver(canvas);
}

void PolyLine::RedrawNumbered(raster::Canvas& canvas, const CurveView& view, StepWorkers* workers) const {
    const raster::Color pen = canvas.PenColor();
    Clear(canvas);
    const std::int32_t n = std::min(SegmentCount, MaxSegments);
    DrawingParts parts(canvas.Width(), canvas.Height(), n, workers);
    const SharedDrawing drawing{*this, view, canvas, parts, true};
    if (parts.Count() == 1) {
        DrawPartOn(drawing, canvas, 0, n);
    } else {
        workers->Run(DrawPiece, &drawing, 0, n, {parts.Count(), true});
        parts.LayOver(canvas, true);
    }
    canvas.SetPenColor(pen);
}
