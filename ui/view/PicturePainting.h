#pragma once

#include "pictures/PolyLineSvg.h"

#include <QPainterPath>
#include <QRectF>

class QPainter;

// The picture's polyline as a path in the picture's own coordinates, as its SVG draws it:
// each vertex where the view shows it, as the double nearest the extended value, at the
// centre of its pixel. A vertex that is no finite double ends a subpath, and segments are
// cut where they leave a margin of 4 pixels around the picture, so that a curve running
// far off it stays small. A vertex closer than a 256th of a pixel to the point drawn to
// before it is passed over, which no printer shows (the last of a subpath is kept).
// Empty when the picture shows no polyline.
QPainterPath PathOf(const VectorPicture& picture);

// Where the picture's width x height rectangle goes in `area`: scaled alike both ways to
// fill it as far as it can, and centred.
QRectF FittedRect(const VectorPicture& picture, const QRectF& area);

// Paints the picture as vectors into `area` of the painter's device (a printer's page):
// the polyline at FittedRect in black, a picture's pixel wide but at most a quarter of a
// millimetre (by the device's resolution), and never thinner than one of its dots, with
// the vertices' marks if the picture shows them, clipped to the part of the picture that shows it. The ground is
// left as it is: paper is white.
void PaintPicture(QPainter& painter, const VectorPicture& picture, const QRectF& area);
