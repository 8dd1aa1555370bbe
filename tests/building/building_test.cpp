// The build command's one build: what it refuses and says, and the same curve whichever
// end the button, building as you edit or --render asks of it.
#include "building/CurveOrder.h"
#include "building/GrowthFrames.h"
#include "building/OrderBuild.h"
#include "design/Design.h"
#include "raster/Bitmap.h"
#include "raster/Canvas.h"
#include "wording/RefusalText.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// One call of CheckBuild with what it must answer: the count is expected even when the build is
// refused for its size, and is 0 when no template is set.
struct CheckCase {
    SubstitutionMode mode;
    int steps;
    std::int32_t segments1;
    std::int32_t segments2;
    Refusal refusal;
    SegmentTotal segments;
};

// Multiplies in SegmentTotal itself, so an expected count may be larger than an integer literal
// can spell: 15 to the 20th is about 3.3e23, past 64 bits. An exponent of 0 gives 1, the single
// segment of a curve with no steps.
SegmentTotal Power(SegmentTotal base, int exponent) {
    SegmentTotal power = 1;
    for (int i = 0; i < exponent; ++i) power *= base;
    return power;
}

TEST(BuildCheck, RefusesNoTemplateAndMoreThanAMillionSegmentsGivingTheCount) {
    // The limit itself is allowed: 10^6 = 1,000,000 passes and 11^6 = 1,771,561 does not. A single
    // mode counts by its own template alone, whatever the other's count. In the alternating case
    // segments take 3 and 2 by turns from the first, so 3 become 3 + 2 + 3 = 8, and 8 become 4 * 3
    // + 4 * 2 = 20.
    const CheckCase cases[] = {
        {ModeNone, 5, 2, 2, Refusal::NoTemplate, 0},
        {ModeNone, 20, 15, 15, Refusal::NoTemplate, 0},
        {ModeTemplate1, 6, 10, 2, Refusal::None, 1'000'000},
        {ModeTemplate2, 6, 2, 10, Refusal::None, 1'000'000},
        {ModeTemplate1, 0, 15, 15, Refusal::None, 1},
        {ModeTemplate1, 6, 11, 2, Refusal::TooManySegments, 1'771'561},
        {ModeTemplate2, 20, 2, 15, Refusal::TooManySegments, Power(15, 20)},
        // Alternating 3 and 2: 1, 3, 8, 20, ...
        {ModeAlternate, 3, 3, 2, Refusal::None, 20},
    };
    for (const CheckCase& c : cases) {
        const BuildCheck check = CheckBuild(c.mode, c.steps, c.segments1, c.segments2);
        EXPECT_EQ(check.refusal, c.refusal) << c.mode << " " << c.steps;
        EXPECT_TRUE(check.segments == c.segments) << c.mode << " " << c.steps;
    }

    // A design and an order are checked by the templates that take part in them.
    Design design = StartDesign();
    // Only template 2 takes part, so the refusal has to come from its 11 segments over 6 steps,
    // not from template 1's count.
    design.templates[0].on = false;
    design.templates[1].on = true;
    design.templates[1].segments = 11;
    design.steps = 6;
    EXPECT_EQ(CheckBuild(design).refusal, Refusal::TooManySegments);
    std::unique_ptr<PolyLine> t1(new PolyLine), t2(new PolyLine);
    // The templates are filled before the order is made from them, since the order's check must
    // find the same 11 segments as the design's.
    PutTemplates(design, *t1, *t2);
    EXPECT_EQ(t2->SegmentCount, 11);
    EXPECT_EQ(CheckBuild(OrderOf(design, *t1, *t2)).refusal, Refusal::TooManySegments);
    design.templates[1].on = false;
    EXPECT_EQ(CheckBuild(design).refusal, Refusal::NoTemplate);
}

TEST(BuildCheck, EachRefusalHasItsSentence) {
    EXPECT_EQ(RefusalText(Refusal::None), "");
    EXPECT_EQ(RefusalText(Refusal::NoTemplate), "Не установлен ни один шаблон");
    EXPECT_EQ(RefusalText(Refusal::TooManySegments), "Слишком много сегментов");
}

