#pragma once

#include "ExactCut.h"
#include "geometry/CurveView.h"
#include "geometry/PolyLine.h"
#include "numbers/NearestDouble.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// The path and marks that the SVG and PDF pictures share: the shown vertices as doubles,
// the segments cut to the reach.

struct PathVertex {
    double x, y;
    bool Finite() const { return std::isfinite(x) && std::isfinite(y); }
};

// A run of a polyline's vertices held apart from it, from vertex `first` on, read as a
// PolyLine's are: run.X[i], run.Y[i].
struct VertexRun {
    struct Column {
        const Extended* values;
        std::int32_t first;
        Extended operator[](std::int32_t i) const { return values[i - first]; }
    };
    Column X, Y;
};

// Whether segment i of the line is a gap: a hidden segment of a stored polyline's rules. A
// run of a step made as it is written has none, as a step by rules is always stored.
inline bool GapAt(const PolyLine& line, std::int32_t i) { return line.HiddenSegment(i); }
inline bool GapAt(const VertexRun&, std::int32_t) { return false; }

// Where vertex i of the line (a PolyLine or a VertexRun) is shown: the view's point in
// extended precision, then its nearest double. This and PartInReach are the path's inner
// loop, for every vertex: inlined in every picture's, which the compiler would not
// always do by itself (the PDF's was left as calls).
template <bool kOriginal, class Line>
[[gnu::always_inline]] inline PathVertex ShownVertex(const Line& line, const CurveView& view, std::int32_t i) {
    // The original view skips the arithmetic, which would turn a -0 into a 0.
    if constexpr (kOriginal) return {NearestDouble(line.X[i]), NearestDouble(line.Y[i])};
    return {NearestDouble(view.ShownX(line.X[i])), NearestDouble(view.ShownY(line.Y[i]))};
}

// Vertex i as the exact cut takes it: the view's point in extended precision, and the
// double `nearest` drawn for it.
template <bool kOriginal, class Line>
ExtendedPoint ExactVertex(const Line& line, const CurveView& view, std::int32_t i, PathVertex nearest) {
    if constexpr (kOriginal) return {BitsOf(line.X[i]), BitsOf(line.Y[i]), {nearest.x, nearest.y}};
    return {BitsOf(view.ShownX(line.X[i])), BitsOf(view.ShownY(line.Y[i])), {nearest.x, nearest.y}};
}

// The region whose lines can touch the picture, in the path's coordinates (half a pixel
// off the picture's), with room to spare for the strokes' width and joins.
struct Reach {
    double left, top, right, bottom;
    bool Holds(PathVertex v) const { return v.x >= left && v.x <= right && v.y >= top && v.y <= bottom; }
};

// The reach of a picture of width x height pixels: four beyond each edge.
inline Reach PictureReach(int width, int height) {
    const double w = width, h = height;
    return {-4, -4, w + 4, h + 4};
}

// The part of the segment from p to q within the reach, from `from` to `to`; false
// when none of it is. p and q are the ends' nearest doubles, which decide at once a
// segment wholly beyond one edge; any other is cut at the exact ends, exactP and exactQ
// (finite), as its ends may lie far apart and far off, where the cut points of a
// floating-point reckoning, or the doubles' own rounding, would put it anywhere.
bool ClipToReach(PathVertex p, PathVertex q, const ExtendedPoint& exactP, const ExtendedPoint& exactQ,
                 const Reach& reach, PathVertex& from, PathVertex& to);

// What of a segment the path draws: from `from` to `to`, where `fromP` and `toQ` say
// whether those are its own ends.
struct SegmentPart {
    bool drawn = false, fromP = false, toQ = false;
    PathVertex from{}, to{};
};

// The segment from p to q, whose exact ends exactP(p) and exactQ(q) give where it leaves the
// reach; a segment with an end that is no finite number is not drawn.
SegmentPart CutPart(PathVertex p, PathVertex q, const Reach& reach, const ExtendedPoint& exactP,
                    const ExtendedPoint& exactQ);
