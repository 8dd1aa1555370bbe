#include "CurveMeasures.h"

#include "BuildRefusal.h"
#include "design/Design.h"
#include "numbers/NearestDouble.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

// Each segment's length over the base's 100 pixels, from the differences of its ends in
// extended precision taken to the nearest double: the same on every processor.
std::vector<double> Ratios(const TemplateDesign& shape) {
    std::vector<double> ratios;
    for (std::int32_t k = 0; k < shape.segments; ++k) {
        const auto at = static_cast<std::size_t>(k);
        const double dx = NearestDoubleOfBits(BitsOf(shape.x[at + 1] - shape.x[at]));
        const double dy = NearestDoubleOfBits(BitsOf(shape.y[at + 1] - shape.y[at]));
        ratios.push_back(std::sqrt(dx * dx + dy * dy) / 100);
    }
    return ratios;
}

double Sum(const std::vector<double>& ratios) {
    double sum = 0;
    for (double r : ratios) sum += r;
    return sum;
}

// Alternating, the i-th segment of the curve (counting from 0) takes template 1 where i is
// even; segment i's copy starts at segment (i div 2) * (t1 + t2), plus t1 where i is odd.
// The lengths are followed segment by segment, in their order, up to the last step, whose
// segments are only summed.
double AlternateLength(const std::array<std::vector<double>, 2>& ratios, std::int32_t steps) {
    const std::array<double, 2> sums{Sum(ratios[0]), Sum(ratios[1])};
    std::vector<double> lengths{1.0};
    std::vector<double> next;
    for (std::int32_t step = 1; step < steps; ++step) {
        next.clear();
        for (std::size_t i = 0; i < lengths.size(); ++i) {
            for (double r : ratios[i % 2]) next.push_back(lengths[i] * r);
        }
        lengths.swap(next);
    }
    if (steps <= 0) return 1.0;
    double total = 0;
    for (std::size_t i = 0; i < lengths.size(); ++i) total += lengths[i] * sums[i % 2];
    return total;
}

// The matrix of sums of r^D (segments of zero length left out) for the templates taking
// part: 1 x 1 for one template, 2 x 2 (as rows of two) for two taking turns.
struct Sums {
    std::array<std::vector<double>, 2> ratios;
    std::array<std::vector<int>, 2> takes;  // the template each segment's copy takes
    int templates = 1;

    double SpectralRadius(double d) const {
        std::array<std::array<double, 2>, 2> m{};
        for (int a = 0; a < templates; ++a) {
            const auto row = static_cast<std::size_t>(a);
            for (std::size_t k = 0; k < ratios.at(row).size(); ++k) {
                const double r = ratios.at(row)[k];
                if (r > 0) m.at(row).at(static_cast<std::size_t>(takes.at(row)[k])) += std::pow(r, d);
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
        for (double r : sums.ratios.at(static_cast<std::size_t>(a))) {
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

}  // namespace

CurveMeasures MeasureCurve(const Design& design) {
    CurveMeasures measures;
    const SubstitutionMode mode = ModeOf(design);
    if (mode == ModeNone) return measures;
    const std::array<std::vector<double>, 2> ratios{Ratios(design.templates[0]), Ratios(design.templates[1])};

    Sums sums;
    if (mode == ModeAlternate) {
        const auto t1 = static_cast<int>(ratios[0].size());
        const auto t2 = static_cast<int>(ratios[1].size());
        sums.templates = 2;
        sums.ratios = ratios;
        // The parity of each copy's first segment follows from its segment's alone only
        // when t1 + t2 is even: 0 for template 1's copies, t1's for template 2's.
        if ((t1 + t2) % 2 == 0) {
            const std::array<int, 2> start{0, t1 % 2};
            for (std::size_t a = 0; a < 2; ++a) {
                for (std::size_t k = 0; k < ratios.at(a).size(); ++k) {
                    sums.takes.at(a).push_back((start.at(a) + static_cast<int>(k)) % 2);
                }
            }
            measures.dimension = Dimension(sums);
        }
    } else {
        sums.ratios[0] = ratios[mode == ModeTemplate1 ? 0 : 1];
        sums.takes[0].assign(sums.ratios[0].size(), 0);
        measures.dimension = Dimension(sums);
    }

    const BuildCheck check = CheckBuild(design);
    if (check.refusal != Refusal::None) return measures;
    double inBases = 1;
    if (mode == ModeAlternate) {
        inBases = AlternateLength(ratios, design.steps);
    } else {
        const double each = Sum(sums.ratios[0]);
        for (std::int32_t step = 0; step < design.steps; ++step) inBases *= each;
    }
    const std::int32_t base = (2 * design.width) / 3 - design.width / 3;
    measures.lengthInBases = inBases;
    measures.lengthInPixels = inBases * base;
    return measures;
}
