#pragma once

#include "PolyLine.h"
#include "SegmentRule.h"

// Puts the line the steps start from into `line`, for a drawing area of width x height
// pixels, its rules none. The base segment runs from (width div 3, height div 2) to
// (2 * width div 3, height div 2). A polygon is centred on the area, its corners on a
// circle of radius 2/5 of the shorter side, so that the closed curves grown on it (the
// snowflake within that circle, Minkowski's island within 1.07 times it) fit the area. Its
// first side is the top one (inwards, the bottom one), run from left to right; its last
// vertex is its first, to the bit.
void PutBase(PolyLine& line, CurveBase base, int width, int height);
