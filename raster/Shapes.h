#pragma once

#include "BitmapView.h"
#include "Color.h"

namespace raster {

// GDI's Ellipse with a solid 1-pixel pen: the figure inscribed in the box whose corners
// are (left, top) and (right, bottom), the right column and bottom row left out (corners
// in either order). A pixel belongs to the ellipse when its centre lies inside or on the
// ellipse that touches the box's outer edges; the pixels of the ellipse that have a
// 4-neighbour outside it are the outline (pen), the rest the fill (brush). For the
// vertex marks, Ellipse(x-2, y-2, x+2, y+2), that is a 4 x 4 ring without its corners
// around a 2 x 2 fill. An empty box paints nothing.
void DrawEllipse(BitmapView view, int left, int top, int right, int bottom, Color pen, Color brush);

// GDI's Rectangle with a solid 1-pixel pen: the outline is the outermost ring of pixels
// of [left, right) x [top, bottom) (corners in either order), the inside is filled with
// the brush. An empty box paints nothing.
void DrawRectangle(BitmapView view, int left, int top, int right, int bottom, Color pen, Color brush);

}  // namespace raster
