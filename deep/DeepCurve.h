#pragma once

#include "CopyReach.h"
#include "geometry/CurveView.h"
#include "geometry/PolyLine.h"
#include "geometry/RuledStep.h"
#include "geometry/SegmentRule.h"
#include "geometry/SubstitutionMode.h"
#include "geometry/TemplateCopy.h"
#include "numbers/Extended.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

// A curve built to the pixel of a view: the base line replaced at least `steps` times,
// and every segment after that again while it is longer than `threshold` pixels in the
// view, as far as maxDepth; a segment whose copies cannot reach the view (CopyReach) is
// never replaced at all. Every vertex is made from its segment's two ends by the build's
// own arithmetic in its order (MapVertex), and every segment follows its rule as the
// build's step by the rules does (kept, hidden, mirrored, reversed), so where the build's
// steps reach the same depth, the vertices in the view are the build's, to the bit.
struct DeepOrder {
    SubstitutionMode mode = ModeNone;
    const PolyLine& template1;
    const PolyLine& template2;
    int steps = 0;      // the depth every segment that can be seen is replaced to
    int threshold = 1;  // pixels of the view; 0 replaces nothing past the steps
    // The base segment, in the pixels of the drawing area it was made for.
    Extended x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The view and the part of it that is looked at, in its pixels: [left, right) x [top, bottom).
    CurveView view;
    int left = 0, top = 0, right = 0, bottom = 0;
    // A polygon base's vertices, first to last (its last the first); empty for the base
    // segment (x0, y0)-(x1, y1).
    std::vector<Extended> baseX, baseY;
};

// The build's base line for a width x height drawing area, as BuildCurve places it: the
// base segment, or the polygon PutBase makes.
void PlaceBase(DeepOrder& order, int width, int height, CurveBase base = {});

// Whether the walk builds the templates' rules as the build does: everywhere but where
// alternating templates mix their kinds of rule (MixesAlternation), whose segments'
// places the walk cannot tell.
bool WalkTakesRules(SubstitutionMode mode, const PolyLine& template1, const PolyLine& template2);

// A segment's position along its step's polyline, counting from 1, kept modulo 2^256: the
// alternating mode takes a segment's template by its position's parity, and each step
// needs one more bit of the position before it, so this is exact for 255 steps.
struct SegmentIndex {
    std::array<std::uint64_t, 4> words{1, 0, 0, 0};
    bool Odd() const { return (words[0] & 1) != 0; }
};

// One segment of some step, to be refined on its own.
struct DeepSegment {
    Extended x0, y0, x1, y1;
    int depth = 0;  // the steps that made it
    SegmentIndex index;
    SegmentRule rule = rule::ByMode;  // as the steps composed it
    // Its copies all lie within the view's part, as its own copy's did: they need no test
    // of the view, and the test would let each through.
    bool inside = false;
};

// The walk of a DeepOrder: which segments are replaced, and the vertices they end in.
class DeepCurve {
public:
    // The deepest refinement: the stack's depth, and the index's exact reach.
    static constexpr int kMaxDepth = 240;

    explicit DeepCurve(const DeepOrder& order);

    const DeepOrder& Order() const { return order_; }
    // The depth a segment may be replaced to: kMaxDepth where the copies shrink, else
    // the steps alone (a template segment as long as its base never gets shorter).
    int MaxDepth() const { return maxDepth_; }
    const CopyReach& Reach() const { return reach_; }

    // The segments of the base line, in order.
    std::vector<DeepSegment> Base() const;
    // Whether the segment is replaced by copies of a template; and whether its copies
    // then all lie within the view's part (see DeepSegment::inside).
    struct Verdict {
        bool refines = false;
        bool inside = false;
        Extended lengthSquared = 0;  // the segment's in the view, where it refines
    };
    Verdict Judge(const DeepSegment& s) const;
    bool Refines(const DeepSegment& s) const { return Judge(s).refines; }
    // Whether the copy replacing the segment is sure to be replaced no further: its
    // segments, at most LongestRatio() times the segment's length, are within the
    // threshold, or past the depth. The walk then spares them the test.
    bool CopyStaysWhole(const DeepSegment& s) const;
    // The segment's length in the view, in pixels, roughly: for estimates, never for the curve.
    double ShownLength(const DeepSegment& s) const;

    // The segments of the curve at the top of the walk, in order, cut until at least
    // `atLeast` of them are to be refined or none can be cut further: the pieces a walk is
    // shared out in.
    std::vector<DeepSegment> Pieces(std::size_t atLeast) const;

