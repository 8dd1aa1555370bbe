// Building to the pixel: the same vertices and pixels as the build's steps wherever both
// can be made, the reach of a segment's copies, and new detail past the steps.
#include "deep/CopyReach.h"
#include "deep/DeepCurve.h"
#include "deep/DeepDrawing.h"
#include "design/Design.h"
#include "design/DesignFile.h"
#include "geometry/CurveBuild.h"
#include "geometry/CurveView.h"
#include "geometry/PolyLine.h"
#include "geometry/RuledStep.h"
#include "numbers/NearestDouble.h"
#include "raster/Bitmap.h"
#include "raster/Canvas.h"
#include "workers/StepWorkers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Templates {
    std::unique_ptr<PolyLine> t1{new PolyLine};
    std::unique_ptr<PolyLine> t2{new PolyLine};
    SubstitutionMode mode = ModeNone;
    int width = 0;
    int height = 0;
    int steps = 0;
    CurveBase base;
};

Templates FromDesign(const Design& design) {
    Templates t;
    PutShape(design.templates[0], *t.t1);
    PutShape(design.templates[1], *t.t2);
    t.mode = ModeOf(design);
    t.width = design.width;
    t.height = design.height;
    t.steps = design.steps;
    t.base = design.base;
    return t;
}

// A design of the test data's folder `folder`.
Templates FromFile(const std::string& name, const std::string& folder = "designs") {
    const DesignReading reading = ReadDesignFile(std::string(TARVELINA_TEST_DATA) + "/" + folder + "/" + name);
    EXPECT_TRUE(reading.design) << name;
    return FromDesign(reading.design ? *reading.design : StartDesign());
}

// The one-template dragon's neighbour, with both templates alternating: the Heighway dragon.
Templates Dragon() {
    Design design = StartDesign();
    for (TemplateDesign& t : design.templates) {
        t.on = true;
        t.segments = 2;
        t.x = {};
        t.y = {};
        t.x[0] = 50, t.y[0] = 50, t.x[1] = 100, t.x[2] = 150, t.y[2] = 50;
    }
    design.templates[0].y[1] = 0;
    design.templates[1].y[1] = 100;
    design.steps = 10;
    return FromDesign(design);
}

// The build's steps drawn through the view, as the window draws a zoomed curve.
raster::Bitmap Built(const Templates& t, int steps, const CurveView& view) {
    std::unique_ptr<PolyLine> curve(new PolyLine);
    std::unique_ptr<PolyLine> next(new PolyLine);
    BuildCurve(curve, next, t.mode, *t.t1, *t.t2, steps, t.width, t.height, nullptr, t.base);
    EXPECT_GT(curve->SegmentCount, 1);
    raster::Bitmap drawing(t.width, t.height);
    raster::Canvas canvas(drawing);
    curve->RedrawInView(canvas, view);
    return drawing;
}

DeepOrder OrderOf(const Templates& t, int steps, int threshold, const CurveView& view) {
    DeepOrder order{t.mode, *t.t1, *t.t2, steps, threshold, 0, 0, 0, 0, {}, 0, 0, 0, 0, {}, {}};
    PlaceBase(order, t.width, t.height, t.base);
    order.view = view;
    order.right = t.width;
    order.bottom = t.height;
    return order;
}

raster::Bitmap Deep(const Templates& t, int steps, int threshold, const CurveView& view,
                    StepWorkers* workers = nullptr) {
    raster::Bitmap drawing(t.width, t.height);
    DrawDeep(DeepCurve(OrderOf(t, steps, threshold, view)), drawing, 0, workers);
    return drawing;
}

// A view of `zoom` times centred on the drawing's point (x, y).
CurveView ZoomedAt(const Templates& t, Extended zoom, Extended x, Extended y) {
    return {zoom, Extended(t.width / 2) - x * zoom, Extended(t.height / 2) - y * zoom};
}

long BlackPixels(const raster::Bitmap& b) {
    long black = 0;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) black += b.Pixel(x, y) == raster::Color::Black ? 1 : 0;
    return black;
}

// A vertex of the build's curve near its middle, to zoom into.
std::pair<Extended, Extended> MiddleVertex(const Templates& t, int steps) {
    std::unique_ptr<PolyLine> curve(new PolyLine);
    std::unique_ptr<PolyLine> next(new PolyLine);
    BuildCurve(curve, next, t.mode, *t.t1, *t.t2, steps, t.width, t.height, nullptr, t.base);
    const std::int32_t i = curve->SegmentCount / 3;
    return {curve->X[i], curve->Y[i]};
}

}  // namespace

