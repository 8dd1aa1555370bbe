// The curve's length and similarity dimension, worked out from the templates before any
// build: against the classic curves' known values and against the length of the curve the
// build actually makes, walked segment by segment.
#include "building/CurveMeasures.h"
#include "building/CurveOrder.h"
#include "building/OrderBuild.h"
#include "design/Design.h"
#include "design/DesignFile.h"
#include "geometry/CurveBase.h"
#include "geometry/PolyLine.h"
#include "geometry/SegmentRule.h"
#include "numbers/ExactDecimal.h"
#include "numbers/NearestDouble.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

Extended Decimal(const char* text) {
    const std::optional<ExtendedBits> bits = ExtendedBitsFromDecimal(text);
    EXPECT_TRUE(bits.has_value()) << text;
    return ExtendedFromBits(bits->signExponent, bits->significand);
}

// A template through the points given in the 200 x 100 picture, as decimal text.
TemplateDesign Shape(const std::vector<std::pair<const char*, const char*>>& points, bool on = true) {
    TemplateDesign shape;
    shape.on = on;
    shape.segments = static_cast<std::int32_t>(points.size()) - 1;
    for (std::size_t i = 0; i < points.size(); ++i) {
        shape.x[i] = Decimal(points[i].first);
        shape.y[i] = Decimal(points[i].second);
    }
    return shape;
}

Design DesignOf(const TemplateDesign& first, const TemplateDesign& second, int steps) {
    Design design = StartDesign();
    design.templates = {first, second};
    design.steps = steps;
    return design;
}

Design Fixture(const std::string& name) {
    const DesignReading reading = ReadDesignFile(std::string(TARVELINA_TEST_DATA) + "/rules/" + name + ".tarvelina");
    EXPECT_TRUE(reading.design) << name;
    return reading.design.value_or(StartDesign());
}

// Segment i's length (counting from 1), from the differences of its ends taken to doubles.
double SegmentLength(const PolyLine& line, std::int32_t i) {
    const double dx = NearestDoubleOfBits(BitsOf(line.X[i] - line.X[i - 1]));
    const double dy = NearestDoubleOfBits(BitsOf(line.Y[i] - line.Y[i - 1]));
    return std::sqrt(dx * dx + dy * dy);
}

const TemplateDesign kStraight = Shape({{"50", "50"}, {"100", "50"}, {"150", "50"}});
const TemplateDesign kOff = Shape({{"50", "50"}, {"100", "50"}, {"150", "50"}}, false);
const TemplateDesign kKoch = Shape({{"50", "50"},
                                    {"83.333333333333333333333333", "50"},
                                    {"100", "21.132486540518711774542560975"},
                                    {"116.666666666666666666666667", "50"},
                                    {"150", "50"}});
const TemplateDesign kQuadraticKoch = Shape({{"50", "50"},
                                             {"83.333333333333333333333333", "50"},
                                             {"83.333333333333333333333333", "16.666666666666666666666667"},
                                             {"116.666666666666666666666667", "16.666666666666666666666667"},
                                             {"116.666666666666666666666667", "50"},
                                             {"150", "50"}});
const TemplateDesign kDragonUp = Shape({{"50", "50"}, {"100", "0"}, {"150", "50"}});
const TemplateDesign kDragonDown = Shape({{"50", "50"}, {"100", "100"}, {"150", "50"}});

