// Adding and removing a template's vertices: the other vertices keep their bits, the
// limits hold, and a press finds the segment it lies on.
#include "design/DesignFile.h"
#include "design/TemplateVertices.h"
#include "wording/DesignProblemText.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

// A negative index would turn into a huge one, so callers keep theirs within the arrays.
std::size_t At(std::int32_t index) { return static_cast<std::size_t>(index); }

// A template of `segments` segments bent so that no coordinate is a round number.
TemplateDesign Bent(std::int32_t segments) {
    TemplateDesign shape;
    shape.on = true;
    shape.segments = segments;
    // There is one vertex more than segments, hence the <=. For 3 segments x runs through about
    // 50, 83.3, 116.7 and 150; y is 50 at both ends and about 28.9 and 29.2 between.
    for (std::int32_t i = 0; i <= segments; ++i) {
        shape.x[At(i)] = Extended(100) / segments * i + 50;
        shape.y[At(i)] = i == 0 || i == segments ? Extended(50) : Extended(200) / 7 + Extended(i) / 3;
    }
    return shape;
}

TEST(TemplateVertices, EverySegmentSplitAndJoinedAgainGivesTheTemplateBackToTheBit) {
    // Stops one short of the maximum, since a full template cannot be split.
    for (std::int32_t segments = TemplateDesign::MinSegments; segments < TemplateDesign::MaxSegments; ++segments) {
        for (std::int32_t segment = 0; segment < segments; ++segment) {
            const TemplateDesign before = Bent(segments);
            TemplateDesign shape = before;
            ASSERT_TRUE(SplitSegment(shape, segment));
            ASSERT_EQ(shape.segments, segments + 1);
            for (std::int32_t i = 0; i <= segments; ++i) {
                // Vertices up to the segment's start stay, later ones move up by one. Splitting
                // segment 1 of 3 keeps 0 and 1, moves 2 and 3 to 3 and 4, and puts the new vertex
                // at 2.
                const std::int32_t moved = i <= segment ? i : i + 1;
                EXPECT_EQ(BitsOf(shape.x[At(moved)]), BitsOf(before.x[At(i)])) << segments << " " << segment;
                EXPECT_EQ(BitsOf(shape.y[At(moved)]), BitsOf(before.y[At(i)])) << segments << " " << segment;
            }
            // The new vertex is the midpoint, worked out here by the same Extended arithmetic so
            // that the rounding agrees too.
            EXPECT_EQ(BitsOf(shape.x[At(segment + 1)]),
                      BitsOf((before.x[At(segment)] + before.x[At(segment + 1)]) / 2));
            ASSERT_TRUE(RemoveVertex(shape, segment + 1));
            EXPECT_TRUE(SameBits(shape, before)) << segments << " " << segment;
        }
    }
}

// The ends never move, the count stays in 2..15, and a removed vertex leaves zeros behind
// it, as a template that never had it holds.
TEST(TemplateVertices, LimitsAndEndsHold) {
    TemplateDesign full = Bent(TemplateDesign::MaxSegments);
    const TemplateDesign fullBefore = full;
    EXPECT_FALSE(CanAddVertex(full));
    // Segment 3 exists in a full template, so the count alone is the reason to refuse. A refused
    // call must also leave the template untouched.
    EXPECT_FALSE(SplitSegment(full, 3));
    EXPECT_FALSE(AddVertex(full, 3, 1, 1));
    EXPECT_TRUE(SameBits(full, fullBefore));

    TemplateDesign two = Bent(2);
    const TemplateDesign twoBefore = two;
    EXPECT_FALSE(CanRemoveVertex(two));
    // Vertex 1 is an inner one, so only the minimum count forbids removing it.
    EXPECT_FALSE(RemoveVertex(two, 1));
    EXPECT_TRUE(SameBits(two, twoBefore));

    TemplateDesign three = Bent(3);
    const TemplateDesign threeBefore = three;
    // Three segments have vertices 0 to 3, of which 0 and 3 are the ends, and segments 0 to 2. So
    // 3 is a vertex that may not go, and no segment at all.
    for (const std::int32_t notInner : {-1, 0, 3, 4}) EXPECT_FALSE(RemoveVertex(three, notInner)) << notInner;
    for (const std::int32_t missing : {-1, 3}) EXPECT_FALSE(SplitSegment(three, missing)) << missing;
    EXPECT_TRUE(SameBits(three, threeBefore));

    // The end vertex moves down from slot 3 to slot 2, and slot 3 must be cleared.
    ASSERT_TRUE(RemoveVertex(three, 2));
    TemplateDesign expected = threeBefore;
    expected.segments = 2;
    expected.x[2] = threeBefore.x[3];
    expected.y[2] = threeBefore.y[3];
    expected.x[3] = 0;
    expected.y[3] = 0;
    EXPECT_TRUE(SameBits(three, expected));
}

// A design saved after a vertex was added reads back the same in every bit.
TEST(TemplateVertices, AnAddedVertexSurvivesTheDesignFile) {
    Design design = StartDesign();
    design.templates[0] = Bent(4);
    ASSERT_TRUE(SplitSegment(design.templates[0], 2));
    // Splitting gives 5 segments with the new vertex at 3; this adds a typed-in point in the first
    // segment, giving 6 and pushing that vertex to 4.
    ASSERT_TRUE(AddVertex(design.templates[0], 0, Extended(61), Extended(47)));
    const DesignReading reading = ReadDesignText(DesignText(design));
    ASSERT_TRUE(reading.design) << DesignProblemText(reading.problem);
    EXPECT_TRUE(SameBits(*reading.design, design));
}

struct ReachCase {
    const char* name;
    Extended x;
    Extended y;
    // The segment expected, or -1 when none is within reach.
    std::int32_t segment;
};

// GoogleTest finds this by argument lookup and prints the row's name in place of its raw bytes.
void PrintTo(const ReachCase& c, std::ostream* out) { *out << c.name; }

class SegmentReach : public ::testing::TestWithParam<ReachCase> {};

// The template: (50, 50) - (100, 50) - (150, 20).
TEST_P(SegmentReach, FindsTheNearestSegmentWithinThreePixels) {
    TemplateDesign shape;
    shape.segments = 2;
    shape.x = {50, 100, 150};
    shape.y = {50, 50, 20};
    EXPECT_EQ(SegmentWithinReach(shape, GetParam().x, GetParam().y), GetParam().segment);
}

// The reach includes exactly 3 and is measured to the segment, not its endless line: 47 is 3 from
// the end at 50 and counts, 46 is 4 away and does not. The point (101, 49) is about 1.41 from the
// first segment but 0.34 from the second, so the second wins. On the shared vertex both distances
// are 0 and the first is taken. Above the bend, the second segment is nearest at about 8.6, too
// far.
INSTANTIATE_TEST_SUITE_P(
    TemplateVertices, SegmentReach,
    ::testing::Values(ReachCase{"on_the_first", 75, 50, 0}, ReachCase{"on_the_second", 125, 35, 1},
                      ReachCase{"three_below", 75, 53, 0}, ReachCase{"just_beyond_three", 75, Extended(532) / 10, -1},
                      ReachCase{"nearer_the_second", 101, 49, 1}, ReachCase{"on_the_shared_vertex", 100, 50, 0},
                      ReachCase{"beyond_an_end", 47, 50, 0}, ReachCase{"far_beyond_an_end", 46, 50, -1},
                      ReachCase{"above_the_bend", 100, 40, -1}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
