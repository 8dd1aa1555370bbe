#pragma once

#include "geometry/PolyLine.h"
#include "geometry/SubstitutionMode.h"
#include "numbers/Extended.h"

#include <vector>

// How far the copies of a segment can stray from it: after up to j more steps, every
// vertex made from a segment of length L lies within Radius(j) * L of the segment's
// midpoint. Worked out once per design from its templates, in the unit frame where the
// template's base runs from (0, 0) to (1, 0): a copy's segment k, of length r_k and
// midpoint m_k, keeps its own copies within c_{j-1} r_k of m_k, so
//   c_0 = 1/2,   c_j = max(1/2, max_k |m_k - (1/2, 0)| + c_{j-1} r_k),
// over the segments of every template the mode takes, c_{j-1} read as 1/2 for a segment
// whose rule keeps it as it is (kept or hidden). Rounded up a little, as the
// build's own arithmetic strays from the exact figure by a few units in the last place.
class CopyReach {
public:
    // For up to `depths` more steps (0 <= depths).
    CopyReach(SubstitutionMode mode, const PolyLine& template1, const PolyLine& template2, int depths);

    // Whether every template segment the mode takes and replaces is shorter than the base:
    // only then do the segments shrink at each step, and a curve can be built to the pixel.
    bool Shrinks() const { return shrinks_; }
    // The longest template segment the mode takes and replaces over its base: a copy's
    // segments that may be replaced are at most this many times their segment's length.
    double LongestRatio() const { return longest_; }
    // The reach after j more steps, in units of the segment's length (j beyond the depths
    // worked out reads the last one); as a double, to be read.
    double Radius(int j) const;
    // Its square as an extended value, for the refinement's test; false where the reach
    // is too large to be of use (the copies may lie anywhere).
    bool Bounded(int j) const { return Squared(j) >= 0; }
    Extended Squared(int j) const;

private:
    std::vector<double> radius_;
    std::vector<Extended> squared_;  // -1 where unbounded
    bool shrinks_ = false;
    double longest_ = 0;
};
