#include "CurveMeasures.h"

#include "BuildRefusal.h"
#include "design/Design.h"
#include "geometry/CurveBase.h"
#include "geometry/PolyLine.h"
#include "geometry/RuledStep.h"
#include "numbers/NearestDouble.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// The length of the segment from (x0, y0) to (x1, y1), from the differences of its ends in
// extended precision taken to the nearest double: the same on every processor.
double LengthOf(Extended x0, Extended y0, Extended x1, Extended y1) {
    const double dx = NearestDoubleOfBits(BitsOf(x1 - x0));
    const double dy = NearestDoubleOfBits(BitsOf(y1 - y0));
    return std::sqrt(dx * dx + dy * dy);
}

// Each segment's length over the base's 100 pixels.
std::vector<double> Ratios(const TemplateDesign& shape) {
    std::vector<double> ratios;
    for (std::int32_t k = 0; k < shape.segments; ++k) {
        const auto at = static_cast<std::size_t>(k);
        ratios.push_back(LengthOf(shape.x[at], shape.y[at], shape.x[at + 1], shape.y[at + 1]) / 100);
    }
    return ratios;
}

// The length of what a segment becomes after some steps, as a multiple of its own, worked
// out by the kinds of segment rather than segment by segment: a segment's future depends on
// its rule (what replaces it, and whether its copy runs backwards, which turns its
// segments' order), and, where the templates take turns, on the parity of its place and of
// the places of its copies' segments at each step below. A segment is known by its rule
// and those parities, `place`: bit j the parity of the number of segments before the first
// of its own j steps below (bit 0 its own place's). Each kind is worked out once; the
// kinds met are far fewer than the segments, as a segment with s steps to go has at most
// 2^s places that differ.
class Lengths {
public:
    Lengths(const Design& design, SubstitutionMode mode) : design_(design), mode_(mode) {
        ratios_[0] = Ratios(design.templates[0]);
        ratios_[1] = Ratios(design.templates[1]);
    }

    struct Grown {
        double length = 0;      // as a multiple of the segment's
        std::uint32_t odd = 0;  // bit j: whether an odd number of segments lie j steps below it
    };

    // A segment of rule r with `steps` steps to go at the place given.
    Grown Of(SegmentRule r, std::int32_t steps, std::uint32_t place) {
        r = static_cast<SegmentRule>(r & ~rule::Mirror);  // a mirrored copy has its segments' lengths and order
        const std::uint32_t all = steps >= 32 ? ~0u : (1u << steps) - 1;
        // Without turns, a segment's place decides nothing.
        if (mode_ != ModeAlternate) place = 0;
        place &= all;
        const std::uint64_t key = (std::uint64_t{place} << 13) | (static_cast<std::uint64_t>(steps) << 8) | r;
        if (const auto found = known_.find(key); found != known_.end()) return found->second;
        Grown grown;
        const int by = steps == 0 ? -1 : ReplacingTemplate(r, mode_, (place & 1) == 0);
        if (by < 0) {
            grown = {rule::IsHidden(r) ? 0.0 : 1.0, 1};
        } else if (by == 0) {
            // Kept or hidden: itself at every step below.
            grown = {rule::IsHidden(r) ? 0.0 : 1.0, (all << 1) | 1};
        } else {
            const TemplateDesign& t = design_.templates[static_cast<std::size_t>(by - 1)];
            const std::vector<double>& ratios = ratios_[static_cast<std::size_t>(by - 1)];
            const bool reversed = (r & rule::Reverse) != 0;
            std::uint32_t before = 0;  // bit j: the parity of the segments j steps below those before
            for (std::int32_t k = 0; k < t.segments; ++k) {
                const auto j = static_cast<std::size_t>(reversed ? t.segments - 1 - k : k);
                const Grown part = Of(rule::Composed(r, t.rules[j]), steps - 1, (place >> 1) ^ before);
                grown.length += ratios[j] * part.length;
                before ^= part.odd;
            }
            grown.odd = (before << 1) | 1;
        }
        known_.emplace(key, grown);
        return grown;
    }

private:
    const Design& design_;
    SubstitutionMode mode_;
    std::array<std::vector<double>, 2> ratios_;
    std::unordered_map<std::uint64_t, Grown> known_;
};

// The curve's length in pixels and as a multiple of the base line's, from the base line's
// segments, each grown by the steps.
struct Length {
    double inPixels = 0;
    double inBases = 0;
};

Length CurveLength(const Design& design, SubstitutionMode mode) {
    Lengths lengths(design, mode);
    if (design.base.IsSegment()) {
        // The base of a drawing area of width w runs from w div 3 to 2w div 3.
        const std::int32_t base = (2 * design.width) / 3 - design.width / 3;
        const double inBases = lengths.Of(rule::ByMode, design.steps, 0).length;
        return {inBases * base, inBases};
    }
    const std::unique_ptr<PolyLine> line(new PolyLine);
    PutBase(*line, design.base, design.width, design.height);
    Length length;
    double perimeter = 0;
    std::uint32_t before = 0;
    for (std::int32_t i = 1; i <= line->SegmentCount; ++i) {
        const double side = LengthOf(line->X[i - 1], line->Y[i - 1], line->X[i], line->Y[i]);
        const Lengths::Grown grown = lengths.Of(rule::ByMode, design.steps, before);
        length.inPixels += grown.length * side;
        perimeter += side;
        before ^= grown.odd;
    }
    length.inBases = length.inPixels / perimeter;
    return length;
}

