#include "CopyReach.h"

#include "numbers/NearestDouble.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

double ToDouble(Extended value) { return NearestDoubleOfBits(BitsOf(value)); }

// A template segment in the unit frame: its distance from the base's midpoint to its own,
// and its length; and whether its rule keeps it as it is (kept or hidden), its vertices
// then its own ends at every later step. A mirrored or reversed copy lies on its segment
// as the template's reflection across it or about its midpoint, which keeps these.
struct UnitSegment {
    double offset;
    double length;
    bool stays;
};

void AddSegments(const PolyLine& t, std::vector<UnitSegment>& into) {
    for (std::int32_t k = 0; k < t.SegmentCount; ++k) {
        const double x0 = (ToDouble(t.X[k]) - 50) / 100;
        const double y0 = (ToDouble(t.Y[k]) - 50) / 100;
        const double x1 = (ToDouble(t.X[k + 1]) - 50) / 100;
        const double y1 = (ToDouble(t.Y[k + 1]) - 50) / 100;
        const double mx = (x0 + x1) / 2 - 0.5;
        const double my = (y0 + y1) / 2;
        into.push_back({std::sqrt(mx * mx + my * my), std::sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0)),
                        rule::StaysAsItIs(t.RuleOf(k))});
    }
}

// Past this the reach is of no use to a view: every copy is taken to reach it.
constexpr double kUseless = 1e9;
// The steps of 2^-24 the extended figures are rounded up to.
constexpr double kGrain = 16777216.0;

}  // namespace

CopyReach::CopyReach(SubstitutionMode mode, const PolyLine& template1, const PolyLine& template2, int depths) {
    std::vector<UnitSegment> segments;
    if (mode == ModeTemplate1 || mode == ModeAlternate) AddSegments(template1, segments);
    if (mode == ModeTemplate2 || mode == ModeAlternate) AddSegments(template2, segments);
    shrinks_ = !segments.empty() && std::all_of(segments.begin(), segments.end(), [](const UnitSegment& s) {
        return std::isfinite(s.length) && (s.length < 1 || s.stays);
    });
    for (const UnitSegment& s : segments)
        if (!s.stays) longest_ = std::max(longest_, s.length);
    double c = 0.5;
    for (int j = 0; j <= std::max(depths, 0); ++j) {
        if (j > 0) {
            double next = 0.5;
            for (const UnitSegment& s : segments) next = std::max(next, s.offset + (s.stays ? 0.5 : c) * s.length);
            // The build's rounding, a few units in the 64th bit at each step, and the
            // double's here: one part in a million covers both many times over.
            c = std::isfinite(next) ? next * (1 + 1e-6) : kUseless;
        }
        c = std::min(c, kUseless);
        radius_.push_back(c);
        if (c >= kUseless) {
            squared_.push_back(-1);
        } else {
            const double grains = std::ceil(c * c * kGrain) + 1;
            squared_.push_back(Extended(static_cast<std::int64_t>(grains)) / Extended(std::int64_t{1} << 24));
        }
    }
}

double CopyReach::Radius(int j) const {
    return radius_[static_cast<std::size_t>(std::clamp<int>(j, 0, radius_.size() - 1))];
}

Extended CopyReach::Squared(int j) const {
    return squared_[static_cast<std::size_t>(std::clamp<int>(j, 0, squared_.size() - 1))];
}
