#pragma once

// The classic curves' definitions as L-systems, expanded by a turtle of the tests' own
// and compared with a built curve as runs: straight stretches, their turns and relative
// lengths, drawn or gaps.
#include "geometry/PolyLine.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// A straight stretch of a curve: its direction (degrees, anticlockwise with y up), its
// length, and whether it is drawn.
struct Stretch {
    double heading, length;
    bool drawn;
};

// The L-system: an axiom, productions for some letters, the angle of + and - (degrees).
// Letters in `draws` draw a step forward, those in `moves` move one step without drawing;
// [ and ] keep and take back the turtle's place, and going back is a move too.
struct LSystem {
    std::string axiom;
    std::map<char, std::string> productions;
    double angle;
    std::string draws, moves;
};

// The turn from one heading to another, in (-180, 180].
double Turn(double from, double to);

// The turtle's runs after `steps` rewritings: segments one after another in one direction,
// both drawn or both not, are one run.
std::vector<Stretch> TurtleRuns(const LSystem& system, int steps);

// The built curve's runs, y turned up as the turtle's, its hidden segments gaps.
std::vector<Stretch> CurveRuns(const PolyLine& curve);

// Passes when both have as many runs, each drawn or not alike, of the same length relative
// to the first run's and at the same turn from the run before.
::testing::AssertionResult SameRuns(const std::vector<Stretch>& got, const std::vector<Stretch>& want);