// A design whose templates are zigzags from x = 50 to x = 150, odd vertices raised to y = 35. With
// 4 segments x runs 50, 75, 100, 125, 150 and y runs 50, 35, 50, 35, 50; an odd count ends on a
// raised vertex.
Design Bent(SubstitutionMode mode, int segments, int steps) {
    Design design = StartDesign();
    for (TemplateDesign& t : design.templates) {
        t.segments = segments;
        for (int i = 0; i <= segments; ++i) {
            // The division is done in Extended; as integers, 100 / 3 would lose its fraction and
            // the last vertex would miss 150.
            t.x[i] = Extended(100) / segments * i + 50;
            t.y[i] = i % 2 == 1 ? 35 : 50;
        }
    }
    // Bends template 2 the other way at its first inner vertex, so that a build using the wrong
    // template gives a different curve.
    design.templates[1].y[1] = 70;
    // The mode is carried by the two switches alone, and ModeNone leaves both off.
    design.templates[0].on = mode == ModeTemplate1 || mode == ModeAlternate;
    design.templates[1].on = mode == ModeTemplate2 || mode == ModeAlternate;
    design.steps = steps;
    design.width = 301;
    design.height = 203;
    return design;
}

// Everything one BuildOrder call needs, fresh for each build so that no result leans on an earlier
// one. The order is optional because it can only be made in the constructor's body, after the
// templates have been filled.
struct Built {
    std::unique_ptr<PolyLine> t1{new PolyLine}, t2{new PolyLine};
    std::unique_ptr<PolyLine> curve{new PolyLine}, next{new PolyLine};
    std::optional<CurveOrder> order;
    explicit Built(const Design& design) {
        PutTemplates(design, *t1, *t2);
        order.emplace(OrderOf(design, *t1, *t2));
    }
};

// Lists x and y in turn for all SegmentCount + 1 vertices, as bits, so that comparing two lists
// allows no rounding difference.
std::vector<ExtendedBits> Vertices(const PolyLine& line) {
    std::vector<ExtendedBits> bits;
    for (int i = 0; i <= line.SegmentCount; ++i) {
        bits.push_back(BitsOf(line.X[i]));
        bits.push_back(BitsOf(line.Y[i]));
    }
    return bits;
}

// Has the step make its vertices from 0 to SegmentCount, both ends included, hence the arrays one
// longer than the count. The list is laid out as for a stored curve, so the two can be compared
// directly.
std::vector<ExtendedBits> Vertices(const StepVertices& step) {
    std::vector<Extended> x(step.SegmentCount() + 1), y(step.SegmentCount() + 1);
    step.Make(0, step.SegmentCount(), x.data(), y.data());
    std::vector<ExtendedBits> bits;
    for (int i = 0; i <= step.SegmentCount(); ++i) {
        bits.push_back(BitsOf(x[i]));
        bits.push_back(BitsOf(y[i]));
    }
    return bits;
}

// The window's stored curve, a bitmap render's drawing and a vector render's last step are
// one curve: drawn, the same pixels; its vertices, the same bits.
TEST(BuildOrder, EveryEndGivesTheStoredCurve) {
    // Covers each template alone, both by turns with odd and even counts, a single step and no
    // steps at all.
    const Design designs[] = {Bent(ModeTemplate1, 4, 5), Bent(ModeTemplate2, 3, 1), Bent(ModeAlternate, 5, 4),
                              Bent(ModeTemplate1, 2, 0), Bent(ModeAlternate, 2, 2)};
    for (const Design& design : designs) {
        SCOPED_TRACE(std::to_string(ModeOf(design)) + " " + std::to_string(design.steps));
        Built stored(design);
        const BuildOutcome outcome = BuildOrder(*stored.order, stored.curve, stored.next, BuildEnd::Stored(), nullptr);
        ASSERT_TRUE(outcome.built);
        EXPECT_EQ(outcome.check.refusal, Refusal::None);
        // The count worked out by the check must be exactly the number of segments the build then
        // makes.
        EXPECT_TRUE(outcome.check.segments == static_cast<SegmentTotal>(stored.curve->SegmentCount));
        raster::Bitmap expected(design.width, design.height);
        raster::Canvas canvas(expected);
        stored.curve->Redraw(canvas, false);

        Built drawn(design);
        raster::Bitmap drawing(design.width, design.height);
        EXPECT_TRUE(BuildOrder(*drawn.order, drawn.curve, drawn.next, BuildEnd::DrawnOn(drawing), nullptr).built);
        EXPECT_TRUE(drawing == expected);

        Built open(design);
        std::optional<StepVertices> lastStep;
        EXPECT_TRUE(BuildOrder(*open.order, open.curve, open.next, BuildEnd::LeftOpen(lastStep), nullptr).built);
        // With no steps there is no last step to leave open: the optional stays empty and the
        // curve's store already holds the whole curve.
        if (design.steps == 0) {
            EXPECT_FALSE(lastStep);
            EXPECT_EQ(Vertices(*open.curve), Vertices(*stored.curve));
        } else {
            ASSERT_TRUE(lastStep);
            EXPECT_EQ(Vertices(*lastStep), Vertices(*stored.curve));
        }
    }
}