    // Calls vertex(x, y, shown) for the piece's start and then for every vertex after it
    // that the walk makes, in order, to the piece's end; shown is false where the segment
    // that ends in the vertex is hidden, a gap (and for the start). Returns the segments
    // the piece ends in, or stops early (returning what it did) once `stop` is set, looked
    // at every few thousand segments.
    template <class Vertex>
    std::uint64_t Walk(const DeepSegment& piece, Vertex&& vertex, const std::atomic<bool>* stop = nullptr) const;

private:
    // The copy that replaces the segment, mirrored as its rule says; null where it stays.
    const TemplateOffsets* TemplateOf(const DeepSegment& s) const;
    SegmentIndex ChildIndex(const SegmentIndex& parent, std::int32_t k) const;
    // Whether child k of the segment at `parent` lies at an odd place: ChildIndex(parent,
    // k).Odd(), from the parent's lowest bits alone.
    bool ChildOdd(const SegmentIndex& parent, std::int32_t k) const;
    // CopyStaysWhole of a segment of that depth and squared length in the view.
    bool StaysWhole(int depth, Extended lengthSquared) const;
    // Child k's start and end on the segment, as the build's step places its copy.
    template <class Put>
    static void CopyVertex(const TemplateOffsets& t, bool reversed, std::int32_t k, Extended px, Extended py,
                           Extended dx, Extended dy, Put&& put);

    DeepOrder order_;
    TemplateOffsets offsets_[2][2];  // [template - 1][mirrored]
    CopyReach reach_;
    int maxDepth_;
    Extended thresholdSquared_;
    Extended wholeBelow_;                   // the segment's squared length in the view under which CopyStaysWhole
    Extended left_, top_, right_, bottom_;  // the view's part, widened by the margin
};

inline const TemplateOffsets* DeepCurve::TemplateOf(const DeepSegment& s) const {
    const int by = ReplacingTemplate(s.rule, order_.mode, s.index.Odd());
    if (by == 0) return nullptr;
    return &offsets_[by - 1][(s.rule & rule::Mirror) != 0 ? 1 : 0];
}

inline bool DeepCurve::ChildOdd(const SegmentIndex& parent, std::int32_t k) const {
    // (i div 2) t1 + ((i - 1) div 2) t2 + k + 1, modulo 2: the lowest word's wrap below
    // zero borrows nothing from the bits read.
    const std::uint64_t i = parent.words[0];
    const auto t1 = static_cast<std::uint64_t>(offsets_[0][0].Count());
    const auto t2 = static_cast<std::uint64_t>(offsets_[1][0].Count());
    return ((((i >> 1) * t1) + (((i - 1) >> 1) * t2) + static_cast<std::uint64_t>(k) + 1) & 1) != 0;
}

inline DeepCurve::Verdict DeepCurve::Judge(const DeepSegment& s) const {
    if (s.depth >= maxDepth_ || order_.mode == ModeNone) return {};
    const TemplateOffsets* t = TemplateOf(s);
    if (t == nullptr || t->Count() < 1) return {};
    const Extended scale = order_.view.scale;
    const Extended dx = (s.x1 - s.x0) * scale;
    const Extended dy = (s.y1 - s.y0) * scale;
    const Extended lengthSquared = dx * dx + dy * dy;
    if (s.depth >= order_.steps && (order_.threshold <= 0 || !(lengthSquared > thresholdSquared_))) return {};
    if (s.inside) return {true, true, lengthSquared};
    // Within the reach of the view's part: the distance from the segment's midpoint to
    // the part, against the reach of the steps it may still take.
    const int remaining = maxDepth_ - s.depth;
    if (!reach_.Bounded(remaining)) return {true, false, lengthSquared};
    const Extended mx = order_.view.ShownX((s.x0 + s.x1) / 2);
    const Extended my = order_.view.ShownY((s.y0 + s.y1) / 2);
    const Extended ex = mx < left_ ? left_ - mx : (mx > right_ ? mx - right_ : Extended(0));
    const Extended ey = my < top_ ? top_ - my : (my > bottom_ ? my - bottom_ : Extended(0));
    const Extended reachSquared = reach_.Squared(remaining) * lengthSquared;
    if (ex * ex + ey * ey > reachSquared) return {};
    // Inside when the midpoint lies at least the reach from every side of the part.
    const Extended nearest = std::min(std::min(mx - left_, right_ - mx), std::min(my - top_, bottom_ - my));
    return {true, nearest > 0 && !(nearest * nearest < reachSquared), lengthSquared};
}

inline bool DeepCurve::CopyStaysWhole(const DeepSegment& s) const {
    const Extended dx = (s.x1 - s.x0) * order_.view.scale;
    const Extended dy = (s.y1 - s.y0) * order_.view.scale;
    return StaysWhole(s.depth, dx * dx + dy * dy);
}

inline bool DeepCurve::StaysWhole(int depth, Extended lengthSquared) const {
    if (depth + 1 >= maxDepth_) return true;
    if (depth + 1 < order_.steps) return false;
    if (order_.threshold <= 0) return true;
    return lengthSquared < wholeBelow_;
}

// Vertex j (0 < j < count) of the copy of t on a segment, running from its start
// (px, py) = the segment's start, (dx, dy) its run; reversed, the copy lies on the
// segment turned round, (px, py) its end and (dx, dy) its run backwards, its vertices
// taken last to first, as SubstituteRuled places it.
template <class Put>
void DeepCurve::CopyVertex(const TemplateOffsets& t, bool reversed, std::int32_t j, Extended px, Extended py,
                           Extended dx, Extended dy, Put&& put) {
    MapVertex(t, reversed ? t.Count() - j : j, px, py, dx, dy,
              [&](std::int32_t, Extended x, Extended y) { put(x, y); });
}

