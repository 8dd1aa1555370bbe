// Segment rules and the polygon base: the step by rules against the original step, the
// exact mirror and reversal, the count against a plain expansion, the gaps in drawing.
#include "geometry/CurveBase.h"
#include "geometry/CurveBuild.h"
#include "geometry/CurveView.h"
#include "geometry/PolyLine.h"
#include "geometry/RuledStep.h"
#include "geometry/SegmentCount.h"
#include "numbers/NearestDouble.h"
#include "raster/Bitmap.h"
#include "raster/Canvas.h"
#include "workers/StepWorkers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Shape {
    std::vector<std::pair<int, int>> vertices;  // in the template picture, (50, 50) to (150, 50)
    std::vector<SegmentRule> rules;             // empty: none set
};

std::unique_ptr<PolyLine> Template(const Shape& shape) {
    auto line = std::unique_ptr<PolyLine>(new PolyLine);
    line->SegmentCount = static_cast<std::int32_t>(shape.vertices.size()) - 1;
    for (std::size_t i = 0; i < shape.vertices.size(); ++i) {
        line->X[i] = shape.vertices[i].first;
        line->Y[i] = shape.vertices[i].second;
    }
    line->Ruled = !shape.rules.empty();
    for (std::size_t i = 0; i < shape.rules.size(); ++i) line->Rules[i] = shape.rules[i];
    return line;
}

// A bent line of a few segments with awkward coordinates, so that every rounding shows.
std::unique_ptr<PolyLine> Wiggle() {
    auto line = std::unique_ptr<PolyLine>(new PolyLine);
    line->SegmentCount = 5;
    const Extended xs[] = {Extended(10) / 3, Extended(200) / 7, 61, Extended(1000) / 11, 140, Extended(3001) / 13};
    const Extended ys[] = {Extended(50) / 3, 90, Extended(-70) / 9, 33, Extended(400) / 3, 12};
    for (int i = 0; i <= 5; ++i) {
        line->X[i] = xs[i];
        line->Y[i] = ys[i];
    }
    return line;
}

void ExpectSameVertices(const PolyLine& a, const PolyLine& b, const std::string& what) {
    ASSERT_EQ(a.SegmentCount, b.SegmentCount) << what;
    for (std::int32_t i = 0; i <= a.SegmentCount; ++i) {
        ASSERT_EQ(BitsOf(a.X[i]), BitsOf(b.X[i])) << what << " vertex " << i;
        ASSERT_EQ(BitsOf(a.Y[i]), BitsOf(b.Y[i])) << what << " vertex " << i;
    }
}

const Shape kBump{{{50, 50}, {83, 50}, {100, 21}, {117, 50}, {150, 50}}, {}};
const Shape kZig{{{50, 50}, {90, 80}, {150, 50}}, {}};

// The step by rules, with every rule the original one, is the original step to the bit,
// in every mode, on one thread or shared.
TEST(SegmentRules, OriginalRulesStepAsTheOriginalStep) {
    const auto t1 = Template(kBump);
    const auto t2 = Template(kZig);
    auto ruled1 = Template({kBump.vertices, std::vector<SegmentRule>(4, rule::ByMode)});
    auto ruled2 = Template({kZig.vertices, std::vector<SegmentRule>(2, rule::ByMode)});
    StepWorkers workers(3);
    for (const SubstitutionMode mode : {ModeTemplate1, ModeTemplate2, ModeAlternate}) {
        std::unique_ptr<PolyLine> plain(new PolyLine), plainNext(new PolyLine);
        std::unique_ptr<PolyLine> ruled(new PolyLine), ruledNext(new PolyLine);
        BuildCurve(plain, plainNext, mode, *t1, *t2, 6, 805, 531);
        BuildCurve(ruled, ruledNext, mode, *ruled1, *ruled2, 6, 805, 531, &workers);
        ASSERT_TRUE(ruled->Ruled);
        ExpectSameVertices(*plain, *ruled, "mode " + std::to_string(mode));
    }
}

