// Every classic curve that comes with the program (data/examples/): its design file reads,
// and the curve it builds is the curve as the literature defines it, compared run by run
// (turns, relative lengths, gaps) with its L-system, expanded by the tests' turtle, and
// fits its drawing area.
#include "LSystemTurtle.h"
#include "building/CurveOrder.h"
#include "building/OrderBuild.h"
#include "design/DesignFile.h"
#include "numbers/NearestDouble.h"
#include "workers/StepWorkers.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Definition {
    LSystem system;
    std::int32_t segments;  // the built curve's at the example's steps, hidden ones included
};

// + turns left (anticlockwise, y up). The dragon's first turn is to the right in the
// example with two templates; the arrowhead, the flowsnake, the dragon from one template,
// the snowflake and Minkowski's island as in Prusinkiewicz and Lindenmayer's "The
// Algorithmic Beauty of Plants" (1990); the terdragon of Davis and Knuth (1970); the
// Cantor set's gaps as moves that grow threefold; a tree whose trunk doubles at each step.
const std::map<std::string, Definition>& Definitions() {
    static const std::map<std::string, Definition> definitions{
        {"koch-curve", {{"F", {{'F', "F+F--F+F"}}, 60, "F", ""}, 1024}},
        {"koch-snowflake", {{"F--F--F", {{'F', "F+F--F+F"}}, 60, "F", ""}, 3 * 1024}},
        {"quadratic-koch", {{"F", {{'F', "F+F-F-F+F"}}, 90, "F", ""}, 625}},
        {"minkowski-sausage", {{"F", {{'F', "F+F-F-FF+F+F-F"}}, 90, "F", ""}, 4096}},
        {"minkowski-island", {{"F+F+F+F", {{'F', "F+F-F-FF+F+F-F"}}, 90, "F", ""}, 4 * 4096}},
        {"levy-c", {{"F", {{'F', "+F--F+"}}, 45, "F", ""}, 16384}},
        {"heighway-dragon", {{"FX", {{'X', "X-YF-"}, {'Y', "+FX+Y"}}, 90, "F", ""}, 4096}},
        {"heighway-dragon-one-template", {{"L", {{'L', "L+R+"}, {'R', "-L-R"}}, 90, "LR", ""}, 4096}},
        {"terdragon", {{"F", {{'F', "F-F+F"}}, 120, "F", ""}, 6561}},
        {"sierpinski-arrowhead", {{"A", {{'A', "B-A-B"}, {'B', "A+B+A"}}, 60, "AB", ""}, 6561}},
        {"peano", {{"F", {{'F', "F+F-F-F-F+F+F+F-F"}}, 90, "F", ""}, 729}},
        {"gosper-flowsnake", {{"A", {{'A', "A-B--B+A++AA+B-"}, {'B', "+A-BB--B-A++A+B"}}, 60, "AB", ""}, 16807}},
        {"cantor-dust", {{"F", {{'F', "FfF"}, {'f', "fff"}}, 0, "F", "f"}, 31}},
        {"tree", {{"T", {{'T', "K[+T][-T]T"}, {'K', "KK"}}, 45, "TK", ""}, 5466}},
    };
    return definitions;
}

std::vector<std::string> ExampleNames() {
    std::vector<std::string> names;
    std::stringstream list(TARVELINA_EXAMPLE_NAMES);
    for (std::string name; std::getline(list, name, ',');) names.push_back(name);
    return names;
}

TEST(Examples, EachDrawsItsCurveInsideItsDrawingArea) {
    const std::vector<std::string> names = ExampleNames();
    ASSERT_EQ(names.size(), Definitions().size());
    StepWorkers workers(3);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const auto definition = Definitions().find(name);
        ASSERT_NE(definition, Definitions().end()) << "no definition to compare with";
        const DesignReading reading = ReadDesignFile(std::string(TARVELINA_EXAMPLES_DIR "/") + name + ".tarvelina");
        ASSERT_TRUE(reading.design.has_value());
        const Design& design = *reading.design;
        std::unique_ptr<PolyLine> t1(new PolyLine), t2(new PolyLine), curve(new PolyLine), next(new PolyLine);
        PutTemplates(design, *t1, *t2);
        ASSERT_TRUE(BuildOrder(OrderOf(design, *t1, *t2), curve, next, BuildEnd::Stored(), &workers).built);

        EXPECT_EQ(curve->SegmentCount, definition->second.segments);
        EXPECT_TRUE(SameRuns(CurveRuns(*curve), TurtleRuns(definition->second.system, design.steps)));
        for (std::int32_t i = 0; i <= curve->SegmentCount; ++i) {
            const double x = NearestDouble(curve->X[i]);
            const double y = NearestDouble(curve->Y[i]);
            if (!(x >= 0 && x < design.width && y >= 0 && y < design.height)) {
                ADD_FAILURE() << "vertex " << i << " at (" << x << ", " << y << ") outside";
                break;
            }
        }
    }
}

}  // namespace
