#pragma once

#include "BitmapView.h"
#include "Color.h"
#include "Point.h"

namespace raster {

// Paints the pixels of GDI's LineTo with a solid 1-pixel pen from `from` to `to`
// (both within +-kCoordLimit): one pixel per unit step along the major axis (x when
// |dx| >= |dy|), `from` included and `to` left out; at step k the minor coordinate is
// from + k*dMinor/n rounded to nearest, with an exact half going to the smaller
// coordinate whichever way the line runs. A line of length 0 paints nothing. Only pixels
// inside the view are written, at a cost proportional to their number.
void DrawLine(BitmapView view, Point from, Point to, Color color);

}  // namespace raster
