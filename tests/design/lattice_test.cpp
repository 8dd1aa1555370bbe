// The square and triangular lattices a template's vertices can be held to.
#include "design/Lattice.h"
#include "numbers/NearestDouble.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

double Double(Extended value) { return NearestDoubleOfBits(BitsOf(value)); }

TEST(Lattice, NearestPointsAndSteps) {
    const double h = 25 * std::sqrt(3.0) / 3;  // the triangular lattice's row height
    const struct {
        LatticeKind kind;
        int x, y;    // the point given
        int dx, dy;  // a step from the nearest, or 0, 0 for the nearest itself
        double wantX, wantY;
    } cases[] = {
        {LatticeKind::None, 77, 52, 0, 0, 77, 52},
        {LatticeKind::None, 77, 52, 1, 0, 77, 52},
        {LatticeKind::Square, 77, 52, 0, 0, 50 + 100.0 / 3, 50},
        {LatticeKind::Square, 149, 1, 0, 0, 150, 50 - 300.0 / 6},
        {LatticeKind::Square, 100, 50, -1, 0, 50 + 200.0 / 6, 50},
        {LatticeKind::Square, 100, 50, 0, -1, 100, 50 - 100.0 / 6},
        {LatticeKind::Square, 100, 50, 0, 1, 100, 50 + 100.0 / 6},
        // The Koch curve's peak is a point of the triangular lattice.
        {LatticeKind::Triangular, 98, 23, 0, 0, 100, 50 - 2 * h},
        {LatticeKind::Triangular, 150, 50, 0, 0, 150, 50},
        {LatticeKind::Triangular, 92, 36, 0, 0, 50 + 500.0 / 12, 50 - h},
        {LatticeKind::Triangular, 100, 50, 1, 0, 100 + 100.0 / 6, 50},
        {LatticeKind::Triangular, 100, 50, 0, -1, 100 + 100.0 / 12, 50 - h},  // up to the right
        {LatticeKind::Triangular, 100, 50, 0, 1, 100 - 100.0 / 12, 50 + h},   // down to the left
    };
    for (const auto& c : cases) {
        const LatticePoint p = c.dx == 0 && c.dy == 0 ? NearestLatticePoint(c.kind, Extended(c.x), Extended(c.y))
                                                      : LatticeStep(c.kind, Extended(c.x), Extended(c.y), c.dx, c.dy);
        EXPECT_NEAR(Double(p.x), c.wantX, 1e-12) << static_cast<int>(c.kind) << " " << c.x << " " << c.y;
        EXPECT_NEAR(Double(p.y), c.wantY, 1e-12) << static_cast<int>(c.kind) << " " << c.x << " " << c.y;
    }
    // The base's ends are lattice points to the bit, on both.
    for (LatticeKind kind : {LatticeKind::Square, LatticeKind::Triangular}) {
        EXPECT_EQ(NearestLatticePoint(kind, Extended(201) / 4, Extended(99) / 2).x, Extended(50));
        EXPECT_EQ(NearestLatticePoint(kind, Extended(201) / 4, Extended(99) / 2).y, Extended(50));
        EXPECT_EQ(NearestLatticePoint(kind, 149, 51).x, Extended(150));
    }
}

}  // namespace
