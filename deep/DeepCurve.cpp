#include "DeepCurve.h"

#include "geometry/CurveBase.h"
#include "geometry/RuledStep.h"
#include "geometry/SegmentCount.h"
#include "numbers/NearestDouble.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// How far past the view's part a segment's copies are still looked for, in pixels: a
// line's pixels lie within half a pixel of it, and the vertices' own rounding, made
// large by the view's scale, stays well within the rest.
constexpr int kMargin = 2;

using Words = std::array<std::uint64_t, 4>;

// a * m + b, modulo 2^256, for small m and b.
Words MultiplyAdd(const Words& a, std::uint64_t m, std::uint64_t b) {
    Words out{};
    unsigned __int128 carry = b;
    for (std::size_t w = 0; w < a.size(); ++w) {
        const unsigned __int128 product = static_cast<unsigned __int128>(a[w]) * m + carry;
        out[w] = static_cast<std::uint64_t>(product);
        carry = product >> 64;
    }
    return out;
}

Words Half(const Words& a) {
    Words out{};
    for (std::size_t w = 0; w < a.size(); ++w) {
        out[w] = a[w] >> 1;
        if (w + 1 < a.size()) out[w] |= a[w + 1] << 63;
    }
    return out;
}

Words Add(const Words& a, const Words& b) {
    Words out{};
    std::uint64_t carry = 0;
    for (std::size_t w = 0; w < a.size(); ++w) {
        const std::uint64_t sum = a[w] + carry;
        const std::uint64_t c1 = sum < carry ? 1 : 0;
        out[w] = sum + b[w];
        carry = c1 + (out[w] < sum ? 1 : 0);
    }
    return out;
}

Words MinusOne(const Words& a) {
    Words out = a;
    for (std::uint64_t& w : out) {
        if (w-- != 0) break;
    }
    return out;
}

}  // namespace

void PlaceBase(DeepOrder& order, int width, int height, CurveBase base) {
    order.x0 = width / 3;
    order.x1 = (2 * width) / 3;
    order.y0 = height / 2;
    order.y1 = height / 2;
    order.baseX.clear();
    order.baseY.clear();
    if (base.IsSegment()) return;
    const std::unique_ptr<PolyLine> line(new PolyLine);
    PutBase(*line, base, width, height);
    for (std::int32_t i = 0; i <= line->SegmentCount; ++i) {
        order.baseX.push_back(line->X[i]);
        order.baseY.push_back(line->Y[i]);
    }
}

bool WalkTakesRules(SubstitutionMode mode, const PolyLine& template1, const PolyLine& template2) {
    const auto rulesOf = [](const PolyLine& t) { return TemplateRules{t.SegmentCount, t.Ruled ? t.Rules : nullptr}; };
    return !MixesAlternation(mode, rulesOf(template1), rulesOf(template2));
}

DeepCurve::DeepCurve(const DeepOrder& order)
    : order_(order),
      offsets_{{TemplateOffsets(order.template1), TemplateOffsets(order.template1, true)},
               {TemplateOffsets(order.template2), TemplateOffsets(order.template2, true)}},
      reach_(order.mode, order.template1, order.template2, kMaxDepth),
      maxDepth_(reach_.Shrinks() ? kMaxDepth : std::clamp(order.steps, 0, kMaxDepth)),
      thresholdSquared_(Extended(order.threshold) * Extended(order.threshold)),
      wholeBelow_(-1),
      left_(order.left - kMargin),
      top_(order.top - kMargin),
      right_(order.right + kMargin),
      bottom_(order.bottom + kMargin) {
    // thr^2 / (longest^2 (1 + 2^-10)), rounded down to 2^-24: a copy's computed segments
    // stray from the exact ratio by units in the 64th bit of their coordinates, which at a
    // zoom of 2^40 are some 2^-24 of a pixel-long segment, far inside the margin.
    const double longest = reach_.LongestRatio();
    if (order.threshold > 0 && longest > 0 && std::isfinite(longest)) {
        const double below = double(order.threshold) * order.threshold / (longest * longest * (1 + 0x1p-10));
        if (below < 0x1p38)
            wholeBelow_ =
                Extended(static_cast<std::int64_t>(std::floor(below * 0x1p24))) / Extended(std::int64_t{1} << 24);
    }
}