// The matrix of sums of r^D (segments of zero length left out) for the templates taking
// part: 1 x 1 for one template, 2 x 2 for two taking turns. Row a holds the ratio of each
// of its template's segments that is replaced, with the row of the template its copy
// takes; a kept or hidden segment is no copy of the whole, and has no part in it.
struct Sums {
    std::array<std::vector<std::pair<double, int>>, 2> rows;
    int templates = 1;

    double SpectralRadius(double d) const {
        std::array<std::array<double, 2>, 2> m{};
        for (int a = 0; a < templates; ++a) {
            const auto row = static_cast<std::size_t>(a);
            for (const auto& [r, takes] : rows.at(row)) {
                if (r > 0) m.at(row).at(static_cast<std::size_t>(takes)) += std::pow(r, d);
            }
        }
        if (templates == 1) return m[0][0];
        const double half = (m[0][0] + m[1][1]) / 2;
        const double apart = (m[0][0] - m[1][1]) / 2;
        return half + std::sqrt(apart * apart + m[0][1] * m[1][0]);
    }
};

std::optional<double> Dimension(const Sums& sums) {
    for (int a = 0; a < sums.templates; ++a) {
        for (const auto& [r, takes] : sums.rows.at(static_cast<std::size_t>(a))) {
            if (!(r < 1)) return std::nullopt;  // no contraction (or not a number)
        }
    }
    if (sums.SpectralRadius(0) <= 1) return 0.0;  // at most one segment of any length
    double low = 0;
    double high = 1;
    while (sums.SpectralRadius(high) > 1) {
        low = high;
        high *= 2;
        if (high > 1e6) return std::nullopt;
    }
    for (int i = 0; i < 200 && high - low > 1e-15 * high; ++i) {
        const double middle = (low + high) / 2;
        (sums.SpectralRadius(middle) > 1 ? low : high) = middle;
    }
    return (low + high) / 2;
}

// The sums for two templates taking turns, where the template each copy's segment takes
// follows from its segment's alone: without rules (or mirrors alone), where t1 + t2 is even (a copy's first
// segment's parity is then 0 for template 1's copies and t1's for template 2's); with
// rules, where every replaced segment names its template. None otherwise: a copy's
// parities depend on ever more of its segment's place.
std::optional<Sums> AlternateSums(const Design& design, const std::array<std::vector<double>, 2>& ratios) {
    Sums sums;
    sums.templates = 2;
    // A mirrored copy has its segments in their order: a mirror alone changes nothing here.
    bool ruled = false;
    for (const TemplateDesign& t : design.templates) {
        for (std::int32_t k = 0; k < t.segments; ++k)
            ruled = ruled || (t.rules.at(static_cast<std::size_t>(k)) & ~rule::Mirror) != 0;
    }
    const auto t1 = static_cast<int>(ratios[0].size());
    const auto t2 = static_cast<int>(ratios[1].size());
    if (!ruled && (t1 + t2) % 2 != 0) return std::nullopt;
    const std::array<int, 2> start{0, t1 % 2};
    std::array<bool, 2> byPlace{};  // a replaced segment of the template takes its template by its place
    for (std::size_t a = 0; a < 2; ++a) {
        for (std::size_t k = 0; k < ratios.at(a).size(); ++k) {
            const SegmentRule r = design.templates.at(a).rules.at(k);
            if (!ruled) {
                sums.rows.at(a).emplace_back(ratios.at(a)[k], (start.at(a) + static_cast<int>(k)) % 2);
            } else if (rule::Replacement(r) == rule::Template1 || rule::Replacement(r) == rule::Template2) {
                sums.rows.at(a).emplace_back(ratios.at(a)[k], rule::Replacement(r) == rule::Template1 ? 0 : 1);
            } else if (!rule::StaysAsItIs(r)) {
                byPlace.at(a) = true;
            }
        }
    }
    // The base segment takes template 1; a template that no copy reaches from there takes
    // no part (a polygon's sides take both).
    bool reachesTwo = !design.base.IsSegment();
    for (const auto& [r, takes] : sums.rows[0]) reachesTwo = reachesTwo || takes == 1;
    if (byPlace[0] || (reachesTwo && byPlace[1])) return std::nullopt;
    if (!reachesTwo) sums.templates = 1;
    return sums;
}

}  // namespace

CurveMeasures MeasureCurve(const Design& design) {
    CurveMeasures measures;
    const SubstitutionMode mode = ModeOf(design);
    if (mode == ModeNone) return measures;
    const std::array<std::vector<double>, 2> ratios{Ratios(design.templates[0]), Ratios(design.templates[1])};

    if (mode == ModeAlternate) {
        if (const std::optional<Sums> sums = AlternateSums(design, ratios)) measures.dimension = Dimension(*sums);
    } else {
        const std::size_t t = mode == ModeTemplate1 ? 0 : 1;
        Sums sums;
        for (std::size_t k = 0; k < ratios.at(t).size(); ++k) {
            if (!rule::StaysAsItIs(design.templates.at(t).rules.at(k))) sums.rows[0].emplace_back(ratios.at(t)[k], 0);
        }
        measures.dimension = Dimension(sums);
    }

    const BuildCheck check = CheckBuild(design);
    if (check.refusal != Refusal::None) return measures;
    const Length length = CurveLength(design, mode);
    measures.lengthInBases = length.inBases;
    measures.lengthInPixels = length.inPixels;
    return measures;
}
