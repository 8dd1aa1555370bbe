// Every classic curve that comes with the program (data/examples/): its design file reads,
// and the curve it builds is the curve as the literature defines it, compared turn by turn
// and length by length with its L-system, expanded here, and fits its drawing area.
#include "building/CurveOrder.h"
#include "building/OrderBuild.h"
#include "design/DesignFile.h"
#include "numbers/NearestDouble.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace {

// An L-system: F draws a unit forward, + turns left (counterclockwise, y up) and - right
// by the angle; other letters only rewrite.
struct LSystem {
    std::string axiom;
    std::map<char, std::string> rules;
    int angle;  // degrees
};

const std::map<std::string, LSystem>& Definitions() {
    static const std::map<std::string, LSystem> definitions{
        {"koch-curve", {"F", {{'F', "F+F--F+F"}}, 60}},
        {"quadratic-koch", {"F", {{'F', "F+F-F-F+F"}}, 90}},
        {"minkowski-sausage", {"F", {{'F', "F+F-F-FF+F+F-F"}}, 90}},
        {"levy-c", {"F", {{'F', "+F--F+"}}, 45}},
        // Heighway's, its first turn to the right.
        {"heighway-dragon", {"FX", {{'X', "X-YF-"}, {'Y', "+FX+Y"}}, 90}},
        {"peano", {"F", {{'F', "F+F-F-F-F+F+F+F-F"}}, 90}},
    };
    return definitions;
}

// The turns between one unit and the next, in degrees, after `steps` rewritings.
std::vector<int> Turns(const LSystem& system, int steps) {
    std::string text = system.axiom;
    for (int step = 0; step < steps; ++step) {
        std::string next;
        for (char c : text) {
            const auto rule = system.rules.find(c);
            next += rule != system.rules.end() ? rule->second : std::string(1, c);
        }
        text.swap(next);
    }
    std::vector<int> turns;
    int turn = 0;
    bool drawn = false;
    for (char c : text) {
        if (c == '+') turn += system.angle;
        if (c == '-') turn -= system.angle;
        if (c != 'F') continue;
        if (drawn) turns.push_back(((turn % 360) + 540) % 360 - 180);  // into -180..179
        drawn = true;
        turn = 0;
    }
    return turns;
}

std::vector<std::string> ExampleNames() {
    std::vector<std::string> names;
    std::stringstream list(TARVELINA_EXAMPLE_NAMES);
    for (std::string name; std::getline(list, name, ',');) names.push_back(name);
    return names;
}

double Double(Extended value) { return NearestDoubleOfBits(BitsOf(value)); }

TEST(Examples, EachDrawsItsCurveInsideItsDrawingArea) {
    const std::vector<std::string> names = ExampleNames();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const auto definition = Definitions().find(name);
        ASSERT_NE(definition, Definitions().end()) << "no definition to compare with";
        const DesignReading reading = ReadDesignFile(std::string(TARVELINA_EXAMPLES_DIR "/") + name + ".tarvelina");
        ASSERT_TRUE(reading.design.has_value());
        const Design& design = *reading.design;
        std::unique_ptr<PolyLine> t1(new PolyLine), t2(new PolyLine), curve(new PolyLine), next(new PolyLine);
        PutTemplates(design, *t1, *t2);
        ASSERT_TRUE(BuildOrder(OrderOf(design, *t1, *t2), curve, next, BuildEnd::Stored(), nullptr).built);

        const std::vector<int> expected = Turns(definition->second, design.steps);
        ASSERT_EQ(curve->SegmentCount, static_cast<std::int32_t>(expected.size()) + 1);
        const auto direction = [&](std::int32_t i) {  // of segment i (from 1), y up
            return std::atan2(-Double(curve->Y[i] - curve->Y[i - 1]), Double(curve->X[i] - curve->X[i - 1]));
        };
        const auto length = [&](std::int32_t i) {
            return std::hypot(Double(curve->X[i] - curve->X[i - 1]), Double(curve->Y[i] - curve->Y[i - 1]));
        };
        const double unit = length(1);
        int wrong = 0;
        for (std::int32_t i = 1; i <= curve->SegmentCount; ++i) {
            const bool sameLength = std::abs(length(i) / unit - 1) < 1e-9;
            bool sameTurn = true;
            if (i > 1) {
                double turn = (direction(i) - direction(i - 1)) * 180 / std::numbers::pi;
                turn -= 360 * std::round(turn / 360);
                const double want = expected[static_cast<std::size_t>(i - 2)];
                sameTurn = std::abs(turn - want) < 1e-7 || std::abs(std::abs(turn - want) - 360) < 1e-7;
            }
            if ((!sameLength || !sameTurn) && ++wrong <= 3) ADD_FAILURE() << "segment " << i << " differs";
        }
        for (std::int32_t i = 0; i <= curve->SegmentCount; ++i) {
            const double x = Double(curve->X[i]);
            const double y = Double(curve->Y[i]);
            if (!(x >= 0 && x < design.width && y >= 0 && y < design.height)) {
                ADD_FAILURE() << "vertex " << i << " at (" << x << ", " << y << ") outside";
                break;
            }
        }
    }
}

}  // namespace
