#pragma once

#include "BitmapView.h"
#include "Color.h"
#include "Point.h"

namespace raster {

// Whether the line between `from` and `to` lies wholly beside the view (both ends left of
// it, or both above, right or below), so that it cannot paint a pixel of it.
inline bool LineBesideView(BitmapView view, Point from, Point to) {
    return (from.x < 0 && to.x < 0) || (from.y < 0 && to.y < 0) || (from.x >= view.width && to.x >= view.width) ||
           (from.y >= view.height && to.y >= view.height);
}

// Paints the pixels of GDI's LineTo with a solid 1-pixel pen from `from` to `to`
// (both within +-kCoordLimit): one pixel per unit step along the major axis (x when
// |dx| >= |dy|), `from` included and `to` left out; at step k the minor coordinate is
// from + k*dMinor/n rounded to nearest, with an exact half going to the smaller
// coordinate whichever way the line runs. A line of length 0 paints nothing. Only pixels
// inside the view are written, at a cost proportional to their number.
void DrawLine(BitmapView view, Point from, Point to, Color color);

}  // namespace raster