// Refined to the build's own depth everywhere it can be seen, the curve drawn through any
// view is the build's drawn through it, to the pixel, at every zoom up to 2^30: the
// segments that are left whole lie off the view, and every vertex in it has the build's bits.
TEST(DeepCurve, RefinedToTheStepsIsTheBuildThroughAnyView) {
    struct Case {
        const char* name;
        Templates t;
        int steps;
    };
    Case cases[] = {{"koch", FromFile("build-koch-5.tarvelina"), 7},
                    {"levy", FromFile("build-levy-8.tarvelina"), 16},
                    {"bent", FromFile("build-bent3-6.tarvelina"), 6},
                    {"dragon", Dragon(), 16}};
    StepWorkers workers(3);
    for (const Case& c : cases) {
        const auto [x, y] = MiddleVertex(c.t, c.steps);
        const CurveView views[] = {{},
                                   {Extended(3) / 2, -40, 25},
                                   ZoomedAt(c.t, 16, x, y),
                                   ZoomedAt(c.t, Extended(std::int64_t{1} << 10), x, y),
                                   ZoomedAt(c.t, Extended(std::int64_t{1} << 30), x, y)};
        for (const CurveView& view : views) {
            SCOPED_TRACE(std::string(c.name) + " at zoom " + std::to_string(NearestDouble(view.scale)));
            const raster::Bitmap expected = Built(c.t, c.steps, view);
            EXPECT_EQ(Deep(c.t, c.steps, 0, view), expected);
            EXPECT_EQ(Deep(c.t, c.steps, 0, view, &workers), expected);
        }
    }
}

// The examples that come with the program (data/examples/).
std::vector<Templates> Examples() {
    std::vector<Templates> examples;
    std::stringstream names(TARVELINA_EXAMPLE_NAMES);
    for (std::string name; std::getline(names, name, ',');) {
        const DesignReading reading = ReadDesignFile(std::string(TARVELINA_EXAMPLES_DIR "/") + name + ".tarvelina");
        EXPECT_TRUE(reading.design) << name;
        if (reading.design) examples.push_back(FromDesign(*reading.design));
    }
    EXPECT_GE(examples.size(), 14u);
    return examples;
}

// The alternating dragon with its copies' orientation flagged: template 2 run backwards
// and template 1's second segment mirrored, each segment still left to the alternation.
Templates FlaggedDragon() {
    Design design = StartDesign();
    for (TemplateDesign& t : design.templates) {
        t.on = true;
        t.segments = 2;
        t.x = {};
        t.y = {};
        t.x[0] = 50, t.y[0] = 50, t.x[1] = 100, t.x[2] = 150, t.y[2] = 50;
    }
    design.templates[0].y[1] = 10;
    design.templates[1].y[1] = 80;
    design.templates[0].rules[1] = rule::Mirror;
    design.templates[1].rules[0] = rule::Reverse;
    design.templates[1].rules[1] = static_cast<SegmentRule>(rule::Reverse | rule::Mirror);
    design.steps = 11;
    return FromDesign(design);
}

// Alternating templates whose every segment names what replaces it: template 1's copies
// hold a kept segment and copies of template 2, mirrored, and template 2's of template 1.
Templates NamedAlternation() {
    Design design = StartDesign();
    for (TemplateDesign& t : design.templates) {
        t.on = true;
        t.segments = 3;
        t.x = {};
        t.y = {};
        t.x[0] = 50, t.y[0] = 50, t.x[1] = 85, t.y[1] = 30, t.x[2] = 115, t.y[2] = 70, t.x[3] = 150, t.y[3] = 50;
    }
    design.templates[0].rules = {rule::Template2 | rule::Mirror, rule::Kept, rule::Template2};
    design.templates[1].rules = {rule::Template1, rule::Template1 | rule::Reverse, rule::Hidden};
    design.templates[1].y[1] = 65;
    design.base = {5, true};
    design.steps = 7;
    return FromDesign(design);
}

// With the templates' segment rules and a polygon base, the walk to the design's own steps
// is the build's steps drawn through the view: kept and hidden segments, mirrored and
// reversed copies, their composition down the steps, the gaps, every vertex to the bit.
TEST(DeepCurve, FollowsTheSegmentRulesAsTheBuild) {
    struct Case {
        std::string name;
        Templates t;
    };
    std::vector<Case> cases;
    for (const char* name : {"arrowhead", "cantor", "dragon", "flowsnake", "minkowski", "snowflake", "tree"})
        cases.push_back({name, FromFile(std::string(name) + ".tarvelina", "rules")});
    cases.push_back({"flagged dragon", FlaggedDragon()});
    cases.push_back({"named alternation", NamedAlternation()});
    StepWorkers workers(3);
    for (const Case& c : cases) {
        ASSERT_TRUE(WalkTakesRules(c.t.mode, *c.t.t1, *c.t.t2)) << c.name;
        const auto [x, y] = MiddleVertex(c.t, c.t.steps);
        const CurveView views[] = {{},
                                   ZoomedAt(c.t, 16, x, y),
                                   ZoomedAt(c.t, Extended(std::int64_t{1} << 10), x, y),
                                   ZoomedAt(c.t, Extended(std::int64_t{1} << 30), x, y)};
        for (const CurveView& view : views) {
            SCOPED_TRACE(c.name + " at zoom " + std::to_string(NearestDouble(view.scale)));
            const raster::Bitmap expected = Built(c.t, c.t.steps, view);
            EXPECT_EQ(Deep(c.t, c.t.steps, 0, view), expected);
            EXPECT_EQ(Deep(c.t, c.t.steps, 0, view, &workers), expected);
        }
    }
}

