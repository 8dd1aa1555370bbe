// The classic curves that need segment rules or a polygon base, each built from its design
// file in tests/data/rules and compared with its definition as an L-system, expanded here
// by the tests' turtle: the same turns and relative lengths, the same gaps. The same
// designs come back from saving in every bit and draw the same pictures again.
#include "LSystemTurtle.h"
#include "building/CurveOrder.h"
#include "building/OrderBuild.h"
#include "design/DesignFile.h"
#include "geometry/PolyLine.h"
#include "pictures/BmpFormat.h"
#include "pictures/PolyLineSvg.h"
#include "pictures/VectorPicture.h"
#include "raster/Bitmap.h"
#include "wording/DesignProblemText.h"
#include "workers/StepWorkers.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Built {
    std::unique_ptr<PolyLine> template1{new PolyLine}, template2{new PolyLine};
    std::unique_ptr<PolyLine> curve{new PolyLine}, next{new PolyLine};
};

void Build(const Design& design, Built& built, StepWorkers* workers) {
    PutTemplates(design, *built.template1, *built.template2);
    const BuildOutcome outcome = BuildOrder(OrderOf(design, *built.template1, *built.template2), built.curve,
                                            built.next, BuildEnd::Stored(), workers);
    ASSERT_TRUE(outcome.built);
    ASSERT_EQ(outcome.check.segments, static_cast<SegmentTotal>(built.curve->SegmentCount));
}

Design Fixture(const std::string& name) {
    const DesignReading reading = ReadDesignFile(std::string(TARVELINA_TEST_DATA) + "/rules/" + name + ".tarvelina");
    EXPECT_TRUE(reading.design) << name << ": " << DesignProblemText(reading.problem);
    return reading.design.value_or(Design{});
}

struct Classic {
    const char* name;
    LSystem system;
    std::int32_t segments;  // the built curve's, hidden ones included
};

// From Prusinkiewicz and Lindenmayer's "The Algorithmic Beauty of Plants" (1990): the
// arrowhead and the dragon in their edge-rewriting form, the flowsnake (fig. 1.11a), the
// snowflake, the quadratic Koch island (Minkowski's, fig. 1.7b); the Cantor set with its
// gaps as moves that grow threefold, and a tree whose trunk doubles at every step.
const Classic kClassics[] = {
    {"arrowhead", {"A", {{'A', "B-A-B"}, {'B', "A+B+A"}}, 60, "AB", ""}, 729},
    {"flowsnake", {"A", {{'A', "A-B--B+A++AA+B-"}, {'B', "+A-BB--B-A++A+B"}}, 60, "AB", ""}, 2401},
    {"dragon", {"L", {{'L', "L+R+"}, {'R', "-L-R"}}, 90, "LR", ""}, 1024},
    {"snowflake", {"F--F--F", {{'F', "F+F--F+F"}}, 60, "F", ""}, 768},
    {"minkowski", {"F+F+F+F", {{'F', "F+F-F-FF+F+F-F"}}, 90, "F", ""}, 2048},
    {"cantor", {"F", {{'F', "FfF"}, {'f', "fff"}}, 0, "F", "f"}, 63},
    {"tree", {"T", {{'T', "K[+T][-T]T"}, {'K', "KK"}}, 45, "TK", ""}, 606},
};

TEST(ClassicCurves, FollowTheirLSystems) {
    StepWorkers workers(3);
    for (const Classic& classic : kClassics) {
        const Design design = Fixture(classic.name);
        Built built;
        Build(design, built, &workers);
        EXPECT_EQ(built.curve->SegmentCount, classic.segments) << classic.name;
        EXPECT_TRUE(SameRuns(CurveRuns(*built.curve), TurtleRuns(classic.system, design.steps))) << classic.name;
    }
}

// Saved and opened again, each design is the same in every bit and draws the same BMP and
// SVG, gaps and all.
TEST(ClassicCurves, SaveReopenAndRenderAgainToTheSameBytes) {
    for (const Classic& classic : kClassics) {
        const Design design = Fixture(classic.name);
        const std::string text = DesignText(design);
        const DesignReading again = ReadDesignText(text);
        ASSERT_TRUE(again.design) << classic.name << ": " << DesignProblemText(again.problem);
        EXPECT_TRUE(SameBits(*again.design, design)) << classic.name;
        EXPECT_EQ(DesignText(*again.design), text) << classic.name;

        std::vector<std::uint8_t> pictures[2][2];
        int n = 0;
        for (const Design& d : {design, *again.design}) {
            Built built;
            raster::Bitmap drawing(d.width, d.height);
            PutTemplates(d, *built.template1, *built.template2);
            const CurveOrder order = OrderOf(d, *built.template1, *built.template2);
            ASSERT_TRUE(BuildOrder(order, built.curve, built.next, BuildEnd::DrawnOn(drawing), nullptr).built);
            pictures[n][0] = EncodeBmp(drawing);
            std::optional<StepVertices> lastStep;
            ASSERT_TRUE(BuildOrder(order, built.curve, built.next, BuildEnd::LeftOpen(lastStep), nullptr).built);
            if (HasRules(d.templates[0]))
                EXPECT_FALSE(lastStep) << classic.name << ": a curve by rules is stored whole";
            const VectorPicture picture{
                d.width, d.height, built.curve.get(), false, d.width, d.height, {}, lastStep ? &*lastStep : nullptr};
            pictures[n][1] = EncodeSvg(picture);
            ++n;
        }
        EXPECT_EQ(pictures[0][0], pictures[1][0]) << classic.name;
        EXPECT_EQ(pictures[0][1], pictures[1][1]) << classic.name;
        // A gap starts a new subpath: the SVG has one more move for each run of hidden segments.
        const std::string svg(pictures[0][1].begin(), pictures[0][1].end());
        std::size_t moves = 0;
        for (const char c : svg) moves += c == 'M' ? 1 : 0;
        if (std::string(classic.name) == "cantor") EXPECT_EQ(moves, 32u) << svg.substr(0, 400);
        if (std::string(classic.name) == "arrowhead") EXPECT_EQ(moves, 1u);
    }
}

}  // namespace