// A mirrored copy is the copy of the template reflected across its base, and a reversed
// one the copy laid on the segment turned round, its vertices read backwards: in every bit.
TEST(SegmentRules, MirrorAndReverseAreExact) {
    const auto from = Wiggle();
    Shape reflected = kBump;
    for (auto& [x, y] : reflected.vertices) y = 100 - y;
    const auto plain = Template(kBump);
    const auto mirrored = Template(reflected);
    std::unique_ptr<PolyLine> a(new PolyLine), b(new PolyLine);

    auto withRule = [&](SegmentRule r) {
        auto ruled = Wiggle();
        ruled->Ruled = true;
        for (std::int32_t i = 0; i < ruled->SegmentCount; ++i) ruled->Rules[i] = r;
        return ruled;
    };
    ASSERT_TRUE(withRule(rule::Mirror)->Substitute(ModeTemplate1, *plain, *plain, *a));
    ASSERT_TRUE(from->Substitute(ModeTemplate1, *mirrored, *mirrored, *b));
    ExpectSameVertices(*a, *b, "mirror");
    for (std::int32_t i = 0; i < a->SegmentCount; ++i) EXPECT_EQ(a->Rules[i], rule::Mirror);

    // Reversed: each segment of the line turned round is substituted plainly, one at a time.
    for (const SegmentRule r : {rule::Reverse, SegmentRule(rule::Reverse | rule::Mirror)}) {
        const PolyLine& t = (r & rule::Mirror) != 0 ? *mirrored : *plain;
        ASSERT_TRUE(withRule(r)->Substitute(ModeTemplate1, *plain, *plain, *a));
        ASSERT_EQ(a->SegmentCount, 20);
        for (std::int32_t i = 1; i <= from->SegmentCount; ++i) {
            const auto back = Template({});
            back->SegmentCount = 1;
            back->X[0] = from->X[i];
            back->Y[0] = from->Y[i];
            back->X[1] = from->X[i - 1];
            back->Y[1] = from->Y[i - 1];
            ASSERT_TRUE(back->Substitute(ModeTemplate1, t, t, *b));
            for (std::int32_t j = 0; j <= 4; ++j) {
                const std::int32_t at = (i - 1) * 4 + j;
                EXPECT_EQ(BitsOf(a->X[at]), BitsOf(b->X[4 - j])) << int{r} << " segment " << i << " vertex " << j;
                EXPECT_EQ(BitsOf(a->Y[at]), BitsOf(b->Y[4 - j])) << int{r} << " segment " << i << " vertex " << j;
            }
        }
    }
}

// One step by the rules laid out one segment at a time with the original step: each copy
// is the plain copy of its template, reflected across its base where mirrored (the
// templates' vertices are whole numbers, so that reflecting them is exact), or laid on the
// segment turned round and read backwards where reversed; kept and hidden segments stay.
void StepBySegments(const PolyLine& from, SubstitutionMode mode, const PolyLine& t1, const PolyLine& t2,
                    PolyLine& dest) {
    std::unique_ptr<PolyLine> segment(new PolyLine), copy(new PolyLine), shape(new PolyLine);
    segment->SegmentCount = 1;
    std::int32_t at = 0;
    for (std::int32_t i = 1; i <= from.SegmentCount; ++i) {
        const SegmentRule r = from.RuleOf(i - 1);
        const int by = ReplacingTemplate(r, mode, i % 2 == 1);
        if (by == 0) {
            dest.Rules[at] = r;
            dest.X[at] = from.X[i - 1];
            dest.Y[at++] = from.Y[i - 1];
            continue;
        }
        const PolyLine& t = by == 1 ? t1 : t2;
        shape->SegmentCount = t.SegmentCount;
        for (std::int32_t k = 0; k <= t.SegmentCount; ++k) {
            shape->X[k] = t.X[k];
            shape->Y[k] = (r & rule::Mirror) != 0 ? 100 - t.Y[k] : t.Y[k];
        }
        const bool reversed = (r & rule::Reverse) != 0;
        const std::int32_t start = reversed ? i : i - 1, end = reversed ? i - 1 : i;
        segment->X[0] = from.X[start];
        segment->Y[0] = from.Y[start];
        segment->X[1] = from.X[end];
        segment->Y[1] = from.Y[end];
        ASSERT_TRUE(segment->Substitute(ModeTemplate1, *shape, *shape, *copy));
        const std::int32_t n = copy->SegmentCount;
        for (std::int32_t j = 0; j < n; ++j) {
            // The copy's segment takes its template segment's rule, flags combined with r's.
            const SegmentRule own = t.RuleOf(reversed ? n - 1 - j : j);
            dest.Rules[at] = static_cast<SegmentRule>(rule::Replacement(own) | ((own ^ r) & rule::FlagsMask));
            dest.X[at] = copy->X[reversed ? n - j : j];
            dest.Y[at++] = copy->Y[reversed ? n - j : j];
        }
    }
    dest.Ruled = true;
    dest.SegmentCount = at;
    dest.X[at] = from.X[from.SegmentCount];
    dest.Y[at] = from.Y[from.SegmentCount];
}