// The snowflake to the pixel, zoomed 8 times into a side: the build of the depth at which
// its segments fall under a pixel, which the design's own steps, zoomed, lack; with
// threads too.
TEST(DeepCurve, ToThePixelTheSnowflakeHasDetailPastItsSteps) {
    const Templates flake = FromFile("snowflake.tarvelina", "rules");
    // Its sides are some 368 pixels; zoomed 8 times, 2,944; a third of that at each step
    // falls under a pixel at the eighth.
    const auto [x, y] = MiddleVertex(flake, 3);
    const CurveView view = ZoomedAt(flake, 8, x, y);
    StepWorkers workers(3);
    const raster::Bitmap toPixel = Deep(flake, flake.steps, 1, view, &workers);
    EXPECT_EQ(toPixel, Built(flake, 8, view));
    EXPECT_NE(toPixel, Built(flake, flake.steps, view));
    EXPECT_EQ(Deep(flake, flake.steps, 1, view), toPixel);
}

// To the pixel, a zoomed snowflake side is the build of the depth at which its segments
// fall to a pixel, and has detail the design's own steps, zoomed, lack.
TEST(DeepCurve, ToThePixelFindsTheDepthOfThePixel) {
    const Templates koch = FromFile("build-koch-5.tarvelina");
    // The base is 189 pixels; zoomed 8 times, 1,512; its segments, a third of their
    // segment's length or a little more, fall under a pixel at the seventh step and
    // under four at the sixth.
    const CurveView view = ZoomedAt(koch, 8, 250, 250);
    const raster::Bitmap toPixel = Deep(koch, koch.steps, 1, view);
    EXPECT_EQ(toPixel, Built(koch, 7, view));
    EXPECT_EQ(Deep(koch, koch.steps, 4, view), Built(koch, 6, view));
    EXPECT_NE(toPixel, Built(koch, koch.steps, view));
    // At the design's own size its steps are already under a pixel: nothing changes.
    EXPECT_EQ(Deep(koch, koch.steps, 1, {}), Built(koch, koch.steps, {}));
    // Past the 1,000,000 limit: zoomed 2^20 into a vertex, there is still a curve to see.
    const auto [x, y] = MiddleVertex(koch, 9);
    const raster::Bitmap deep = Deep(koch, koch.steps, 1, ZoomedAt(koch, Extended(std::int64_t{1} << 20), x, y));
    EXPECT_GT(BlackPixels(deep), koch.width);
}

