#include "StrokeRaster.h"

#include "StrokeOutline.h"
#include "numbers/NearestDouble.h"
#include "workers/StepWorkers.h"

#include <agg_rasterizer_scanline_aa.h>
#include <agg_scanline_u.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using stroke::Outline;
using stroke::Point;

// One colour laid over a pixel with the coverage (0..255), alpha composited in
// integers: an opaque ground stays opaque, a transparent one takes the coverage as alpha.
raster::Color Over(raster::Color under, Rgb color, std::uint32_t cover) {
    if (cover == 255) return static_cast<raster::Color>(0xFF000000u | color);
    const auto d = static_cast<std::uint32_t>(under);
    const std::uint32_t underAlpha = d >> 24;
    const std::uint32_t kept = underAlpha * (255 - cover);  // the ground's share, times 255
    const std::uint32_t total = cover * 255 + kept;         // the alpha, times 255
    if (total == 0) return under;
    std::uint32_t out = ((total + 127) / 255) << 24;
    for (const int shift : {16, 8, 0}) {
        const std::uint32_t top = (color >> shift) & 0xFFu;
        const std::uint32_t bottom = (d >> shift) & 0xFFu;
        out |= ((top * cover * 255 + bottom * kept + total / 2) / total) << shift;
    }
    return static_cast<raster::Color>(out);
}

// Coverage gathered from the rasterizer's pieces, in 1/255ths of each pixel: the pieces
// are swept into it now and then, so that the rasterizer's cells stay few, and pieces
// swept apart add up as they would in one sweep (held at a whole pixel). Where `spans`,
// it keeps where it was touched, for laying a run of one colour over the picture.
class Coverage {
public:
    Coverage(int width, int height, bool spans)
        : width_(width), keepSpans_(spans), cover_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        rasterizer_.clip_box(0, 0, width, height);
        rasterizer_.filling_rule(agg::fill_non_zero);
    }

    void Add(const Outline& outline) {
        if (outline.count == 0) return;
        rasterizer_.move_to_d(outline.points[0].x, outline.points[0].y);
        double perimeter = 0;
        for (int k = 1; k <= outline.count; ++k) {
            const Point& from = outline.points[static_cast<std::size_t>(k - 1)];
            const Point& to = outline.points[static_cast<std::size_t>(k % outline.count)];
            if (k < outline.count) rasterizer_.line_to_d(to.x, to.y);
            perimeter += std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
        }
        rasterizer_.close_polygon();
        // A side touches about as many cells as it crosses pixels along its longer axis.
        cells_ += 2 * perimeter + outline.count;
        if (cells_ > kCellsHeld) Sweep();
    }

    // Adds the pieces since the last sweep to the coverage.
    void Sweep() {
        cells_ = 0;
        if (rasterizer_.rewind_scanlines()) {
            scanline_.reset(rasterizer_.min_x(), rasterizer_.max_x());
            while (rasterizer_.sweep_scanline(scanline_)) {
                const int y = scanline_.y();
                std::uint8_t* cover = Row(y);
                unsigned spans = scanline_.num_spans();
                for (auto span = scanline_.begin(); spans > 0; --spans, ++span) {
                    for (int k = 0; k < span->len; ++k) {
                        std::uint8_t& held = cover[span->x + k];
                        held = static_cast<std::uint8_t>(std::min(255, held + span->covers[k]));
                    }
                    if (keepSpans_) spans_.push_back({y, span->x, span->x + span->len});
                }
            }
        }
        rasterizer_.reset();
    }

    // Lays the coverage over the picture in the colour (unsmoothed, wholly where half a
    // pixel or more is covered) and clears it for the next run.
    void LayOver(raster::BitmapView picture, Rgb color, bool smooth) {
        Sweep();
        for (const Span& span : spans_) {
            std::uint8_t* cover = Row(span.y);
            raster::Color* row = &picture.At(0, span.y);
            for (int x = span.x; x < span.end; ++x) {
                if (cover[x] == 0) continue;  // none, or laid already by an earlier span
                const std::uint32_t share = Share(cover[x], smooth);
                if (share > 0) row[x] = Over(row[x], color, share);
                cover[x] = 0;
            }
        }
        spans_.clear();
    }

    std::uint8_t* Row(int y) { return &cover_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_)]; }

    static std::uint32_t Share(std::uint32_t cover, bool smooth) { return smooth ? cover : cover >= 128 ? 255 : 0; }

private:
    struct Span {
        int y;
        int x;
        int end;
    };
    // Few enough cells that sorting them stays quick, far below the 4 million AGG holds.
    static constexpr double kCellsHeld = 1 << 15;

    int width_;
    bool keepSpans_;
    std::vector<std::uint8_t> cover_;
    std::vector<Span> spans_;
    agg::rasterizer_scanline_aa<> rasterizer_;
    agg::scanline_u8 scanline_;
    double cells_ = 0;
};