// Built by the rules, on one thread and shared among several, a curve has the vertices
// of its steps laid out one segment at a time, to the bit: flipped copies only, in each
// mode, and with kept and hidden segments and a template named.
TEST(SegmentRules, StepsLayCopiesAsThePlainStepPerSegment) {
    using namespace rule;
    struct Row {
        const char* name;
        SubstitutionMode mode;
        std::vector<SegmentRule> r1, r2;
    };
    const std::vector<Row> rows = {
        {"template 1 flipped", ModeTemplate1, {Mirror, ByMode, Reverse, Mirror | Reverse}, {}},
        {"template 2 flipped", ModeTemplate2, {}, {Reverse, Mirror, ByMode}},
        {"alternating flipped", ModeAlternate, {ByMode, Reverse, Mirror, ByMode}, {Mirror | Reverse, ByMode, Mirror}},
        {"alternating, kept and named",
         ModeAlternate,
         {Kept, Reverse, Template2, Mirror},
         {Hidden, Template1, Reverse}},
    };
    StepWorkers workers(3);
    for (const Row& row : rows) {
        Shape one = kBump, two = kZig;
        two.vertices.insert(two.vertices.begin() + 1, {70, 30});
        one.rules = row.r1;
        two.rules = row.r2;
        const auto t1 = Template(one);
        const auto t2 = Template(two);
        std::unique_ptr<PolyLine> laid(new PolyLine), next(new PolyLine);
        PutBase(*laid, {}, 805, 531);
        // Up to a step of over 4096 segments, which the threads share.
        for (int steps = 1; laid->SegmentCount <= 4096; ++steps) {
            StepBySegments(*laid, row.mode, *t1, *t2, *next);
            std::swap(laid, next);
            for (StepWorkers* shared : {static_cast<StepWorkers*>(nullptr), &workers}) {
                std::unique_ptr<PolyLine> curve(new PolyLine), store(new PolyLine);
                BuildCurve(curve, store, row.mode, *t1, *t2, steps, 805, 531, shared);
                const std::string what = std::string(row.name) + " step " + std::to_string(steps);
                ExpectSameVertices(*curve, *laid, what);
                for (std::int32_t i = 0; i < laid->SegmentCount; ++i)
                    ASSERT_EQ(curve->RuleOf(i), laid->Rules[i]) << what << " segment " << i;
            }
        }
    }
}

