/*
 * Snaps points to a lattice and moves them along it by whole steps. A point is first turned into
 * indices (i, j), and its coordinates are then worked out afresh from those, so repeated steps do
 * not pile up rounding errors. With no lattice, or coordinates out of range, the point comes back
 * unchanged.
 */
#include "Lattice.h"

#include "numbers/ExactDecimal.h"

namespace {

// The triangular lattice's row height, 100/6 * sqrt(3)/2 = 25 sqrt(3) / 3, rounded once.
Extended RowHeight() {
    static const Extended value = [] {
        const std::optional<ExtendedBits> bits = ExtendedBitsFromDecimal("14.4337567297406441127287195125489364");
        return ExtendedFromBits(bits->signExponent, bits->significand);
    }();
    return value;
}

struct Indices {
    long long i;
    long long j;
};

Extended SquaredDistance(LatticePoint p, Extended x, Extended y) {
    const Extended dx = p.x - x;
    const Extended dy = p.y - y;
    return dx * dx + dy * dy;
}

Indices NearestIndices(LatticeKind kind, Extended x, Extended y) {
    if (kind == LatticeKind::Square) {
        return {RoundToInt64(((x - 50) * 6) / 100), RoundToInt64(((50 - y) * 6) / 100)};
    }
    // Rows are offset by half a step, so the nearest point may lie in a neighbouring row: three
    // columns in each of three rows are measured.
    const long long row = RoundToInt64((50 - y) / RowHeight());
    Indices best{0, row};
    Extended bestDistance = -1;
    for (long long j = row - 1; j <= row + 1; ++j) {
        // Solves LatticePointAt's x for i: x = 150 in row 0 gives 12 / 2 = 6.
        const long long column = RoundToInt64((((x - 50) * 12) / 100 - Extended(j)) / 2);
        for (long long i = column - 1; i <= column + 1; ++i) {
            const Extended distance = SquaredDistance(LatticePointAt(kind, i, j), x, y);
            // Indices rise through both loops, so <= leaves a tie to the larger j, then the larger
            // i.
            if (bestDistance < Extended(0) || distance <= bestDistance) {
                best = {i, j};
                bestDistance = distance;
            }
        }
    }
    return best;
}

}  // namespace

// Triangular (0, 1) lies half a step right of (0, 0), at x = 100/12 + 50.
LatticePoint LatticePointAt(LatticeKind kind, long long i, long long j) {
    if (kind == LatticeKind::Triangular) {
        return {(Extended(2 * i + j) * 100) / 12 + 50, 50 - Extended(j) * RowHeight()};
    }
    return {(Extended(i) * 100) / 6 + 50, 50 - (Extended(j) * 100) / 6};
}

LatticePoint NearestLatticePoint(LatticeKind kind, Extended x, Extended y) {
    // The bound keeps the indices far inside long long.
    if (kind == LatticeKind::None || !IsFinite(x) || !IsFinite(y) || Abs(x) > Extended(1'000'000'000) ||
        Abs(y) > Extended(1'000'000'000))
        return {x, y};
    const Indices at = NearestIndices(kind, x, y);
    return LatticePointAt(kind, at.i, at.j);
}

LatticePoint LatticeStep(LatticeKind kind, Extended x, Extended y, int dx, int dy) {
    if (kind == LatticeKind::None || !IsFinite(x) || !IsFinite(y) || Abs(x) > Extended(1'000'000'000) ||
        Abs(y) > Extended(1'000'000'000))
        return {x, y};
    const Indices at = NearestIndices(kind, x, y);
    // Up is -y on screen and +j on the lattice.
    return LatticePointAt(kind, at.i + dx, at.j - dy);
}
