#pragma once

#include <cstdint>
#include <optional>

struct Design;

// What the design's curve measures, worked out from its templates alone, before any build.
struct CurveMeasures {
    // The length of the curve the build makes, its hidden segments left out, as a multiple
    // of the base line's and in the drawing area's pixels (the base segment running from
    // width div 3 to 2 * width div 3, or a polygon's sides); none where nothing would be
    // built (no template, or more segments than a build makes).
    std::optional<double> lengthInBases;
    std::optional<double> lengthInPixels;
    // The similarity dimension: for one template the D of Moran's equation, the sum of
    // r^D over its replaced segments' ratios r to the base equal to 1 (a kept or hidden
    // segment is no copy of the whole); for two templates taking turns, the D at which the
    // spectral radius of the 2 x 2 matrix of those sums (row: the template a segment takes,
    // column: the template each of its copy's segments takes) is 1. None where it has
    // none: no template, a replaced segment as long as the base or longer, or templates
    // taking turns whose copies' parities depend on ever more of a segment's position (of
    // an odd count together, or, with rules, with a replaced segment left to the turns).
    std::optional<double> dimension;
};

CurveMeasures MeasureCurve(const Design& design);