// The reach holds: after j more steps, every vertex made from a segment lies within
// Radius(j) times its length of its midpoint, for the test designs, the rules fixtures,
// the shipped examples and random designs with and without segment rules, in every mode.
TEST(CopyReach, HoldsForEveryDesignAndRandomOnes) {
    std::vector<Templates> designs;
    for (const char* name : {"build-koch-5.tarvelina", "build-levy-8.tarvelina", "build-bent3-6.tarvelina",
                             "build-precision-6.tarvelina", "bent.tarvelina"})
        designs.push_back(FromFile(name));
    for (const char* name : {"arrowhead", "cantor", "dragon", "flowsnake", "minkowski", "snowflake", "tree"})
        designs.push_back(FromFile(std::string(name) + ".tarvelina", "rules"));
    for (Templates& example : Examples()) designs.push_back(std::move(example));
    designs.push_back(Dragon());
    designs.push_back(FlaggedDragon());
    designs.push_back(NamedAlternation());
    std::mt19937 random(20270104);
    // The replacements a random rule takes, the mode's rule as often as all the others.
    const SegmentRule replacements[] = {rule::ByMode,    rule::ByMode,    rule::ByMode, rule::ByMode,
                                        rule::Template1, rule::Template2, rule::Kept,   rule::Hidden};
    for (int n = 0; n < 80; ++n) {
        Design design = StartDesign();
        for (TemplateDesign& t : design.templates) {
            t.on = true;
            t.segments = std::uniform_int_distribution<int>(2, 5)(random);
            t.x = {};
            t.y = {};
            for (int k = 0; k <= t.segments; ++k) {
                t.x[k] = std::uniform_int_distribution<int>(0, 200)(random);
                t.y[k] = std::uniform_int_distribution<int>(-50, 150)(random);
            }
            t.x[0] = 50, t.y[0] = 50, t.x[t.segments] = 150, t.y[t.segments] = 50;
            // The second forty with segment rules, every kind and flag.
            for (int k = 0; k < t.segments && n >= 40; ++k) {
                const int flags = std::uniform_int_distribution<int>(0, 3)(random);
                t.rules[k] = static_cast<SegmentRule>(replacements[std::uniform_int_distribution<int>(0, 7)(random)] |
                                                      ((flags & 1) != 0 ? rule::Mirror : 0) |
                                                      ((flags & 2) != 0 ? rule::Reverse : 0));
            }
        }
        // Template 1 alone, template 2 alone, alternating.
        design.templates[0].on = n % 3 != 1;
        design.templates[1].on = n % 3 != 0;
        designs.push_back(FromDesign(design));
    }
    for (const Templates& t : designs) {
        SCOPED_TRACE("mode " + std::to_string(t.mode) + ", segments " + std::to_string(t.t1->SegmentCount) + "/" +
                     std::to_string(t.t2->SegmentCount) + (t.t1->Ruled || t.t2->Ruled ? ", ruled" : ""));
        const CopyReach reach(t.mode, *t.t1, *t.t2, 12);
        // Every step stored, as the build makes them, up to some 50,000 segments.
        std::vector<std::unique_ptr<PolyLine>> steps;
        steps.emplace_back(new PolyLine);
        steps[0]->SegmentCount = 1;
        steps[0]->Ruled = false;
        steps[0]->X[0] = 0, steps[0]->Y[0] = 0, steps[0]->X[1] = 300, steps[0]->Y[1] = 0;
        // firsts[d][i]: the first vertex of step d + 1 that segment i of step d (counting
        // from 1) gives, and firsts[d][n + 1] the step's end, as the step by the rules counts.
        std::vector<std::vector<std::int32_t>> firsts;
        while (steps.size() < 12) {
            const PolyLine& line = *steps.back();
            std::unique_ptr<PolyLine> next(new PolyLine);
            if (line.SegmentCount > 5'000 || !line.Substitute(t.mode, *t.t1, *t.t2, *next)) break;
            std::vector<std::int32_t> at{0};
            for (std::int32_t i = 1; i <= line.SegmentCount; ++i) {
                const int by = ReplacingTemplate(line.RuleOf(i - 1), t.mode, i % 2 == 1);
                at.push_back(at.back() + (by == 0 ? 1 : (by == 1 ? t.t1 : t.t2)->SegmentCount));
            }
            at.insert(at.begin(), 0);  // counting from 1
            firsts.push_back(std::move(at));
            steps.push_back(std::move(next));
        }
        ASSERT_GE(steps.size(), 4u);
        // The vertices [first, last] of step d that segments [a, b] of step d - 1 give.
        const auto copies = [&](std::size_t d, std::int32_t a, std::int32_t b) {
            return std::pair{firsts[d - 1][static_cast<std::size_t>(a)],
                             firsts[d - 1][static_cast<std::size_t>(b) + 1]};
        };
        double worst = 0;  // the largest share of its reach a vertex comes to
        for (std::size_t from = 0; from + 1 < steps.size(); ++from) {
            const PolyLine& line = *steps[from];
            for (std::int32_t i = 1; i <= line.SegmentCount; ++i) {
                // In doubles: the bound is checked to 1e-9 of coordinates of at most a few thousand.
                const long double mx = NearestDouble((line.X[i - 1] + line.X[i]) / 2);
                const long double my = NearestDouble((line.Y[i - 1] + line.Y[i]) / 2);
                const long double length =
                    std::hypot(NearestDouble(line.X[i] - line.X[i - 1]), NearestDouble(line.Y[i] - line.Y[i - 1]));
                std::int32_t a = i, b = i;
                for (std::size_t to = from + 1; to < steps.size(); ++to) {
                    const auto [first, last] = copies(to, a, b);
                    a = first + 1;
                    b = last;
                    if (!reach.Bounded(static_cast<int>(to - from))) continue;  // claims nothing
                    const double radius = reach.Radius(static_cast<int>(to - from)) * static_cast<double>(length);
                    for (std::int32_t v = first; v <= last; ++v) {
                        const long double d =
                            std::hypot(NearestDouble(steps[to]->X[v]) - mx, NearestDouble(steps[to]->Y[v]) - my);
                        ASSERT_LE(d, radius + 1e-9L) << "segment " << i << " of step " << from << ", step " << to;
                        if (radius > 0) worst = std::max(worst, static_cast<double>(d / radius));
                    }
                }
            }
        }
        // Not so loose as to be of no use to the view.
        if (reach.Bounded(1)) {
            EXPECT_GT(worst, 0.2);
        }
    }
}
