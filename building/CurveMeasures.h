#pragma once

#include <cstdint>
#include <optional>

struct Design;

// What the design's curve measures, worked out from its templates alone, before any build.
struct CurveMeasures {
    // The length of the curve the build makes, as a multiple of the base segment's and in
    // the drawing area's pixels (the base running from width div 3 to 2 * width div 3);
    // none where nothing would be built (no template, or more segments than a build makes).
    std::optional<double> lengthInBases;
    std::optional<double> lengthInPixels;
    // The similarity dimension: for one template the D of Moran's equation, the sum of
    // r^D over its segments' ratios r to the base equal to 1; for two templates taking
    // turns, the D at which the spectral radius of the 2 x 2 matrix of those sums (row: the
    // template a segment takes, column: the template each of its copy's segments takes) is
    // 1. None where it has none: no template, a segment as long as the base or longer, or
    // templates of an odd count together, whose copies' parities depend on ever more of a
    // segment's position.
    std::optional<double> dimension;
};

CurveMeasures MeasureCurve(const Design& design);
