#pragma once

#include "numbers/Extended.h"

// The lattices a template's vertices can be held to: square, or triangular (the points of
// equilateral triangles), both of spacing 100/6 pixels, so that the base from (50, 50) to
// (150, 50) is 6 steps long on either. Points are worked out from their lattice indices in
// a fixed order of the extended type, the same on every processor.
enum class LatticeKind { None, Square, Triangular };

struct LatticePoint {
    Extended x;
    Extended y;
};

// The lattice point nearest (x, y) (for None, (x, y) itself); of equally near ones, the one
// of the larger indices.
LatticePoint NearestLatticePoint(LatticeKind kind, Extended x, Extended y);

// One step from the lattice point nearest (x, y): dx of -1 or 1 along the row (the x axis),
// dy of -1 (up, -y) or 1 (down): on the square lattice straight up or down, on the
// triangular one at 60 degrees, up to the right or down to the left.
LatticePoint LatticeStep(LatticeKind kind, Extended x, Extended y, int dx, int dy);

// The point of indices (i, j): i along the row, j rows up.
LatticePoint LatticePointAt(LatticeKind kind, long long i, long long j);