// The frames of the growth: a step's frame is the curve the build stores at that step, a
// frame between two has the next step's segments, and each is the same whatever frame
// was asked for before it (the steps kept from frame to frame are the build's).
TEST(GrowthFrames, StepFramesAreTheStoredStepsInAnyOrder) {
    const Design design = Bent(ModeAlternate, 3, 3);
    Built built(design);
    // Three steps with two frames between neighbours make 3 * (2 + 1) + 1 = 10 frames, the last
    // one being step 3 itself.
    GrowthFrames frames(*built.order, 2);
    ASSERT_EQ(frames.Count(), 10);
    std::vector<std::vector<ExtendedBits>> inOrder;
    for (int f = 0; f < frames.Count(); ++f) {
        const PolyLine* curve = frames.Curve(f, nullptr);
        ASSERT_NE(curve, nullptr) << f;
        // The vertices are copied out before another frame is asked for, so the record does not
        // depend on how long the returned curve keeps its contents.
        inOrder.push_back(Vertices(*curve));
        CurveOrder order = *built.order;
        // A frame between two steps already has the later step's segments, so it is held against
        // that step: equal in count, but not yet in place.
        order.steps = frames.StepOf(f) + (frames.PartOf(f) > 0 ? 1 : 0);
        Built step(design);
        ASSERT_TRUE(BuildOrder(order, step.curve, step.next, BuildEnd::Stored(), nullptr).built);
        if (frames.PartOf(f) == 0) {
            EXPECT_EQ(inOrder.back(), Vertices(*step.curve)) << "frame " << f;
        } else {
            EXPECT_EQ(curve->SegmentCount, step.curve->SegmentCount) << "frame " << f;
            EXPECT_NE(inOrder.back(), Vertices(*step.curve)) << "frame " << f;
        }
    }
    // Jumps both back and forward, such as 9 to 4 and 3 to 8, so a frame can't rely on the one
    // before it having just been made.
    for (const int f : {9, 4, 5, 3, 8, 1, 0, 2}) {
        const PolyLine* curve = frames.Curve(f, nullptr);
        ASSERT_NE(curve, nullptr) << f;
        EXPECT_EQ(Vertices(*curve), inOrder[f]) << "frame " << f << " out of order";
    }
    // Frames run from 0 to Count() - 1; a number outside them gives null, as does any frame asked
    // of a refused order.
    EXPECT_EQ(frames.Curve(10, nullptr), nullptr);
    EXPECT_EQ(frames.Curve(-1, nullptr), nullptr);
    Built none(Bent(ModeNone, 3, 3));
    GrowthFrames refused(*none.order, 2);
    EXPECT_EQ(refused.Curve(0, nullptr), nullptr);
}

// A refused order leaves the stores and the picture as they were; a stopped one is not built.
TEST(BuildOrder, RefusedOrStoppedBuildsNothing) {
    // 15^6 = 11,390,625 segments, well over the million.
    Design tooMany = Bent(ModeTemplate1, 15, 6);
    Design none = Bent(ModeTemplate1, 4, 3);
    none.templates[0].on = false;
    for (const Design& design : {tooMany, none}) {
        Built built(design);
        // Seven segments mark the store, a count neither design could build, so any write by the
        // refused build would show.
        built.curve->MakeStraight(7);
        raster::Bitmap drawing(design.width, design.height);
        const BuildOutcome outcome =
            BuildOrder(*built.order, built.curve, built.next, BuildEnd::DrawnOn(drawing), nullptr);
        EXPECT_FALSE(outcome.built);
        EXPECT_NE(outcome.check.refusal, Refusal::None);
        EXPECT_EQ(built.curve->SegmentCount, 7);
        EXPECT_TRUE(drawing == raster::Bitmap(design.width, design.height));
    }

    Built stopped(Bent(ModeTemplate1, 4, 5));
    // Set before the build starts, so the outcome does not depend on timing. A stop is told from a
    // refusal by built being false while the refusal is None.
    const std::atomic<bool> stop{true};
    const BuildOutcome outcome =
        BuildOrder(*stopped.order, stopped.curve, stopped.next, BuildEnd::Stored(), nullptr, &stop);
    EXPECT_FALSE(outcome.built);
    EXPECT_EQ(outcome.check.refusal, Refusal::None);
    // A stopped build may leave some steps in the store, but not the finished 4^5 = 1024 segments.
    EXPECT_LT(stopped.curve->SegmentCount, 4 * 4 * 4 * 4 * 4);
}

}  // namespace
