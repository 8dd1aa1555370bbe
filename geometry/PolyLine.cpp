#include "PolyLine.h"

#include "CurveView.h"
#include "SegmentStroke.h"
#include "StepWorkers.h"
#include "ZeroedPages.h"

#include "Bitmap.h"
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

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
template <Placing kPlacing>
void DrawSegments(const PolyLine& line, raster::Canvas& canvas, const CurveView& view, std::int32_t first,
                  std::int32_t last) {
    const Placed<kPlacing> at{line, view};
    const auto x = [&](std::int32_t i) { return at.X(i); };
    const auto y = [&](std::int32_t i) { return at.Y(i); };
    RoundedVertex previous = Round(x(first), y(first));
    if (previous.Exact()) canvas.MoveTo(*previous.x, *previous.y);
    for (std::int32_t i = first + 1; i <= last; ++i) {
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
}

// The body of Draw, DrawScaled and DrawInView; the unscaled drawing of a million segments
// is spared the arithmetic per vertex.
template <Placing kPlacing>
void DrawPolyLine(const PolyLine& line, raster::Canvas& canvas, bool showVertices, const CurveView& view,
                  int markReach) {
    const std::int32_t n = std::min(line.SegmentCount, PolyLine::MaxSegments);
    DrawSegments<kPlacing>(line, canvas, view, 0, n);
    if (!showVertices) return;
    const Placed<kPlacing> at{line, view};
    const auto x = [&](std::int32_t i) { return at.X(i); };
    const auto y = [&](std::int32_t i) { return at.Y(i); };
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

// Polylines of fewer segments are not worth drawing in parts.
constexpr std::int32_t kDrawSharedFrom = 4096;
// The memory the helpers' pictures may take together.
constexpr std::size_t kSparePictures = std::size_t{64} << 20;

int PartsFor(const StepWorkers& workers, const raster::Canvas& canvas) {
    const std::size_t pictureBytes = std::max<std::size_t>(
        static_cast<std::size_t>(canvas.Width()) * static_cast<std::size_t>(canvas.Height()) * sizeof(raster::Color),
        1);
    return 1 + static_cast<int>(std::min<std::size_t>(workers.Threads() - 1, kSparePictures / pictureBytes));
}

struct SharedDrawing {
    const PolyLine& line;
    const CurveView& view;
    std::int32_t segments;
    int parts;
    raster::Canvas& canvas;                 // the last part's
    std::vector<raster::Bitmap>& pictures;  // the others'
};

void DrawPartOn(const SharedDrawing& drawing, raster::Canvas& canvas, std::int32_t first, std::int32_t last) {
    if (drawing.view.IsOriginal()) {
        DrawSegments<Placing::AsStored>(drawing.line, canvas, drawing.view, first, last);
    } else {
        DrawSegments<Placing::InView>(drawing.line, canvas, drawing.view, first, last);
    }
}

// The workers' job: the parts [begin, end) of the segments, each drawn with the canvas's pen.
void DrawPart(const void* context, std::int32_t begin, std::int32_t end) {
    const auto& drawing = *static_cast<const SharedDrawing*>(context);
    const auto boundary = [&](std::int32_t part) {
        return static_cast<std::int32_t>(std::int64_t{drawing.segments} * part / drawing.parts);
    };
    for (std::int32_t part = begin; part < end; ++part) {
        const std::int32_t first = boundary(part);
        const std::int32_t last = boundary(part + 1);
        if (part + 1 == drawing.parts) {
            DrawPartOn(drawing, drawing.canvas, first, last);
        } else {
            raster::Canvas own(drawing.pictures[static_cast<std::size_t>(part)]);
            own.SetPenColor(drawing.canvas.PenColor());
            DrawPartOn(drawing, own, first, last);
        }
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

void PolyLine::Clear(raster::Canvas& canvas) { ClearForCurve(canvas); }

void PolyLine::Redraw(raster::Canvas& canvas, bool showVertices) const {
    Clear(canvas);
    Draw(canvas, showVertices);
}

void PolyLine::RedrawInView(raster::Canvas& canvas, const CurveView& view, StepWorkers* workers) const {
    Clear(canvas);
    const std::int32_t n = std::min(SegmentCount, MaxSegments);
    const bool worthSharing = workers != nullptr && n >= kDrawSharedFrom && canvas.Width() > 0 && canvas.Height() > 0;
    const int parts = worthSharing ? PartsFor(*workers, canvas) : 1;
    if (parts == 1) {
        DrawInView(canvas, view);
        return;
    }
    // The last part is drawn on the canvas itself, so that it ends at the pen position a
    // whole drawing leaves; the others each on a white picture of their own, laid over it.
    std::vector<raster::Bitmap> own;
    own.reserve(static_cast<std::size_t>(parts - 1));
    for (int part = 0; part + 1 < parts; ++part) own.emplace_back(canvas.Width(), canvas.Height());
    const SharedDrawing drawing{*this, view, n, parts, canvas, own};
    workers->Run(DrawPart, &drawing, 0, parts);
    for (const raster::Bitmap& picture : own) canvas.Overlay(picture);
}
