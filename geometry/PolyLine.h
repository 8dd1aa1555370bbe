#pragma once

#include "SegmentRule.h"
#include "SubstitutionMode.h"
#include "numbers/Extended.h"

#include <cstddef>
#include <cstdint>
#include <limits>

namespace raster {
class Canvas;
}
class StepWorkers;
struct CurveView;

// One open polyline of up to MaxSegments segments: SegmentCount segments joining vertices
// 0..SegmentCount, in pixels of the picture it is drawn on (x right, y down), never rounded
// while stored. The arrays are fixed so that building never allocates; entries beyond
// SegmentCount are left over from earlier contents. Always created with new, which hands
// out zeroed pages straight from the system: a new polyline is all zeros and costs
// memory only for the pages actually written.
class PolyLine {
public:
    static constexpr std::int32_t MaxSegments = 1'000'000;
    static constexpr std::int32_t PointCapacity = MaxSegments + 1;

    // How the storage of a new polyline is paged: Large asks for 2 MB pages, for
    // polylines that are filled whole (the curve under construction); Small keeps the
    // footprint of a polyline that uses only its first few vertices (a template) small.
    enum class Pages { Small, Large };

    std::int32_t SegmentCount;
    // Whether Rules holds the segments' rules; false: every segment's rule is the original
    // one (rule::ByMode), whatever Rules holds, as it is for every curve built without them.
    bool Ruled;
    Extended X[PointCapacity];
    // Never used: it starts Y as far into a 2 MB page as X, so that vertices 0..n of the
    // two arrays lie on as many large pages, the fewest they can.
    static constexpr std::size_t LargePage = std::size_t{2} << 20;
    std::byte LargePageGap[(LargePage - sizeof(Extended) * PointCapacity % LargePage) % LargePage];
    Extended Y[PointCapacity];
    // Segment i's rule (counting from 0) where Ruled: a template's, as the user set it; a
    // curve's, as the steps composed it, whose hidden segments are gaps in its drawing.
    SegmentRule Rules[MaxSegments];

    PolyLine() noexcept;
    PolyLine(const PolyLine&) = delete;
    PolyLine& operator=(const PolyLine&) = delete;

    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, Pages pages);
    static void operator delete(void* storage, std::size_t size) noexcept;
    static void operator delete(void* storage, Pages pages) noexcept;

    // Readies a new polyline's store for up to `segments` segments: with Pages::Large, the
    // 2 MB pages that many vertices mostly fill are asked for as large pages, the rest are
    // left small. Before any vertex is written: a page once written small stays small.
    void PlanPages(std::int32_t segments) noexcept;

    // A straight template of n equal segments from (50, 50) to (150, 50):
    // X[i] = (100 / n) * i + 50, Y[i] = 50, for i = 0..n. Counts outside 1..MaxSegments are
    // held to that range. Its rules are the original ones.
    void MakeStraight(std::int32_t n);

    // The segment's rule (counting from 0).
    SegmentRule RuleOf(std::int32_t segment) const { return Ruled ? Rules[segment] : rule::ByMode; }
    // Whether the segment (counting from 1, as it runs from vertex i - 1 to vertex i) is a gap.
    bool HiddenSegment(std::int32_t i) const { return Ruled && rule::IsHidden(Rules[i - 1]); }

    // Copies the segment count, vertices 0..SegmentCount, all 80 bits of each, and the rules.
    void CopyTo(PolyLine& dest) const;

    // One substitution step into dest: every segment, in order, is replaced by a copy of
    // its template (chosen by mode) scaled, turned and moved so that the template's base
    // (50, 50)-(150, 50) lies on the segment; with rules (the polyline's or the templates'
    // in use, see RuledStep.h), as each segment's rule says. Returns false and leaves dest alone when there
    // is nothing to do (ModeNone), when dest is this polyline or a template, or when the
    // result would exceed MaxSegments. With workers, a long polyline's segments are shared
    // between their threads; the result is the same.
    bool Substitute(SubstitutionMode mode, const PolyLine& template1, const PolyLine& template2, PolyLine& dest,
                    StepWorkers* workers = nullptr) const;

    // Draws the segments with the canvas's pen, then, if showVertices, a mark
    // Ellipse(x-2, y-2, x+2, y+2) on every vertex with its pen and brush. The vertices are
    // rounded to pixels by RoundToPixel. Changes neither pen nor brush. Drawn without marks
    // (a curve), its hidden segments are gaps; with them (a template), every segment shows.
    void Draw(raster::Canvas& canvas, bool showVertices) const;
    // Draw with every coordinate multiplied by scale first (0 < scale, markReach >= 1), and
    // marks reaching markReach pixels from their vertex: the polyline on a picture of
    // that many times the pixels, for a screen of that density. Draw is scale 1, reach 2.
    void DrawScaled(raster::Canvas& canvas, bool showVertices, Extended scale, int markReach) const;
    // Draw without marks, every vertex shown through the view first, in extended
    // precision: a zoomed or moved look at the same curve, its lines still one pixel
    // wide. The original view is Draw itself, as fast and to the same pixels.
    void DrawInView(raster::Canvas& canvas, const CurveView& view) const;

    // Clears the picture white (brush white, Rectangle(-1, -1, 10000, 10000), whose outline
    // lies off any smaller picture; on a picture of 10,000 pixels or more across the
    // rectangle reaches one pixel past its right or bottom edge instead), then draws.
    void Redraw(raster::Canvas& canvas, bool showVertices) const;
    // Redraw without marks, through the view. With workers, a long polyline is drawn in
    // parts on their threads, each on a picture of its own laid over the canvas after: a
    // segment's pixels depend on its ends alone, so the picture is the same.
    void RedrawInView(raster::Canvas& canvas, const CurveView& view, StepWorkers* workers = nullptr) const;
    // RedrawInView with segment i (0..SegmentCount-1) drawn with the pen
    // raster::SegmentPen(i): each pixel keeps the number of the last segment over it,
    // which a style then colours. The same pixels as RedrawInView; the pen is kept.
    void RedrawNumbered(raster::Canvas& canvas, const CurveView& view, StepWorkers* workers = nullptr) const;
    // The clearing Redraw starts with.
    static void Clear(raster::Canvas& canvas);
};
