// The curve partway from one step to the next: a tiny design's frames worked out by hand,
// and a ruled step whose kept, hidden, mirrored and reversed segments each bend as theirs.
#include "geometry/PolyLine.h"
#include "geometry/StepMorph.h"
#include "numbers/NearestDouble.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace {

std::unique_ptr<PolyLine> Line(const std::vector<std::pair<Extended, Extended>>& vertices,
                               const std::vector<SegmentRule>& rules = {}) {
    auto line = std::unique_ptr<PolyLine>(new PolyLine);
    line->SegmentCount = static_cast<std::int32_t>(vertices.size()) - 1;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        line->X[i] = vertices[i].first;
        line->Y[i] = vertices[i].second;
    }
    line->Ruled = !rules.empty();
    for (std::size_t i = 0; i < rules.size(); ++i) line->Rules[i] = rules[i];
    return line;
}

// The base segment (120, 100)-(240, 100) and a template of three segments: its copy is
// (120, 100), (144, 64), (204, 76), (240, 100), and the straight segment cut in three
// (120, 100), (160, 100), (200, 100), (240, 100). A quarter of the way, the inner
// vertices are at (160 - 16/4, 100 - 36/4) and (200 + 4/4, 100 - 24/4); three quarters,
// (160 - 48/4, 100 - 108/4) and (200 + 12/4, 100 - 72/4): whole numbers, exact in any
// binary type.
TEST(StepMorph, BendsEachSegmentTowardsItsCopy) {
    const auto base = Line({{120, 100}, {240, 100}});
    const auto shape = Line({{50, 50}, {70, 20}, {120, 30}, {150, 50}});
    const auto next = std::unique_ptr<PolyLine>(new PolyLine);
    ASSERT_TRUE(base->Substitute(ModeTemplate1, *shape, *shape, *next));
    const struct {
        int part;
        std::vector<std::pair<int, int>> vertices;
    } cases[] = {
        {1, {{120, 100}, {156, 91}, {201, 94}, {240, 100}}},
        {3, {{120, 100}, {148, 73}, {203, 82}, {240, 100}}},
    };
    const auto frame = std::unique_ptr<PolyLine>(new PolyLine);
    for (const auto& c : cases) {
        ASSERT_TRUE(MorphStep(*base, *next, ModeTemplate1, *shape, *shape, c.part, 4, *frame)) << c.part;
        ASSERT_EQ(frame->SegmentCount, 3);
        for (int m = 0; m <= 3; ++m) {
            EXPECT_TRUE(BitsOf(frame->X[m]) == BitsOf(Extended(c.vertices[m].first))) << c.part << " x" << m;
            EXPECT_TRUE(BitsOf(frame->Y[m]) == BitsOf(Extended(c.vertices[m].second))) << c.part << " y" << m;
        }
    }
    // Not the step's ends, and not the step after `from`: nothing is made.
    for (const int part : {0, 4}) EXPECT_FALSE(MorphStep(*base, *next, ModeTemplate1, *shape, *shape, part, 4, *frame));
    EXPECT_FALSE(MorphStep(*base, *base, ModeTemplate1, *shape, *shape, 1, 4, *frame));
    EXPECT_FALSE(MorphStep(*base, *next, ModeTemplate1, *shape, *shape, 1, 4, *next));
}

// Alternating templates of two and three segments over a line whose segments are by
// mode, kept, hidden, mirrored onto template 2 and reversed: halfway, each vertex of a
// copy is the midpoint of its place on the straight segment and its place in the copy,
// the segments left as they are stay, and the frame has the next step's gaps.
TEST(StepMorph, FollowsEachSegmentsRule) {
    const auto from = Line({{Extended(10) / 3, Extended(50) / 3},
                            {Extended(200) / 7, 90},
                            {61, Extended(-70) / 9},
                            {Extended(1000) / 11, 33},
                            {140, Extended(400) / 3},
                            {Extended(3001) / 13, 12}},
                           {rule::ByMode, rule::Kept, rule::Hidden, rule::Template2 | rule::Mirror, rule::Reverse});
    const auto t1 = Line({{50, 50}, {80, 10}, {110, 70}, {150, 50}});
    const auto t2 = Line({{50, 50}, {100, 20}, {150, 50}});
    const auto to = std::unique_ptr<PolyLine>(new PolyLine);
    ASSERT_TRUE(from->Substitute(ModeAlternate, *t1, *t2, *to));
    const int copies[] = {3, 1, 1, 2, 3};  // odd positions take template 1
    ASSERT_EQ(to->SegmentCount, 10);
    const auto frame = std::unique_ptr<PolyLine>(new PolyLine);
    ASSERT_TRUE(MorphStep(*from, *to, ModeAlternate, *t1, *t2, 1, 2, *frame));
    ASSERT_EQ(frame->SegmentCount, to->SegmentCount);
    int at = 0;
    for (int i = 1; i <= 5; ++i) {
        const double px = NearestDouble(from->X[i - 1]), py = NearestDouble(from->Y[i - 1]);
        const double qx = NearestDouble(from->X[i]), qy = NearestDouble(from->Y[i]);
        const int k = copies[i - 1];
        for (int m = 0; m <= k; ++m) {
            const double sx = px + (qx - px) * m / k, sy = py + (qy - py) * m / k;
            EXPECT_NEAR(NearestDouble(frame->X[at + m]), (sx + NearestDouble(to->X[at + m])) / 2, 1e-9)
                << i << ":" << m;
            EXPECT_NEAR(NearestDouble(frame->Y[at + m]), (sy + NearestDouble(to->Y[at + m])) / 2, 1e-9)
                << i << ":" << m;
        }
        EXPECT_TRUE(BitsOf(frame->X[at + k]) == BitsOf(from->X[i])) << "the end of segment " << i;
        at += k;
    }
    EXPECT_TRUE(frame->Ruled);
    for (int s = 0; s < to->SegmentCount; ++s) EXPECT_EQ(frame->Rules[s], to->Rules[s]) << s;
}

}  // namespace