template <class ExactP, class ExactQ>
[[gnu::always_inline]] inline SegmentPart PartInReach(PathVertex p, PathVertex q, const Reach& reach,
                                                      const ExactP& exactP, const ExactQ& exactQ) {
    if (p.Finite() && q.Finite() && reach.Holds(p) && reach.Holds(q)) return {true, true, true, p, q};
    return CutPart(p, q, reach, exactP(p), exactQ(q));
}

// The path of the segments [first, last) (segment i runs from vertex i - 1 to vertex i),
// given to the sink as MoveTo(x, y) and LineTo(x, y). Segments that leave the reach are
// cut at its edge, and those outside it left out, so that a curve running far off the
// picture neither swells the file nor strains a renderer; a vertex that is no finite
// number ends a subpath, and so does a hidden segment, left out. Whether a segment starts a subpath depends on the one
// before alone, so that any run of segments gives the same calls as it does within the whole; with startAnew the run
// starts a path of its own, its first part drawn with a MoveTo.
template <bool kOriginal, class Line, class Sink>
void TracePathAs(const Line& line, const CurveView& view, std::int32_t first, std::int32_t last, const Reach& reach,
                 Sink& sink, bool startAnew = false) {
    if (first >= last) return;
    PathVertex p = ShownVertex<kOriginal>(line, view, first - 1);
    bool atPrevious = false;  // the path's current point is p
    const auto exact = [&](std::int32_t i) {
        return [&line, &view, i](PathVertex nearest) { return ExactVertex<kOriginal>(line, view, i, nearest); };
    };
    if (first > 1 && !startAnew && !GapAt(line, first - 1))
        atPrevious =
            PartInReach(ShownVertex<kOriginal>(line, view, first - 2), p, reach, exact(first - 2), exact(first - 1))
                .toQ;
    for (std::int32_t i = first; i < last; ++i) {
        const PathVertex q = ShownVertex<kOriginal>(line, view, i);
        if (GapAt(line, i)) {
            atPrevious = false;
            p = q;
            continue;
        }
        const SegmentPart part = PartInReach(p, q, reach, exact(i - 1), exact(i));
        if (part.drawn) {
            if (!atPrevious || !part.fromP) sink.MoveTo(part.from.x, part.from.y);
            sink.LineTo(part.to.x, part.to.y);
        }
        atPrevious = part.toQ;
        p = q;
    }
}

// Calls visit(x, y) for every vertex of [first, last] within the reach, in order.
template <bool kOriginal, class Line, class Visit>
void ForEachMarkAs(const Line& line, const CurveView& view, std::int32_t first, std::int32_t last, const Reach& reach,
                   Visit& visit) {
    for (std::int32_t i = first; i <= last; ++i) {
        const PathVertex v = ShownVertex<kOriginal>(line, view, i);
        if (v.Finite() && reach.Holds(v)) visit(v.x, v.y);
    }
}

// The two above with the view's own way of placing the vertices, chosen once for the
// whole run rather than for each vertex.
template <class Line, class Sink>
void TracePath(const Line& line, const CurveView& view, std::int32_t first, std::int32_t last, const Reach& reach,
               Sink& sink, bool startAnew = false) {
    if (view.IsOriginal())
        TracePathAs<true>(line, view, first, last, reach, sink, startAnew);
    else
        TracePathAs<false>(line, view, first, last, reach, sink, startAnew);
}
template <class Line, class Visit>
void ForEachMark(const Line& line, const CurveView& view, std::int32_t first, std::int32_t last, const Reach& reach,
                 Visit& visit) {
    if (view.IsOriginal())
        ForEachMarkAs<true>(line, view, first, last, reach, visit);
    else
        ForEachMarkAs<false>(line, view, first, last, reach, visit);
}
template <class Visit>
void ForEachMark(const PolyLine& line, const CurveView& view, std::int32_t n, const Reach& reach, Visit visit) {
    ForEachMark(line, view, 0, n, reach, visit);
}