// Vertex i through the view, moved by half a pixel: AGG's pixel (x, y) spans x..x+1.
template <bool kOriginal>
Point Shown(const PolyLine& curve, [[maybe_unused]] const CurveView& view, std::int32_t i) {
    if constexpr (kOriginal) return {NearestDouble(curve.X[i]) + 0.5, NearestDouble(curve.Y[i]) + 0.5};
    return {NearestDouble(view.ShownX(curve.X[i])) + 0.5, NearestDouble(view.ShownY(curve.Y[i])) + 0.5};
}

Point Minus(Point a) { return {-a.x, -a.y}; }

// The pieces of the segments first..last (counting from 1) into the coverage: each
// segment's rectangle, the join before it or the cap where a piece of the line starts,
// the cap after the curve's last segment or before a gap, and a disc for a piece of the
// line that is one point. A vertex nearer than kNear to the last one kept is passed over
// where the line goes on after it in the same part and colour: the stroke strays from
// the curve by at most that, and a dense curve has many times fewer pieces. The line is
// laid in parts of partLength segments (0: one part) that each start afresh from their
// first vertex; the segments from `replay` to first - 1, the part before, are walked
// without laying anything, for the direction the part's first join turns from. Where a
// segment's colour differs from the one before, `endRun(colour before)` is called before
// its pieces. Returns the last run's colour.
template <bool kOriginal, class EndRun>
Rgb LayPieces(const PolyLine& curve, const CurveView& view, std::int32_t replay, std::int32_t first, std::int32_t last,
              std::int32_t partLength, double radius, int width, int height, Coverage& coverage,
              const SegmentColors* colors, EndRun endRun) {
    constexpr double kNear = 1.0 / 8;  // pixels
    const int corners = stroke::DiscCorners(radius);
    // A piece further than this off the picture covers none of it.
    const double reach = radius + 2;
    const double left = -reach;
    const double top = -reach;
    const double right = width + reach;
    const double bottom = height + reach;
    const auto near = [&](Point c) { return c.x >= left && c.x <= right && c.y >= top && c.y <= bottom; };
    // A cap: the half of the disc at c on the side the direction points to.
    const auto cap = [&](Point c, Point direction) {
        if (!near(c)) return;
        const Point n = stroke::Normal(direction, radius);
        coverage.Add(stroke::Slice(c, n, Minus(n), direction, radius, corners));
    };
    // A join: the slice of the disc at c on the outer side of the turn.
    const auto join = [&](Point c, Point in, Point out) {
        if (!near(c)) return;
        const double turn = in.x * out.y - in.y * out.x;
        const Point n1 = stroke::Normal(in, radius);
        if (turn == 0) {
            // Straight on, the rectangles meet; straight back, half the disc.
            if (in.x * out.x + in.y * out.y < 0) coverage.Add(stroke::Slice(c, n1, Minus(n1), in, radius, corners));
            return;
        }
        const Point n2 = stroke::Normal(out, radius);
        // Turning towards the left offset, the outer side is the right one.
        const Point u = turn > 0 ? Minus(n1) : n1;
        const Point v = turn > 0 ? Minus(n2) : n2;
        coverage.Add(stroke::Slice(c, u, v, {u.x + v.x, u.y + v.y}, radius, corners));
    };
    // Within a piece of the line between gaps: the direction of its last rectangle, and
    // whether it has any segment.
    bool heading = false;
    Point direction;
    bool drawn = false;
    bool laying = false;  // from `first` on
    Point p = Shown<kOriginal>(curve, view, replay - 1);
    const auto endPiece = [&]() {
        if (laying) {
            if (heading) {
                cap(p, direction);
            } else if (drawn && near(p)) {
                coverage.Add(stroke::Disc(p, radius, corners));  // a piece that is a point
            }
        }
        heading = false;
        drawn = false;
    };
    Rgb color = colors ? colors->Of(first - 1) : 0;
    for (std::int32_t i = replay; i <= last; ++i) {
        laying = i >= first;
        const Point q = Shown<kOriginal>(curve, view, i);
        if (curve.HiddenSegment(i)) {
            endPiece();
            p = q;
            continue;
        }
        // A new colour takes the join before its first segment; the run before ends flat.
        if (colors && laying) {
            const Rgb segmentColor = colors->Of(i - 1);
            if (segmentColor != color) {
                endRun(color);
                color = segmentColor;
            }
        }
        drawn = true;
        const Point d{q.x - p.x, q.y - p.y};
        if (d.x * d.x + d.y * d.y < kNear * kNear && i < curve.SegmentCount &&
            (partLength == 0 || i % partLength != 0) && !curve.HiddenSegment(i + 1) &&
            (!colors || colors->Of(i) == color))
            continue;  // passed over: the next segment starts from p
        if (d.x != 0 || d.y != 0) {
            if (laying) {
                if (heading) {
                    join(p, direction, d);
                } else {
                    cap(p, Minus(d));
                }
                Point a = p;
                Point b = q;
                if (stroke::CutToBox(a, b, left, top, right, bottom)) coverage.Add(stroke::Body(a, b, radius));
            }
            heading = true;
            direction = d;
        }
        p = q;
    }
    if (last == curve.SegmentCount) endPiece();
    return color;
}

