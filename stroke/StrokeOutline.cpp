#include "StrokeOutline.h"

#include <algorithm>
#include <cmath>

namespace stroke {
namespace {

// cos(j pi / 16), j = 0..8, the nearest doubles: the first quarter of the circle, from
// which the other three are made by exact turns.
constexpr double kCos[9] = {1.0,
                            0.9807852804032304,
                            0.9238795325112867,
                            0.8314696123025452,
                            0.7071067811865476,
                            0.5555702330196022,
                            0.3826834323650898,
                            0.19509032201612825,
                            0.0};

// Point k of the circle's 32, at angle k pi / 16.
Point CirclePoint(int k) {
    const int quarter = k / 8;
    const int j = k % 8;
    const double c = kCos[j];
    const double s = kCos[8 - j];
    switch (quarter) {
    case 0:
        return {c, s};
    case 1:
        return {-s, c};
    case 2:
        return {-c, -s};
    default:
        return {s, -c};
    }
}

}  // namespace

int DiscCorners(double radius) {
    // A side of n corners strays from the circle by radius (1 - cos(pi / n)).
    if (radius <= 0.65) return 8;
    if (radius <= 2.6) return 16;
    return 32;
}

Outline Slice(Point centre, Point u, Point v, Point through, double radius, int corners) {
    const auto cross = [](Point a, Point b) { return a.x * b.y - a.y * b.x; };
    // The way round from u: +1 as the angle rises (the table's order), -1 against it.
    const int turn = cross(u, through) > 0 ? 1 : -1;
    const int step = 32 / corners;
    const auto inside = [&](int k) {
        const Point t = CirclePoint(k * step);
        return cross(u, t) * turn > 0 && cross(t, v) * turn > 0;
    };
    Outline slice;
    const auto add = [&](Point offset) {
        slice.points[static_cast<std::size_t>(slice.count++)] = {centre.x + offset.x, centre.y + offset.y};
    };
    add({0, 0});
    add(u);
    // The corners within the slice run on from the one after which the slice starts.
    int first = -1;
    for (int k = 0; k < corners && first < 0; ++k) {
        if (inside(k) && !inside((k - turn + corners) % corners)) first = k;
    }
    if (first >= 0) {
        for (int k = first, n = 0; n < corners && inside(k); k = (k + turn + corners) % corners, ++n) {
            const Point t = CirclePoint(k * step);
            add({t.x * radius, t.y * radius});
        }
    }
    add(v);
    // Clockwise as the y axis runs up: the other way round where the slice turned with the angle.
    if (turn > 0) std::reverse(slice.points.begin(), slice.points.begin() + slice.count);
    return slice;
}

Outline Disc(Point centre, double radius, int corners) {
    Outline disc;
    const int step = 32 / corners;
    for (int k = 32 - step; k >= 0; k -= step) {
        const Point unit = CirclePoint(k);
        disc.points[static_cast<std::size_t>(disc.count++)] = {centre.x + unit.x * radius, centre.y + unit.y * radius};
    }
    return disc;
}

Point Normal(Point direction, double radius) {
    const double length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    return {-direction.y / length * radius, direction.x / length * radius};
}

Outline Body(Point a, Point b, double radius) {
    Outline body;
    if (a.x == b.x && a.y == b.y) return body;
    const Point n = Normal({b.x - a.x, b.y - a.y}, radius);
    body.points[0] = {a.x + n.x, a.y + n.y};
    body.points[1] = {b.x + n.x, b.y + n.y};
    body.points[2] = {b.x - n.x, b.y - n.y};
    body.points[3] = {a.x - n.x, a.y - n.y};
    body.count = 4;
    return body;
}

bool CutToBox(Point& a, Point& b, double left, double top, double right, double bottom) {
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) return false;
    if ((a.x < left && b.x < left) || (a.x > right && b.x > right) || (a.y < top && b.y < top) ||
        (a.y > bottom && b.y > bottom))
        return false;
    // Liang and Barsky: the part t0..t1 of a + t (b - a) within each pair of sides.
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    double t0 = 0;
    double t1 = 1;
    const auto within = [&](double p, double q) {
        // p t <= q for the part within one side
        if (p == 0) return q >= 0;
        const double t = q / p;
        if (p < 0) {
            if (t > t1) return false;
            if (t > t0) t0 = t;
        } else {
            if (t < t0) return false;
            if (t < t1) t1 = t;
        }
        return true;
    };
    if (!within(-dx, a.x - left) || !within(dx, right - a.x) || !within(-dy, a.y - top) || !within(dy, bottom - a.y))
        return false;
    const Point from = a;
    if (t1 < 1) b = {from.x + t1 * dx, from.y + t1 * dy};
    if (t0 > 0) a = {from.x + t0 * dx, from.y + t0 * dy};
    return true;
}

}  // namespace stroke