TEST(CurveMeasures, ClassicCurvesHaveTheirDimensionAndLength) {
    struct Case {
        const char* name;
        Design design;
        double dimension;
        double lengthInBases;
    };
    const Case cases[] = {
        {"straight", DesignOf(kStraight, kOff, 5), 1.0, 1.0},
        {"koch", DesignOf(kKoch, kOff, 5), std::log(4.0) / std::log(3.0), std::pow(4.0 / 3.0, 5)},
        {"quadratic koch", DesignOf(kQuadraticKoch, kOff, 4), std::log(5.0) / std::log(3.0), std::pow(5.0 / 3.0, 4)},
        // Template 2 alone is measured by its own segments.
        {"koch as template 2", DesignOf(Shape({{"50", "50"}, {"100", "50"}, {"150", "50"}}, false), kKoch, 3),
         std::log(4.0) / std::log(3.0), std::pow(4.0 / 3.0, 3)},
        {"dragon", DesignOf(kDragonUp, kDragonDown, 12), 2.0, 64.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CurveMeasures measures = MeasureCurve(c.design);
        ASSERT_TRUE(measures.dimension.has_value());
        EXPECT_NEAR(*measures.dimension, c.dimension, 1e-12);
        ASSERT_TRUE(measures.lengthInBases.has_value());
        EXPECT_NEAR(*measures.lengthInBases, c.lengthInBases, 1e-12 * c.lengthInBases);
        // The base of the 568-pixel drawing area runs from 189 to 378.
        EXPECT_NEAR(*measures.lengthInPixels, 189 * c.lengthInBases, 1e-10 * c.lengthInBases);
    }
}

TEST(CurveMeasures, SaysNoneWhereThereIsNone) {
    // Nothing built: no template, or more than a build makes (its dimension stays).
    Design none = DesignOf(kStraight, kOff, 5);
    none.templates[0].on = false;
    EXPECT_FALSE(MeasureCurve(none).lengthInBases.has_value());
    EXPECT_FALSE(MeasureCurve(none).dimension.has_value());
    const CurveMeasures tooMany = MeasureCurve(DesignOf(kKoch, kOff, 11));
    EXPECT_FALSE(tooMany.lengthInBases.has_value());
    EXPECT_FALSE(tooMany.lengthInPixels.has_value());
    EXPECT_NEAR(*tooMany.dimension, std::log(4.0) / std::log(3.0), 1e-12);

    // A segment as long as the base does not shrink: no dimension, though a length.
    const CurveMeasures long_ = MeasureCurve(DesignOf(Shape({{"50", "50"}, {"150", "50"}, {"150", "60"}}), kOff, 3));
    EXPECT_FALSE(long_.dimension.has_value());
    EXPECT_NEAR(*long_.lengthInBases, std::pow(1.1, 3), 1e-12);

    // Alternating templates of 3 and 2 segments: a copy's parity depends on ever more of
    // its segment's place.
    const TemplateDesign three = Shape({{"50", "50"}, {"80", "30"}, {"120", "30"}, {"150", "50"}});
    EXPECT_FALSE(MeasureCurve(DesignOf(three, kDragonDown, 4)).dimension.has_value());

    // One segment of any length with others of none is a point.
    const CurveMeasures point = MeasureCurve(DesignOf(Shape({{"50", "50"}, {"50", "50"}, {"100", "50"}}), kOff, 2));
    EXPECT_EQ(point.dimension, 0.0);
}

// The length worked out from the templates is the length of the curve built, walked segment
// by segment (its hidden segments left out): for one template, for two taking turns of an
// even and an odd count, and for segment rules that keep, hide, reverse and name templates,
// and polygon bases.
TEST(CurveMeasures, LengthIsTheBuiltCurvesLength) {
    const TemplateDesign three = Shape({{"50", "50"}, {"80", "30"}, {"120", "30"}, {"150", "50"}});
    // Kept, hidden, backwards and named segments in templates of 3 and 2 taking turns, whose
    // copies' parities depend on ever more of their places.
    TemplateDesign ruledThree = three;
    ruledThree.rules = {rule::Kept, rule::Reverse, rule::ByMode};
    TemplateDesign ruledTwo = kDragonDown;
    ruledTwo.rules = {static_cast<SegmentRule>(rule::Template1 | rule::Mirror), rule::ByMode};
    TemplateDesign hiding = kQuadraticKoch;
    hiding.rules = {rule::ByMode, rule::Hidden, rule::Reverse, rule::Kept, rule::ByMode};
    Design turnsOnAPolygon = DesignOf(ruledThree, kDragonUp, 6);
    turnsOnAPolygon.base = {5, true};
    struct Case {
        const char* name;
        Design design;
    };
    const Case cases[] = {
        {"koch", DesignOf(kKoch, kOff, 4)},
        {"dragon by turns", DesignOf(kDragonUp, kDragonDown, 9)},
        {"3 and 2 by turns", DesignOf(three, kDragonDown, 7)},
        {"2 and 3 by turns", DesignOf(kDragonDown, three, 6)},
        {"no steps", DesignOf(kQuadraticKoch, kOff, 0)},
        {"ruled 3 and 2 by turns", DesignOf(ruledThree, ruledTwo, 8)},
        {"ruled 2 and 3 by turns", DesignOf(ruledTwo, ruledThree, 8)},
        {"hidden, reversed and kept", DesignOf(hiding, kOff, 5)},
        {"by turns on a pentagon", turnsOnAPolygon},
        {"cantor", Fixture("cantor")},
        {"tree", Fixture("tree")},
        {"arrowhead", Fixture("arrowhead")},
        {"dragon of one template", Fixture("dragon")},
        {"flowsnake", Fixture("flowsnake")},
        {"snowflake", Fixture("snowflake")},
        {"minkowski", Fixture("minkowski")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<PolyLine> t1(new PolyLine), t2(new PolyLine), curve(new PolyLine), next(new PolyLine);
        PutTemplates(c.design, *t1, *t2);
        ASSERT_TRUE(BuildOrder(OrderOf(c.design, *t1, *t2), curve, next, BuildEnd::Stored(), nullptr).built);
        double length = 0;
        for (std::int32_t i = 1; i <= curve->SegmentCount; ++i) {
            if (curve->HiddenSegment(i)) continue;
            length += SegmentLength(*curve, i);
        }
        double base = 0;
        const std::unique_ptr<PolyLine> baseLine(new PolyLine);
        PutBase(*baseLine, c.design.base, c.design.width, c.design.height);
        for (std::int32_t i = 1; i <= baseLine->SegmentCount; ++i) base += SegmentLength(*baseLine, i);
        const CurveMeasures measures = MeasureCurve(c.design);
        ASSERT_TRUE(measures.lengthInPixels.has_value());
        EXPECT_NEAR(*measures.lengthInPixels, length, 1e-9 * length);
        EXPECT_NEAR(*measures.lengthInBases, length / base, 1e-9 * length / base);
    }
}

// Kept and hidden segments are no copies of the whole: the dimension is the replaced
// segments', and with two templates taking turns by their segments' named templates, of
// those the base reaches.
TEST(CurveMeasures, DimensionIsTheReplacedSegments) {
    TemplateDesign toTwo = kDragonUp;
    toTwo.rules = {rule::Template2, static_cast<SegmentRule>(rule::Template2 | rule::Reverse)};
    TemplateDesign toOne = kDragonDown;
    toOne.rules = {rule::Template1, rule::Template1};
    TemplateDesign kochToItself = kKoch;
    kochToItself.rules = {rule::Template1, rule::Template1, rule::Kept, rule::Template1};
    TemplateDesign mirrored = kDragonUp;
    mirrored.rules = {rule::Mirror, rule::ByMode};
    TemplateDesign byMode = kDragonDown;
    byMode.rules = {rule::Kept, rule::ByMode};
    struct Case {
        const char* name;
        Design design;
        std::optional<double> dimension;
    };
    const Case cases[] = {
        {"cantor", Fixture("cantor"), std::log(2.0) / std::log(3.0)},
        {"tree", Fixture("tree"), std::log(3.0) / std::log(2.0)},
        {"arrowhead", Fixture("arrowhead"), std::log(3.0) / std::log(2.0)},
        {"snowflake", Fixture("snowflake"), std::log(4.0) / std::log(3.0)},
        {"each naming the other", DesignOf(toTwo, toOne, 5), 2.0},
        // Three thirds of the Koch curve's four replaced: template 2, never reached, has no part.
        {"template 2 never reached", DesignOf(kochToItself, kDragonDown, 5), 1.0},
        {"mirrors alone change nothing", DesignOf(mirrored, kDragonDown, 5), 2.0},
        {"left to the turns with rules", DesignOf(kDragonUp, byMode, 5), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<double> dimension = MeasureCurve(c.design).dimension;
        ASSERT_EQ(dimension.has_value(), c.dimension.has_value());
        if (c.dimension) {
            EXPECT_NEAR(*dimension, *c.dimension, 1e-12);
        }
    }
}

}  // namespace
