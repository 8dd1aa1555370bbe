#pragma once

#include <array>

// The outlines a stroke is filled from, in the picture's pixels (x right, y down, a
// pixel's centre at its coordinates plus 1/2): a rectangle along each segment, and at
// each vertex a slice of the disc around it that fills the outer side of the turn, or
// half of it for a cap, so that the round joins and caps of a polyline are pieces that
// meet edge to edge (where the rasterizer adds up the areas of pieces in a pixel, pieces
// that overlapped would count twice). Every outline turns the same way, clockwise as
// the y axis runs up. Only +, -, *, / and square roots of doubles, correctly rounded on
// every processor, and a table of the circle's points: the same outlines everywhere.
namespace stroke {

struct Point {
    double x = 0;
    double y = 0;
};

struct Outline {
    std::array<Point, 36> points{};
    int count = 0;  // 0: nothing to fill
};

// The corners of a circle whose sides stray from it by at most a twentieth of a pixel, as
// far as 32 corners reach (a radius of 10): 8, 16 or 32.
int DiscCorners(double radius);
// The slice of the disc around the centre from the offset u to the offset v (both of the
// disc's radius), the way round that passes the direction `through`, of at most half the
// disc: the centre, centre + u, the circle's corners in between (of `corners` in all,
// the first at angle 0) and centre + v.
Outline Slice(Point centre, Point u, Point v, Point through, double radius, int corners);
// The disc of the radius around the centre, for a line that is one point.
Outline Disc(Point centre, double radius, int corners);
// The rectangle from a to b reaching the radius on either side; none where a is b.
Outline Body(Point a, Point b, double radius);
// The offset of the radius to the left of the direction (as the y axis runs up).
Point Normal(Point direction, double radius);
// Cuts the segment from a to b to the box [left, right] x [top, bottom]; false where none
// of it lies in the box or an end is not finite.
bool CutToBox(Point& a, Point& b, double left, double top, double right, double bottom);

}  // namespace stroke
