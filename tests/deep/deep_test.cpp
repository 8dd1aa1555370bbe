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
};

Templates FromDesign(const Design& design) {
    Templates t;
    PutShape(design.templates[0], *t.t1);
    PutShape(design.templates[1], *t.t2);
    t.mode = ModeOf(design);
    t.width = design.width;
    t.height = design.height;
    t.steps = design.steps;
    return t;
}

Templates FromFile(const std::string& name) {
    const DesignReading reading = ReadDesignFile(std::string(TARVELINA_TEST_DATA) + "/designs/" + name);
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
    BuildCurve(curve, next, t.mode, *t.t1, *t.t2, steps, t.width, t.height);
    EXPECT_GT(curve->SegmentCount, 1);
    raster::Bitmap drawing(t.width, t.height);
    raster::Canvas canvas(drawing);
    curve->RedrawInView(canvas, view);
    return drawing;
}

DeepOrder OrderOf(const Templates& t, int steps, int threshold, const CurveView& view) {
    DeepOrder order{t.mode, *t.t1, *t.t2, steps, threshold, 0, 0, 0, 0, {}, 0, 0, 0, 0};
    PlaceBase(order, t.width, t.height);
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
    BuildCurve(curve, next, t.mode, *t.t1, *t.t2, steps, t.width, t.height);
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
// Radius(j) times its length of its midpoint, for the test designs and random ones, in
// every mode.
TEST(CopyReach, HoldsForEveryDesignAndRandomOnes) {
    std::vector<Templates> designs;
    for (const char* name : {"build-koch-5.tarvelina", "build-levy-8.tarvelina", "build-bent3-6.tarvelina",
                             "build-precision-6.tarvelina", "bent.tarvelina"})
        designs.push_back(FromFile(name));
    designs.push_back(Dragon());
    std::mt19937 random(20270104);
    for (int n = 0; n < 40; ++n) {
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
        }
        // Template 1 alone, template 2 alone, alternating.
        design.templates[0].on = n % 3 != 1;
        design.templates[1].on = n % 3 != 0;
        designs.push_back(FromDesign(design));
    }
    for (const Templates& t : designs) {
        SCOPED_TRACE("mode " + std::to_string(t.mode) + ", segments " + std::to_string(t.t1->SegmentCount) + "/" +
                     std::to_string(t.t2->SegmentCount));
        const CopyReach reach(t.mode, *t.t1, *t.t2, 12);
        // Every step stored, as the build makes them, up to some 50,000 segments.
        std::vector<std::unique_ptr<PolyLine>> steps;
        steps.emplace_back(new PolyLine);
        steps[0]->SegmentCount = 1;
        steps[0]->X[0] = 0, steps[0]->Y[0] = 0, steps[0]->X[1] = 300, steps[0]->Y[1] = 0;
        while (steps.size() < 12) {
            std::unique_ptr<PolyLine> next(new PolyLine);
            const std::int32_t n = steps.back()->SegmentCount;
            if (n > 5'000 || !steps.back()->Substitute(t.mode, *t.t1, *t.t2, *next)) break;
            steps.push_back(std::move(next));
        }
        ASSERT_GE(steps.size(), 4u);
        // The vertices [first, last] of step d that segments [a, b] of step d - 1 give.
        const auto copies = [&](std::int32_t a, std::int32_t b) {
            const auto before = [&](std::int32_t i) -> std::int64_t {  // the copies' vertices before segment i's
                const std::int64_t t1 = t.t1->SegmentCount, t2 = t.t2->SegmentCount;
                if (t.mode == ModeTemplate1) return (i - 1) * t1;
                if (t.mode == ModeTemplate2) return (i - 1) * t2;
                return (i / 2) * t1 + ((i - 1) / 2) * t2;
            };
            const auto count = [&](std::int32_t i) -> std::int64_t {
                if (t.mode == ModeTemplate1) return t.t1->SegmentCount;
                if (t.mode == ModeTemplate2) return t.t2->SegmentCount;
                return i % 2 == 1 ? t.t1->SegmentCount : t.t2->SegmentCount;
            };
            return std::pair{static_cast<std::int32_t>(before(a)), static_cast<std::int32_t>(before(b) + count(b))};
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
                    const auto [first, last] = copies(a, b);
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