std::vector<DeepSegment> DeepCurve::Base() const {
    if (order_.baseX.size() < 2) return {{order_.x0, order_.y0, order_.x1, order_.y1, 0, {}}};
    std::vector<DeepSegment> sides;
    for (std::size_t i = 1; i < order_.baseX.size(); ++i) {
        DeepSegment side{order_.baseX[i - 1], order_.baseY[i - 1], order_.baseX[i], order_.baseY[i], 0, {}};
        side.index.words[0] = i;
        sides.push_back(side);
    }
    return sides;
}

// The copies on segment i lie after those on the segments before it: (i div 2) copies of
// template 1 and ((i - 1) div 2) of template 2.
SegmentIndex DeepCurve::ChildIndex(const SegmentIndex& parent, std::int32_t k) const {
    const auto t1 = static_cast<std::uint64_t>(offsets_[0][0].Count());
    const auto t2 = static_cast<std::uint64_t>(offsets_[1][0].Count());
    // A place within 64 bits, as every one of the first few dozen steps is, in 128.
    if ((parent.words[1] | parent.words[2] | parent.words[3]) == 0 && parent.words[0] != 0) {
        const std::uint64_t i = parent.words[0];
        const unsigned __int128 place = static_cast<unsigned __int128>(i >> 1) * t1 +
                                        static_cast<unsigned __int128>((i - 1) >> 1) * t2 +
                                        static_cast<std::uint64_t>(k) + 1;
        return {{static_cast<std::uint64_t>(place), static_cast<std::uint64_t>(place >> 64), 0, 0}};
    }
    const Words before = Add(MultiplyAdd(Half(parent.words), t1, 0), MultiplyAdd(Half(MinusOne(parent.words)), t2, 0));
    return {MultiplyAdd(before, 1, static_cast<std::uint64_t>(k) + 1)};
}

double DeepCurve::ShownLength(const DeepSegment& s) const {
    const Extended dx = (s.x1 - s.x0) * order_.view.scale;
    const Extended dy = (s.y1 - s.y0) * order_.view.scale;
    return std::sqrt(NearestDoubleOfBits(BitsOf(dx * dx + dy * dy)));
}

std::vector<DeepSegment> DeepCurve::Pieces(std::size_t atLeast) const {
    std::vector<DeepSegment> pieces = Base();
    std::vector<DeepSegment> next;
    // Counting only the pieces still to be refined: those left whole, off the view or
    // short, are a segment each, and would leave a thread next to nothing to do.
    const auto refined = [this](const std::vector<DeepSegment>& line) {
        return static_cast<std::size_t>(
            std::count_if(line.begin(), line.end(), [this](const DeepSegment& s) { return Refines(s); }));
    };
    while (refined(pieces) < atLeast) {
        bool cut = false;
        next.clear();
        for (const DeepSegment& s : pieces) {
            if (!Refines(s)) {
                next.push_back(s);
                continue;
            }
            cut = true;
            const TemplateOffsets& t = *TemplateOf(s);
            const std::int32_t count = t.Count();
            const bool reversed = (s.rule & rule::Reverse) != 0;
            const Extended px = reversed ? s.x1 : s.x0;
            const Extended py = reversed ? s.y1 : s.y0;
            const Extended dx = reversed ? s.x0 - s.x1 : s.x1 - s.x0;
            const Extended dy = reversed ? s.y0 - s.y1 : s.y1 - s.y0;
            Extended x = s.x0;
            Extended y = s.y0;
            if (!reversed) {
                MapVertex(t, 0, px, py, dx, dy, [&](std::int32_t, Extended vx, Extended vy) {
                    x = vx;
                    y = vy;
                });
            }
            for (std::int32_t k = 0; k < count; ++k) {
                const SegmentRule r = t.Template().RuleOf(reversed ? count - 1 - k : k);
                DeepSegment child{x, y, s.x1, s.y1, s.depth + 1, {}, rule::Composed(s.rule, r)};
                if (k + 1 < count) {
                    CopyVertex(t, reversed, k + 1, px, py, dx, dy, [&](Extended vx, Extended vy) {
                        child.x1 = vx;
                        child.y1 = vy;
                    });
                }
                if (order_.mode == ModeAlternate) child.index = ChildIndex(s.index, k);
                x = child.x1;
                y = child.y1;
                next.push_back(child);
            }
        }
        pieces.swap(next);
        if (!cut) break;
    }
    return pieces;
}