template <class Vertex>
std::uint64_t DeepCurve::Walk(const DeepSegment& piece, Vertex&& vertex, const std::atomic<bool>* stop) const {
    vertex(piece.x0, piece.y0, false);
    const Verdict first = Judge(piece);
    if (!first.refines) {
        vertex(piece.x1, piece.y1, !rule::IsHidden(piece.rule));
        return 1;
    }
    // A replaced segment on the stack: its copy's vertices so far, the next one to make.
    struct Frame {
        const TemplateOffsets* t;
        Extended px, py, dx, dy, x1, y1;
        Extended x, y;  // the start of the copy's segment k
        std::int32_t k;
        int depth;
        SegmentIndex index;
        SegmentRule rule;
        bool reversed;
        bool whole;   // the copy's segments are all left whole
        bool inside;  // the copy lies within the view's part
    };
    Frame stack[kMaxDepth + 1];
    int top = 0;
    const bool alternate = order_.mode == ModeAlternate;
    const auto push = [&](const DeepSegment& s, const Verdict& verdict) {
        Frame& f = stack[top++];
        f.inside = verdict.inside;
        f.t = TemplateOf(s);
        f.reversed = (s.rule & rule::Reverse) != 0;
        if (f.reversed) {
            f.px = s.x1;
            f.py = s.y1;
            f.dx = s.x0 - s.x1;
            f.dy = s.y0 - s.y1;
            f.x = s.x0;
            f.y = s.y0;
        } else {
            f.px = s.x0;
            f.py = s.y0;
            f.dx = s.x1 - s.x0;
            f.dy = s.y1 - s.y0;
            // The template's first vertex at its base's start makes the segment's start
            // itself, but for the sign of a zero, which no pixel tells.
            if (f.t->U(0) == 0 && f.t->V(0) == 0) {
                f.x = s.x0;
                f.y = s.y0;
            } else {
                MapVertex(*f.t, 0, f.px, f.py, f.dx, f.dy, [&](std::int32_t, Extended x, Extended y) {
                    f.x = x;
                    f.y = y;
                });
            }
        }
        f.x1 = s.x1;
        f.y1 = s.y1;
        f.k = 0;
        f.depth = s.depth;
        f.index = s.index;
        f.rule = s.rule;
        f.whole = StaysWhole(s.depth, verdict.lengthSquared);
    };
    // The rule of the copy's segment k: the template's own, run backwards where reversed.
    const auto ruleOf = [](const Frame& f, std::int32_t k) {
        const std::int32_t count = f.t->Count();
        return rule::Composed(f.rule, f.t->Template().RuleOf(f.reversed ? count - 1 - k : k));
    };
    push(piece, first);
    std::uint64_t segments = 0;
    while (top > 0) {
        Frame& f = stack[top - 1];
        if (f.whole) {
            // The copy's vertices after its first, as the build makes them, and the segment's end.
            const std::int32_t count = f.t->Count();
            const PolyLine& t = f.t->Template();
            for (std::int32_t k = f.k + 1; k < count; ++k) {
                const bool shown = !t.HiddenSegment(f.reversed ? count - k + 1 : k);
                CopyVertex(*f.t, f.reversed, k, f.px, f.py, f.dx, f.dy,
                           [&](Extended x, Extended y) { vertex(x, y, shown); });
            }
            vertex(f.x1, f.y1, !t.HiddenSegment(f.reversed ? 1 : count));
            const std::uint64_t before = segments;
            segments += static_cast<std::uint64_t>(count - f.k);
            --top;
            if ((before >> 12) != (segments >> 12) && stop != nullptr && stop->load(std::memory_order_relaxed)) break;
            continue;
        }
        if (f.k == f.t->Count()) {
            --top;
            continue;
        }
        const std::int32_t k = f.k;
        DeepSegment child{f.x, f.y, f.x1, f.y1, f.depth + 1, {}, ruleOf(f, k), f.inside};
        // The copy's last segment ends where its segment does, as the next copy's first
        // vertex and the polyline's last one stand in the build.
        if (k + 1 < f.t->Count()) {
            CopyVertex(*f.t, f.reversed, k + 1, f.px, f.py, f.dx, f.dy, [&](Extended x, Extended y) {
                child.x1 = x;
                child.y1 = y;
            });
        }
        // Only the place's parity is judged by; the whole place only for a copy pushed.
        if (alternate) child.index.words[0] = ChildOdd(f.index, k) ? 1 : 0;
        ++f.k;
        f.x = child.x1;
        f.y = child.y1;
        const Verdict verdict = Judge(child);
        if (verdict.refines) {
            if (alternate) child.index = ChildIndex(f.index, k);
            push(child, verdict);
        } else {
            vertex(child.x1, child.y1, !rule::IsHidden(child.rule));
            if ((++segments & 4095) == 0 && stop != nullptr && stop->load(std::memory_order_relaxed)) break;
        }
    }
    return segments;
}
