#pragma once

#include "numbers/Extended.h"

// How the built curve lies on the drawing area: a curve point (x, y), in the pixels of the
// drawing it was built for, is shown at (x * scale + offsetX, y * scale + offsetY), all in
// extended precision, and then rounded and drawn by the same rules as an unzoomed curve.
// The original view (scale 1, offset 0) is the build command's drawing, to the last pixel.
struct CurveView {
    Extended scale = 1;
    Extended offsetX = 0;
    Extended offsetY = 0;

    bool IsOriginal() const { return scale == 1 && offsetX == 0 && offsetY == 0; }
    Extended ShownX(Extended x) const { return x * scale + offsetX; }
    Extended ShownY(Extended y) const { return y * scale + offsetY; }
};