// The segments of a line of one colour are laid in parts of this many, each part swept
// by itself, whichever thread lays it: the coverage is the same however they are shared.
constexpr std::int32_t kPart = 1 << 13;

struct SharedStroke {
    const PolyLine* curve;
    const CurveView* view;
    double radius;
    int width;
    int height;
    std::vector<std::unique_ptr<Coverage>>* coverages;  // one for each thread, made as it starts
};

template <bool kOriginal>
void LayParts(const void* context, std::int32_t begin, std::int32_t end, int thread) {
    const auto& job = *static_cast<const SharedStroke*>(context);
    std::unique_ptr<Coverage>& coverage = (*job.coverages)[static_cast<std::size_t>(thread)];
    if (!coverage) coverage = std::make_unique<Coverage>(job.width, job.height, false);
    for (std::int32_t part = begin; part < end; ++part) {
        const std::int32_t first = part * kPart + 1;
        const std::int32_t last = std::min(job.curve->SegmentCount, (part + 1) * kPart);
        LayPieces<kOriginal>(*job.curve, *job.view, std::max(1, first - kPart), first, last, kPart, job.radius,
                             job.width, job.height, *coverage, nullptr, [](Rgb) {});
        coverage->Sweep();
    }
}

// The threads' coverages, of a byte a pixel each, held to some 256 MB in all.
int ThreadsFor(const raster::Bitmap& drawing, StepWorkers* workers) {
    if (!workers) return 1;
    const std::size_t pixels = static_cast<std::size_t>(drawing.Width()) * static_cast<std::size_t>(drawing.Height());
    const std::size_t held = std::max<std::size_t>(1, (std::size_t{256} << 20) / std::max<std::size_t>(pixels, 1));
    return static_cast<int>(std::min<std::size_t>(held, static_cast<std::size_t>(workers->Threads())));
}

template <bool kOriginal>
void Stroke(raster::Bitmap& drawing, const PolyLine& curve, const CurveView& view, double width, bool smooth,
            const SegmentColors& colors, StepWorkers* workers) {
    const double radius = width / 2;
    const raster::BitmapView picture = drawing.View();
    if (curve.SegmentCount <= 0) return;
    if (!colors.IsSolid()) {
        // Runs of colour, each laid over the ones before, in order.
        Coverage coverage(picture.width, picture.height, true);
        const Rgb last =
            LayPieces<kOriginal>(curve, view, 1, 1, curve.SegmentCount, 0, radius, picture.width, picture.height,
                                 coverage, &colors, [&](Rgb color) { coverage.LayOver(picture, color, smooth); });
        coverage.LayOver(picture, last, smooth);
        return;
    }
    // One colour: the parts are shared among the threads, each gathering its own coverage,
    // and the coverages are added up.
    const int threads = ThreadsFor(drawing, workers);
    std::vector<std::unique_ptr<Coverage>> coverages(static_cast<std::size_t>(workers ? workers->Threads() : 1));
    const SharedStroke job{&curve, &view, radius, picture.width, picture.height, &coverages};
    const std::int32_t parts = (curve.SegmentCount + kPart - 1) / kPart;
    if (workers) {
        workers->Run(LayParts<kOriginal>, &job, 0, parts, {threads, false});
    } else {
        LayParts<kOriginal>(&job, 0, parts, 0);
    }
    const Rgb color = colors.Of(0);
    for (int y = 0; y < picture.height; ++y) {
        raster::Color* row = &picture.At(0, y);
        for (int x = 0; x < picture.width; ++x) {
            std::uint32_t cover = 0;
            for (const std::unique_ptr<Coverage>& coverage : coverages) {
                if (coverage) cover += coverage->Row(y)[x];
            }
            const std::uint32_t share = Coverage::Share(std::min<std::uint32_t>(cover, 255), smooth);
            if (share > 0) row[x] = Over(row[x], color, share);
        }
    }
}

}  // namespace

void DrawStrokes(raster::Bitmap& drawing, const PolyLine& curve, const CurveView& view, double width, bool smooth,
                 const SegmentColors& colors, StepWorkers* workers) {
    if (drawing.Width() <= 0 || drawing.Height() <= 0 || !(width > 0)) return;
    if (view.IsOriginal()) {
        Stroke<true>(drawing, curve, view, width, smooth, colors, workers);
    } else {
        Stroke<false>(drawing, curve, view, width, smooth, colors, workers);
    }
}
