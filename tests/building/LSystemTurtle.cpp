/*
 * Reduces an L-system's turtle walk and a finished polyline to the same form, straight runs with
 * heading, length and a drawn or gap flag, so that the two can be compared. TurtleRuns and
 * CurveRuns both pass each piece through Add, which merges collinear neighbours. SameRuns then
 * compares the lists by relative length and turn, so position, scale and rotation don't matter,
 * but a mirrored curve differs.
 */
#include "LSystemTurtle.h"

#include "numbers/NearestDouble.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr double kPi = 3.14159265358979323846;

// A piece of no length has no direction: atan2(0, 0) gives 0, which would show up as a false turn.
// A merged run keeps its first heading, so small deviations can't add up unnoticed.
void Add(std::vector<Stretch>& runs, Stretch run) {
    if (run.length < 1e-12) return;
    if (!runs.empty() && runs.back().drawn == run.drawn && std::abs(Turn(runs.back().heading, run.heading)) < 1e-6) {
        runs.back().length += run.length;
        return;
    }
    runs.push_back(run);
}

}  // namespace

// The result lies in (-180, 180]: from 350 to 10, fmod gives -340, and adding 360 makes it 20.
double Turn(double from, double to) {
    double turn = std::fmod(to - from, 360.0);
    if (turn > 180) turn -= 360;
    if (turn <= -180) turn += 360;
    return turn;
}

std::vector<Stretch> TurtleRuns(const LSystem& system, int steps) {
    std::string word = system.axiom;
    for (int step = 0; step < steps; ++step) {
        std::string next;
        for (const char c : word) {
            const auto found = system.productions.find(c);
            // Letters without a production stay as they are. With F to F+F, the axiom F becomes
            // F+F, then F+F+F+F.
            next += found != system.productions.end() ? found->second : std::string(1, c);
        }
        word = next;
    }
    struct State {
        double x, y, heading;
    };
    State at{0, 0, 0};
    std::vector<State> kept;
    std::vector<Stretch> runs;
    const auto go = [&](double x, double y, bool drawn) {
        const double dx = x - at.x, dy = y - at.y;
        Add(runs, {std::atan2(dy, dx) * 180 / kPi, std::hypot(dx, dy), drawn});
        at.x = x;
        at.y = y;
    };
    for (const char c : word) {
        if (c == '+') at.heading += system.angle;
        if (c == '-') at.heading -= system.angle;
        if (c == '[') kept.push_back(at);
        if (c == ']') {
            const State back = kept.back();
            kept.pop_back();
            // The jump back is recorded as a gap; go moves only the position, so the heading is
            // restored separately.
            go(back.x, back.y, false);
            at.heading = back.heading;
        }
        const bool draws = system.draws.find(c) != std::string::npos;
        if (draws || system.moves.find(c) != std::string::npos) {
            const double a = at.heading * kPi / 180;
            go(at.x + std::cos(a), at.y + std::sin(a), draws);
        }
    }
    return runs;
}

std::vector<Stretch> CurveRuns(const PolyLine& curve) {
    std::vector<Stretch> runs;
    for (std::int32_t i = 1; i <= curve.SegmentCount; ++i) {
        const double dx = NearestDouble(curve.X[i]) - NearestDouble(curve.X[i - 1]);
        // Y is subtracted the other way round, so that a decreasing Y counts as up, as in the
        // turtle's headings.
        const double dy = NearestDouble(curve.Y[i - 1]) - NearestDouble(curve.Y[i]);
        Add(runs, {std::atan2(dy, dx) * 180 / kPi, std::hypot(dx, dy), !curve.HiddenSegment(i)});
    }
    return runs;
}

::testing::AssertionResult SameRuns(const std::vector<Stretch>& got, const std::vector<Stretch>& want) {
    if (got.size() != want.size())
        return ::testing::AssertionFailure() << got.size() << " runs, expected " << want.size();
    for (std::size_t i = 0; i < got.size(); ++i) {
        if (got[i].drawn != want[i].drawn)
            return ::testing::AssertionFailure() << "run " << i << (got[i].drawn ? " drawn" : " a gap");
        const double ratio = got[i].length / got[0].length;
        const double wanted = want[i].length / want[0].length;
        if (std::abs(ratio - wanted) > 1e-9)
            return ::testing::AssertionFailure() << "run " << i << ": length " << ratio << " for " << wanted;
        if (i == 0) continue;
        // Turns compared round the circle: a turn back is 180 degrees or -180.
        const double turn = Turn(got[i - 1].heading, got[i].heading);
        const double wantedTurn = Turn(want[i - 1].heading, want[i].heading);
        if (std::abs(Turn(wantedTurn, turn)) > 1e-7)
            return ::testing::AssertionFailure() << "run " << i << ": turn " << turn << " for " << wantedTurn;
    }
    return ::testing::AssertionSuccess();
}
