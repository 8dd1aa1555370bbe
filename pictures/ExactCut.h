#pragma once

#include "numbers/Extended.h"

// Cutting a segment at the edges of a box in exact arithmetic: the segment's ends, in the
// extended type, and the box's edges, doubles, are taken as the exact numbers they are,
// and every cut point is
// the double nearest to the exact point where the segment meets an edge (ties to even).
// Ends of any magnitude give the same cut points on every processor, as integer
// arithmetic alone decides them.

struct ExactBox {
    double left, top, right, bottom;  // left <= right, top <= bottom
};

struct ExactPoint {
    double x, y;
};

// An end of a segment: its coordinates' bits (finite values), and the point drawn where
// the end itself is, its nearest double.
struct ExtendedPoint {
    ExtendedBits x, y;
    ExactPoint nearest;
};

// Whether an extended value's bits are a finite number: not an infinity or NaN, nor an
// x87 unnormal (integer bit clear with a non-zero exponent), which the x87 takes for NaN.
inline bool FiniteBits(ExtendedBits bits) {
    const int exponent = bits.signExponent & 0x7FFF;
    return exponent != 0x7FFF && (exponent == 0 || (bits.significand >> 63) != 0);
}

// The part of the segment from p to q within the box, edges included, from `from` to `to`
// in the segment's own direction; false when none of it is. An end within the box is
// drawn at its `nearest`, and a cut point on an edge has that edge's coordinate exactly.
bool ExactCutToBox(const ExtendedPoint& p, const ExtendedPoint& q, const ExactBox& box, ExactPoint& from,
                   ExactPoint& to);
