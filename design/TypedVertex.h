#pragma once

#include "numbers/Extended.h"

#include <optional>
#include <string_view>

// A vertex given by typing its place: as coordinates, or by an angle and a length from the
// vertex before it.

// The typed number, read as the design file reads decimals (ExtendedBitsFromDecimal: correctly
// rounded, every digit counts), spaces around it ignored and a comma taken for the point;
// nothing for other text and for infinities. Limits are the caller's.
std::optional<Extended> TypedNumber(std::string_view text);

// The point `length` (0 or more) from (px, py) at `degrees` counterclockwise from the
// x axis as the template shows it (y down): x = px + length cos, y = py - length sin.
// Sine and cosine are made in the extended type from the angle's own bits, in a fixed
// order, so they are the same on every processor, and exact at every multiple of 90
// degrees. Nothing for an angle beyond +-1,000,000 degrees or a negative length.
struct TypedPoint {
    Extended x;
    Extended y;
};
std::optional<TypedPoint> PointAtAngle(Extended px, Extended py, Extended degrees, Extended length);