// The rules of a curve expanded one segment at a time, as the literature's rewriting
// does, without positions or geometry: each segment's rule becomes its copy's rules.
std::vector<SegmentRule> Expanded(std::vector<SegmentRule> line, SubstitutionMode mode,
                                  const std::vector<SegmentRule>& r1, const std::vector<SegmentRule>& r2, int steps) {
    for (int step = 0; step < steps; ++step) {
        std::vector<SegmentRule> next;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const SegmentRule s = line[i];
            const int by = ReplacingTemplate(s, mode, i % 2 == 0);
            if (by == 0) {
                next.push_back(s);
                continue;
            }
            const std::vector<SegmentRule>& t = by == 1 ? r1 : r2;
            for (std::size_t j = 0; j < t.size(); ++j) {
                const SegmentRule r = (s & rule::Reverse) != 0 ? t[t.size() - 1 - j] : t[j];
                next.push_back(static_cast<SegmentRule>(rule::Replacement(r) | ((s ^ r) & rule::FlagsMask)));
            }
        }
        line = std::move(next);
    }
    return line;
}

// The count before building is what the build makes, and what a plain expansion makes,
// step by step: kept and hidden segments, templates named by a segment (in use or not),
// reversed copies changing the alternation's positions, polygon bases of odd sides.
TEST(SegmentRules, CountIsWhatTheBuildMakes) {
    using namespace rule;
    struct Row {
        const char* name;
        SubstitutionMode mode;
        std::vector<SegmentRule> r1, r2;
        CurveBase base;
    };
    const std::vector<Row> rows = {
        {"kept and hidden", ModeTemplate1, {ByMode, Kept, Hidden, Reverse}, {ByMode, ByMode, ByMode}, {}},
        {"naming template 2", ModeAlternate, {Template2, ByMode, Reverse, Mirror}, {Template1, Hidden, Template2}, {}},
        {"template 2 off", ModeTemplate1, {Template2, ByMode, Kept, Template1}, {Hidden, Hidden, Hidden}, {}},
        {"alternating, reversed",
         ModeAlternate,
         {Reverse, ByMode, ByMode, Kept},
         {ByMode, Reverse | Mirror, Hidden},
         {5, false}},
        {"alternating, odd polygon",
         ModeAlternate,
         {ByMode, Hidden, ByMode, ByMode},
         {Reverse, ByMode, ByMode},
         {7, true}},
        {"template 2 alone", ModeTemplate2, {Hidden, Hidden, Hidden, Hidden}, {Kept, Reverse, Template1}, {4, false}},
    };
    for (const Row& row : rows) {
        Shape one = kBump, two = kZig;
        two.vertices.insert(two.vertices.begin() + 1, {70, 30});
        one.rules = row.r1;
        two.rules = row.r2;
        const auto t1 = Template(one);
        const auto t2 = Template(two);
        std::vector<SegmentTotal> counts;
        RuledSegmentCountAfter(9, row.mode, {4, row.r1.data()}, {3, row.r2.data()}, row.base.Segments(), &counts);
        ASSERT_EQ(counts.size(), 10u) << row.name;
        for (int steps = 0; steps <= 9; ++steps) {
            const std::vector<SegmentRule> expanded =
                Expanded(std::vector<SegmentRule>(static_cast<std::size_t>(row.base.Segments()), ByMode), row.mode,
                         row.r1, row.r2, steps);
            EXPECT_EQ(counts[static_cast<std::size_t>(steps)], expanded.size()) << row.name << " step " << steps;
            if (expanded.size() > 200'000) continue;
            std::unique_ptr<PolyLine> curve(new PolyLine), next(new PolyLine);
            BuildCurve(curve, next, row.mode, *t1, *t2, steps, 805, 531, nullptr, row.base);
            ASSERT_EQ(static_cast<std::size_t>(curve->SegmentCount), expanded.size()) << row.name << " step " << steps;
            for (std::size_t i = 0; i < expanded.size(); ++i) {
                ASSERT_EQ(curve->RuleOf(static_cast<std::int32_t>(i)), expanded[i])
                    << row.name << " step " << steps << " segment " << i;
            }
        }
    }
}

// Counts past 64 bits stay exact: template 1 of 15 segments, one kept and one hidden,
// makes 13^k replaced segments and 2 (13^k - 1) / 12 that stay, after k steps.
TEST(SegmentRules, CountsPast64BitsAreExact) {
    std::vector<SegmentRule> rules(15, rule::ByMode);
    rules[3] = rule::Kept;
    rules[9] = rule::Hidden | rule::Mirror;
    const SegmentTotal count = RuledSegmentCountAfter(20, ModeTemplate1, {15, rules.data()}, {2, nullptr}, 1);
    SegmentTotal power = 1;
    for (int k = 0; k < 20; ++k) power *= 13;
    EXPECT_EQ(count, power + 2 * (power - 1) / 12);
    EXPECT_GT(count, SegmentTotal{~std::uint64_t{0}});
    EXPECT_EQ(RuledSegmentCountAfter(20, ModeTemplate1, {15, rules.data()}, {2, nullptr}, 4),
              4 * (power + 2 * (power - 1) / 12));
    EXPECT_EQ(RuledSegmentCountAfter(5, ModeNone, {15, rules.data()}, {2, nullptr}, 1), 0u);
}

// A polygon base: closed to the bit, centred, its sides of one length, turning clockwise
// on screen outwards and counterclockwise inwards, within the drawing area.
TEST(SegmentRules, PolygonBases) {
    for (int sides = CurveBase::MinSides; sides <= CurveBase::MaxSides; ++sides) {
        for (const bool inwards : {false, true}) {
            std::unique_ptr<PolyLine> line(new PolyLine);
            PutBase(*line, {sides, inwards}, 568, 531);
            const std::string what = std::to_string(sides) + (inwards ? " inwards" : " outwards");
            ASSERT_EQ(line->SegmentCount, sides) << what;
            EXPECT_EQ(BitsOf(line->X[sides]), BitsOf(line->X[0])) << what;
            EXPECT_EQ(BitsOf(line->Y[sides]), BitsOf(line->Y[0])) << what;
            EXPECT_LT(line->X[0], line->X[1]) << what << ": the first side runs right";
            EXPECT_EQ(BitsOf(line->Y[0]), BitsOf(line->Y[1])) << what << ": level";
            double area = 0, longest = 0, shortest = 1e9;
            for (int i = 0; i < sides; ++i) {
                const double x0 = NearestDouble(line->X[i]), y0 = NearestDouble(line->Y[i]);
                const double x1 = NearestDouble(line->X[i + 1]), y1 = NearestDouble(line->Y[i + 1]);
                area += x0 * y1 - x1 * y0;
                const double side = std::hypot(x1 - x0, y1 - y0);
                longest = std::max(longest, side);
                shortest = std::min(shortest, side);
                EXPECT_NEAR(std::hypot(x0 - 284, y0 - 265.5), 212.4, 1e-9) << what;
            }
            EXPECT_LT(longest - shortest, 1e-9) << what;
            // With y down, a clockwise turn on screen has a positive shoelace sum.
            EXPECT_EQ(area > 0, !inwards) << what;
        }
    }
}

// Hidden segments are gaps in the drawing, in every view and when drawn in parts, and a
// template's are drawn: a template shows every segment.
TEST(SegmentRules, HiddenSegmentsAreGaps) {
    const auto line =
        Template({{{100, 100}, {200, 100}, {300, 100}, {400, 100}}, {rule::ByMode, rule::Hidden, rule::Kept}});
    raster::Bitmap picture(500, 200);
    raster::Canvas canvas(picture);
    line->Redraw(canvas, false);
    EXPECT_NE(picture.Pixel(150, 100), raster::Color::White);
    EXPECT_EQ(picture.Pixel(250, 100), raster::Color::White);
    EXPECT_NE(picture.Pixel(350, 100), raster::Color::White);
    line->RedrawInView(canvas, CurveView{Extended(1) / 2, 10, 10});
    EXPECT_EQ(picture.Pixel(135, 60), raster::Color::White);
    EXPECT_NE(picture.Pixel(85, 60), raster::Color::White);
    line->Redraw(canvas, true);
    EXPECT_NE(picture.Pixel(250, 100), raster::Color::White);
}

}  // namespace
