// The curve core: exact extended arithmetic, the segment-count rule and drawing.
#include "geometry/CurveBuild.h"
#include "geometry/CurveView.h"
#include "geometry/PixelRounding.h"
#include "geometry/PolyLine.h"
#include "geometry/SegmentCount.h"
#include "geometry/StepDrawing.h"
#include "numbers/Extended.h"
#include "raster/Canvas.h"
#include "tests/support/ReferencePicture.h"
#include "workers/StepWorkers.h"

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#ifdef __linux__
#include <sched.h>

#include <cinttypes>
#include <cstdio>
#include <fstream>
#endif

namespace {

using Vertex = std::pair<Extended, Extended>;

// An empty list returns the store as allocated, with SegmentCount 0. Otherwise n vertices make n -
// 1 segments, so a single vertex such as {{50, 50}} also has SegmentCount 0 but does set vertex 0.
// The list must fit PolyLine's arrays, since the length is not checked here.
std::unique_ptr<PolyLine> NewPolyLine(std::initializer_list<Vertex> vertices = {}) {
    auto line = std::unique_ptr<PolyLine>(new PolyLine);
    if (vertices.size() == 0) return line;
    line->SegmentCount = static_cast<std::int32_t>(vertices.size()) - 1;
    std::int32_t i = 0;
    for (const auto& [x, y] : vertices) {
        line->X[i] = x;
        // The index advances on the Y store, after X has used it, so both halves of a vertex land
        // at the same place.
        line->Y[i++] = y;
    }
    return line;
}

TEST(PolyLineStore, NewPolyLineIsZeroFilled) {
    const auto line = NewPolyLine();
    EXPECT_EQ(line->SegmentCount, 0);
    // A polyline of N segments has N + 1 vertices, so index MaxSegments is the last vertex of the
    // fullest curve and must exist and be zero too.
    for (std::int32_t i : {0, 1, 500'000, PolyLine::MaxSegments}) {
        EXPECT_EQ(line->X[i], Extended(0));
        EXPECT_EQ(line->Y[i], Extended(0));
    }
    const auto large = std::unique_ptr<PolyLine>(new (PolyLine::Pages::Large) PolyLine);
    EXPECT_EQ(large->X[PolyLine::MaxSegments], Extended(0));
}

// With 2 segments the quotient 100 / 2 is 50, giving X = 50, 100, 150 on the level Y = 50. The
// template thus spans 100 units, the length that Substitute divides by.
TEST(PolyLineStore, MakeStraightFormsQuotientTimesIndexPlus50) {
    auto line = NewPolyLine();
    line->MakeStraight(2);
    EXPECT_EQ(line->SegmentCount, 2);
    for (int i = 0; i <= 2; ++i) {
        EXPECT_EQ(line->X[i], Extended(50) * i + 50);
        EXPECT_EQ(line->Y[i], Extended(50));
    }
    line->MakeStraight(3);
    EXPECT_EQ(line->SegmentCount, 3);
    // The quotient is rounded before it is multiplied. Since 100 / 3 is inexact, forming 100 * i /
    // 3 instead could differ in the last bit, and these comparisons are exact.
    for (int i = 0; i <= 3; ++i) EXPECT_EQ(line->X[i], (Extended(100) / 3) * i + 50) << i;
    EXPECT_EQ(line->X[3], Extended(150));
}

TEST(PolyLineStore, MakeStraightHoldsCountsToOneThroughMaxSegments) {
    auto line = NewPolyLine();
    // Counts below 1 become 1 and counts above MaxSegments become MaxSegments. In both cases the
    // last vertex must still come out at exactly 150, which for the largest count means a tiny
    // quotient multiplied back up without visible error.
    for (auto [asked, kept] : {std::pair{0, 1},
                               {-7, 1},
                               {INT32_MIN, 1},
                               {PolyLine::MaxSegments + 1, PolyLine::MaxSegments},
                               {INT32_MAX, PolyLine::MaxSegments}}) {
        line->MakeStraight(asked);
        EXPECT_EQ(line->SegmentCount, kept) << asked;
        EXPECT_EQ(line->X[kept], Extended(150)) << asked;
    }
}

TEST(PolyLineStore, CopyToCopiesAllEightyBits) {
    // All 64 significand bits are set, so a copy passing through a 53-bit double would round this
    // up to 2^101 and fail the comparison below.
    const Extended huge = ExtendedFromBits(16383 + 100, ~std::uint64_t{0});  // 2^101 less one place
    const auto source = NewPolyLine({{Extended(1) / 3, Extended(-2) / 7}, {huge, 5}});
    // The destination starts longer than the source, with 2 segments against 1, so that the test
    // can tell whether CopyTo touches vertices past the source's count.
    auto dest = NewPolyLine({{9, 9}, {9, 9}, {9, 9}});
    source->CopyTo(*dest);
    EXPECT_EQ(dest->SegmentCount, 1);
    EXPECT_EQ(dest->X[0], Extended(1) / 3);
    EXPECT_EQ(dest->Y[0], Extended(-2) / 7);
    EXPECT_EQ(dest->X[1], huge);
    EXPECT_EQ(dest->X[2], Extended(9));  // beyond the count: left alone
}

TEST(Substitution, MapsTheTemplateOntoTheSegmentTurnedWithIt) {
    // Relative to the template's origin (50, 50) the middle vertex is u = 50, v = -50. On the
    // segment (0, 0) to (100, 0), dx = 100 and dy = 0, which gives (50, -50). Reversed, dx = -100
    // starting from x = 100, so the same vertex lands at (50, 50): the bump turns with the
    // direction of travel.
    auto bump = NewPolyLine({{50, 50}, {100, 0}, {150, 50}});
    auto next = NewPolyLine();
    // (row name, segment, expected vertex 1)
    for (const auto& [name, segment, expected] :
         {std::tuple{"rightwards", std::pair{Vertex{0, 0}, Vertex{100, 0}}, Vertex{50, -50}},
          std::tuple{"leftwards", std::pair{Vertex{100, 0}, Vertex{0, 0}}, Vertex{50, 50}}}) {
        auto base = NewPolyLine({segment.first, segment.second});
        ASSERT_TRUE(base->Substitute(ModeTemplate1, *bump, *bump, *next)) << name;
        EXPECT_EQ(next->SegmentCount, 2) << name;
        EXPECT_EQ(next->X[0], segment.first.first) << name;
        EXPECT_EQ(next->X[1], expected.first) << name;
        EXPECT_EQ(next->Y[1], expected.second) << name;
        EXPECT_EQ(next->X[2], segment.second.first) << name;
    }
}

TEST(Substitution, EvaluatesTheFormulaInItsOrderInExtendedPrecision) {
    auto t = NewPolyLine({{50, 50}, {83, 95}, {117, 35}, {150, 50}});
    // Neither 378.3 nor 271.9 is exact in binary, so the last bits of the results depend on the
    // order of operations and on the precision, which round numbers would hide.
    const Extended endX = Extended(3783) / 10, endY = Extended(2719) / 10;  // 378.3, 271.9
    auto base = NewPolyLine({{189, 265}, {endX, endY}});
    auto next = NewPolyLine();
    ASSERT_TRUE(base->Substitute(ModeTemplate1, *t, *t, *next));
    const Extended px = 189, py = 265, dx = endX - 189, dy = endY - 265;
    for (int k = 0; k < 3; ++k) {
        const Extended u = t->X[k] - 50, v = t->Y[k] - 50;
        // The grouping is part of what is tested: multiply, divide by 100, add the start point,
        // then subtract the turned part. An algebraically equal rearrangement may round
        // differently and fail the exact comparison.
        EXPECT_EQ(next->X[k], ((u * dx) / 100 + px) - (v * dy) / 100) << k;
        EXPECT_EQ(next->Y[k], ((u * dy) / 100 + py) + (v * dx) / 100) << k;
    }
    // The last vertex must be the base segment's own end, bit for bit. The loop above therefore
    // stops before it, as the formula at u = 100 goes through the rounded difference dx and need
    // not return endX exactly.
    EXPECT_EQ(next->X[3], endX);
    EXPECT_EQ(next->Y[3], endY);
}

// Segments count from 1, so the first and third take template 1 (2 segments) and the second takes
// template 2 (3 segments). Neighbouring copies share their joining vertex, which leaves 7 segments
// and 8 vertices.
TEST(Substitution, AlternateTakesTemplate1OnOddSegmentsAndJoinsTheCopies) {
    auto t1 = NewPolyLine();
    auto t2 = NewPolyLine();
    t1->MakeStraight(2);
    t2->MakeStraight(3);
    t2->Y[1] = 80;
    auto curve = NewPolyLine({{0, 0}, {100, 0}, {200, 0}, {300, 0}});
    auto next = NewPolyLine();
    ASSERT_TRUE(curve->Substitute(ModeAlternate, *t1, *t2, *next));
    ASSERT_EQ(next->SegmentCount, 2 + 3 + 2);
    const Extended expectedX[] = {0, 50, 100, 100 + Extended(100) / 3, 100 + 2 * (Extended(100) / 3), 200, 250, 300};
    for (int i = 0; i <= 7; ++i) EXPECT_EQ(next->X[i], expectedX[i]) << i;
    // Template 2's vertex 1 has v = 80 - 50 = 30, and with dx = 100 it rises by 30 * 100 / 100 =
    // 30. Its index in the result is 3, the 2 segments of the first copy plus 1. Vertices 1 and 6
    // are the middles of the two straight copies.
    EXPECT_EQ(next->Y[3], Extended(30));  // template 2's bent vertex, on the second segment only
    EXPECT_EQ(next->Y[1] + next->Y[6], Extended(0));
}

// However many threads share a step, every bit of every vertex is the same.
TEST(Substitution, SharedBetweenThreadsGivesTheSameBits) {
    auto t1 = NewPolyLine({{50, 50}, {83, 95}, {117, 35}, {150, 50}});
    auto t2 = NewPolyLine({{50, 50}, {Extended(1) / 3, -7}, {150, 50}});
    std::unique_ptr<PolyLine> alone(new PolyLine), next(new PolyLine);
    BuildCurve(alone, next, ModeAlternate, *t1, *t2, 14, 805, 531);
    // The templates have 3 and 2 segments, so a step turns N segments into 3 for each odd one and
    // 2 for each even one: 1, 3, 8, 20, 50, 125, 313 and so on to 191,220 and, at step 14,
    // 478,050. Odd counts on the way make the alternation matter where threads split the work.
    ASSERT_EQ(alone->SegmentCount, 478'050);
    for (int helpers : {1, 2, 5}) {
        StepWorkers workers(helpers);
        std::unique_ptr<PolyLine> shared(new PolyLine), spare(new PolyLine);
        BuildCurve(shared, spare, ModeAlternate, *t1, *t2, 14, 805, 531, &workers);
        ASSERT_EQ(shared->SegmentCount, alone->SegmentCount) << helpers;
        std::int32_t differ = 0;
        for (std::int32_t i = 0; i <= alone->SegmentCount; ++i) {
            // Bits are compared because == calls +0 and -0 equal and never finds a NaN equal to
            // itself. The outcome is added as 0 or 1, so a vertex counts once even if both
            // coordinates differ, and a failure gives one total instead of thousands of messages.
            differ += BitsOf(shared->X[i]) != BitsOf(alone->X[i]) || BitsOf(shared->Y[i]) != BitsOf(alone->Y[i]);
        }
        EXPECT_EQ(differ, 0) << helpers;
    }
}

#ifdef __linux__
// A process kept to some processors (taskset, a container) has helpers for those alone.
TEST(StepWorkersCount, FollowsTheProcessorsTheProcessMayRunOn) {
    // The mask is kept whole because the test narrows it later and has to put it back.
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    const int cores = CPU_COUNT(&all);
    EXPECT_EQ(StepWorkers::HelpersForThisMachine(), std::max(cores, 1) - 1);
    cpu_set_t one;
    CPU_ZERO(&one);
    // The lowest processor in the present mask is taken, not simply number 0: the process may be
    // barred from 0, and setting a mask with no permitted processor fails.
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (!CPU_ISSET(cpu, &all)) continue;
        CPU_SET(cpu, &one);
        break;
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const int helpersOnOne = StepWorkers::HelpersForThisMachine();
    // The full mask is restored before the result is checked, so that later tests in this process
    // do not stay confined to one processor.
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(helpersOnOne, 0);
}

// The kilobytes of 2 MB pages in the mappings that hold [begin, end), from /proc/self/smaps.
long LargePageKilobytes(const void* begin, const void* end) {
    std::ifstream smaps("/proc/self/smaps");
    const auto low = reinterpret_cast<std::uintptr_t>(begin);
    const auto high = reinterpret_cast<std::uintptr_t>(end);
    bool inside = false;
    long total = 0;
    for (std::string line; std::getline(smaps, line);) {
        std::uintptr_t start = 0;
        std::uintptr_t stop = 0;
        // A mapping's header line opens with two hexadecimal addresses, and the lines after it
        // describe that mapping. A detail line cannot be taken for a header: for "AnonHugePages"
        // the first field reads "A" as hexadecimal, then finds "n" where "-" is needed, so fewer
        // than 2 fields are read.
        if (std::sscanf(line.c_str(), "%" SCNxPTR "-%" SCNxPTR " ", &start, &stop) == 2) {
            // This is the overlap test for two half-open ranges, and the answer holds for the
            // detail lines up to the next header. A mapping that only partly overlaps the range
            // still counts with its whole figure.
            inside = start < high && low < stop;
        } else if (long kilobytes = 0; inside && std::sscanf(line.c_str(), "AnonHugePages: %ld kB", &kilobytes) == 1) {
            total += kilobytes;
        }
    }
    return total;
}

// A build's stores take a 2 MB page only where a step fills most of one: the store whose
// largest step has 10,001 vertices (160 kB an array) none, the one of 100,001 (1.6 MB)
// one an array, Y as well as X. Where the system has no such pages, none at all.
TEST(PolyLineStore, BuildsTakeLargePagesOnlyWhereTheyFillThem) {
    auto curve = std::unique_ptr<PolyLine>(new (PolyLine::Pages::Large) PolyLine);
    auto next = std::unique_ptr<PolyLine>(new (PolyLine::Pages::Large) PolyLine);
    auto straight = NewPolyLine();
    // With 10 segments in the template, the five steps have 10, 100, 1,000, 10,000 and 100,000
    // segments. A vertex takes 16 bytes in an array, hence the sizes given above.
    straight->MakeStraight(10);
    BuildCurve(curve, next, ModeTemplate1, *straight, *straight, 5, 568, 531);
    ASSERT_EQ(curve->SegmentCount, 100'000);
    const auto pages = [](const Extended* array) { return LargePageKilobytes(array, array + PolyLine::PointCapacity); };
    // The limit of 2,048 kB is one 2 MB page. The check is an upper bound because the system may
    // grant none, while the store holding the smaller steps must show exactly 0.
    EXPECT_LE(pages(curve->X), 2048);
    EXPECT_LE(pages(curve->Y), 2048);
    EXPECT_EQ(pages(next->X), 0);
    EXPECT_EQ(pages(next->Y), 0);
}
#endif

// A curve that is only drawn draws its last two steps as they are made: the picture is
// the one the stored curve gives, for every way of sharing the steps, every mode, vertices
// far beyond the canvas (and NaN), a template of no segments, builds of one step and of
// two, and builds that end early, at the last step or the one before.
TEST(Substitution, DrawingTheLastStepUnstoredGivesTheStoredCurvesPicture) {
    // The product is formed in Extended because 10^30 does not fit a 64-bit integer, while 10^15
    // does.
    const Extended far = Extended(1'000'000'000'000'000) * 1'000'000'000'000'000;  // 10^30
    auto bent1 = NewPolyLine({{50, 50}, {83, 95}, {117, 35}, {150, 50}});
    auto bent2 = NewPolyLine({{50, 50}, {Extended(1) / 3, -7}, {150, 50}});
    auto wild = NewPolyLine({{50, 50}, {100, far}, {150, 50}});
    auto empty = NewPolyLine({{50, 50}});
    auto fifteen = NewPolyLine();
    fifteen->MakeStraight(15);
    struct Row {
        const char* name;
        SubstitutionMode mode;
        const PolyLine& t1;
        const PolyLine& t2;
        int steps;
    };
    // The two rows that end early rest on the limit of 1,000,000 segments. With 15 segments a
    // template, five steps give 759,375 and a sixth would give 11,390,625. Asking for 6 steps is
    // thus refused at the last step, and asking for 7 at the one before it.
    const Row rows[] = {
        {"alternate", ModeAlternate, *bent1, *bent2, 14},   {"template 2", ModeTemplate2, *bent1, *bent2, 12},
        {"far and NaN", ModeTemplate1, *wild, *wild, 13},   {"no segments", ModeAlternate, *bent2, *empty, 14},
        {"ends early", ModeTemplate1, *fifteen, *bent1, 6}, {"ends earlier", ModeTemplate1, *fifteen, *bent1, 7},
        {"no step", ModeTemplate1, *bent1, *bent1, 0},      {"one step", ModeAlternate, *bent1, *bent2, 1},
        {"two steps", ModeAlternate, *bent1, *bent2, 2},    {"no template", ModeNone, *bent1, *bent1, 3},
    };
    for (const Row& row : rows) {
        // The reference picture comes from the stored route, BuildCurve followed by Redraw. The
        // drawn route is then compared with it for each number of helpers.
        std::unique_ptr<PolyLine> stored(new PolyLine), next(new PolyLine);
        BuildCurve(stored, next, row.mode, row.t1, row.t2, row.steps, 805, 531);
        raster::Bitmap expected(805, 531);
        raster::Canvas canvas(expected);
        stored->Redraw(canvas, false);
        // The value -1 stands for passing no pool at all, while 0 passes a pool without helpers. A
        // pool is constructed either way, so its count is raised to at least 0.
        for (int helpers : {-1, 0, 1, 2}) {
            StepWorkers workers(std::max(helpers, 0));
            std::unique_ptr<PolyLine> curve(new PolyLine), spare(new PolyLine);
            raster::Bitmap drawing(805, 531);
            drawing.View().At(3, 3) = raster::Color::Black;  // cleared first, as Redraw clears
            BuildAndDrawCurve(curve, spare, row.mode, row.t1, row.t2, row.steps, drawing,
                              helpers < 0 ? nullptr : &workers);
            EXPECT_TRUE(SamePicture(row.name, expected, drawing)) << helpers << " helpers";
        }
    }
    // Segments of several pixels, apart from each other, so that the ones joining the
    // threads' parts show: a serpentine of rows of 80.
    auto serpentine = NewPolyLine();
    // The count is set by hand because the helper was given no vertices. The 5,000 points stay
    // inside the 805 by 531 picture: x reaches 9.75 * 79 + 12 = 782.25 and y stays below 507.
    serpentine->SegmentCount = 4999;
    for (std::int32_t i = 0; i <= 4999; ++i) {
        const std::int32_t row = i / 80;
        // Odd rows run from right to left, so the step to the next row is a short drop at the same
        // side and not a long line back across the picture.
        const std::int32_t column = row % 2 == 0 ? i % 80 : 79 - i % 80;
        serpentine->X[i] = Extended(39) / 4 * column + 12;
        serpentine->Y[i] = 8 * row + 10 + Extended(i % 3) / 3;
    }
    std::unique_ptr<PolyLine> stored(new PolyLine), twice(new PolyLine);
    // The 3-segment template makes 4,999 * 3 = 14,997 segments, and the second substitution
    // 44,991, both well within the limit.
    ASSERT_TRUE(serpentine->Substitute(ModeTemplate1, *bent1, *bent1, *stored));
    ASSERT_TRUE(stored->Substitute(ModeTemplate1, *bent1, *bent1, *twice));
    raster::Bitmap expected(805, 531), expectedTwice(805, 531);
    raster::Canvas canvas(expected), canvasTwice(expectedTwice);
    stored->Redraw(canvas, false);
    twice->Redraw(canvasTwice, false);
    for (int helpers : {1, 2, 6}) {
        StepWorkers workers(helpers);
        raster::Bitmap drawing(805, 531);
        // The same bitmap serves both calls below and is not cleared in between, so RedrawTwoSteps
        // has to wipe the one-step picture itself to match its own reference.
        ASSERT_TRUE(RedrawStep(*serpentine, ModeTemplate1, *bent1, *bent1, drawing, &workers));
        EXPECT_TRUE(SamePicture("serpentine", expected, drawing)) << helpers << " helpers";
        // The step before made in runs whose ends fall anywhere in the copies.
        ASSERT_TRUE(RedrawTwoSteps(*serpentine, ModeTemplate1, *bent1, *bent1, drawing, &workers));
        EXPECT_TRUE(SamePicture("serpentine, two steps", expectedTwice, drawing)) << helpers << " helpers";
    }
    // A picture too large for a copy for every helper is drawn in fewer parts.
    raster::Bitmap large(2900, 2900);
    raster::Canvas largeCanvas(large);
    stored->Redraw(largeCanvas, false);
    StepWorkers workers(5);
    raster::Bitmap drawing(2900, 2900);
    ASSERT_TRUE(RedrawStep(*serpentine, ModeTemplate1, *bent1, *bent1, drawing, &workers));
    EXPECT_TRUE(SamePicture("serpentine, large", large, drawing));
}

TEST(Substitution, RefusesWhatWouldOverflowOrAlias) {
    auto t = NewPolyLine();
    t->MakeStraight(15);
    auto curve = NewPolyLine();
    // The product is 1,000,005, just over the limit; 66,666 segments would give 999,990 and fit.
    curve->SegmentCount = 66'667;  // 66,667 * 15 > 1,000,000
    auto next = NewPolyLine();
    EXPECT_FALSE(curve->Substitute(ModeTemplate1, *t, *t, *next));
    // A refusal leaves the destination's count as it was, so a caller can go on using what it
    // held.
    EXPECT_EQ(next->SegmentCount, 0);
    curve->SegmentCount = 1;
    EXPECT_FALSE(curve->Substitute(ModeNone, *t, *t, *next));
    EXPECT_FALSE(curve->Substitute(static_cast<SubstitutionMode>(7), *t, *t, *next));
    // The destination may be neither the source nor a template, because vertices still to be read
    // would be overwritten. The next line shows that template 2 is checked even in a mode named
    // for template 1. The final call succeeds with separate stores.
    EXPECT_FALSE(curve->Substitute(ModeTemplate1, *t, *t, *curve));
    EXPECT_FALSE(curve->Substitute(ModeTemplate1, *t, *next, *next));
    EXPECT_TRUE(curve->Substitute(ModeTemplate1, *t, *t, *next));
}

TEST(SegmentCount, FollowsTheRuleExactly) {
    struct Row {
        const char* name;
        std::int64_t steps;
        SubstitutionMode mode;
        int t1, t2;
        SegmentTotal expected;
    };
    // In the alternate rows with templates of 2 and 3, one segment becomes 2, then 2 + 3 = 5, then
    // 3 * 2 + 2 * 3 = 12. The total is computed far beyond what a store can hold: 2^127 is still
    // exact and 2^128 saturates. The 15^20 row is built from two parts because no 64-bit literal
    // can hold it. The rows with INT64_MAX steps also require an early stop, since counting
    // through that many steps would never finish.
    const Row rows[] = {
        {"none", 5, ModeNone, 2, 2, 0},
        {"startup", 5, ModeTemplate1, 2, 2, 32},
        {"template2_only", 5, ModeTemplate2, 3, 2, 32},
        {"zero_steps", 0, ModeAlternate, 2, 3, 1},
        {"negative_steps", -3, ModeTemplate1, 2, 3, 1},
        {"alternate_1", 1, ModeAlternate, 2, 3, 2},
        {"alternate_2", 2, ModeAlternate, 2, 3, 5},
        {"alternate_3", 3, ModeAlternate, 2, 3, 12},
        {"alternate_3x2_1", 1, ModeAlternate, 3, 2, 3},
        {"two_to_19", 19, ModeTemplate1, 2, 2, 524'288},
        {"fifteen_to_5", 5, ModeTemplate1, 15, 2, 759'375},
        {"exactly_max", 6, ModeTemplate2, 2, 10, 1'000'000},
        {"two_to_20", 20, ModeTemplate1, 2, 2, 1'048'576},
        {"fifteen_to_6", 6, ModeTemplate1, 15, 2, 11'390'625},
        {"four_to_16", 16, ModeTemplate1, 4, 2, SegmentTotal{1} << 32},
        {"fifteen_to_8", 8, ModeTemplate1, 15, 2, 2'562'890'625ULL},
        {"fifteen_to_20", 20, ModeTemplate1, 15, 2, SegmentTotal{332'525'673'007'965'087ULL} * 1'000'000 + 890'625},
        {"two_to_127", 127, ModeTemplate1, 2, 2, SegmentTotal{1} << 127},
        {"two_to_128_saturates", 128, ModeTemplate1, 2, 2, SegmentTotalSaturated},
        {"huge_steps_saturate", INT64_MAX, ModeAlternate, 15, 15, SegmentTotalSaturated},
        {"one_segment_templates_never_grow", INT64_MAX, ModeAlternate, 1, 1, 1},
    };
    // The comparison sits inside EXPECT_TRUE, so a failing row reports its name and not the two
    // totals.
    for (const Row& row : rows)
        EXPECT_TRUE(SegmentCountAfter(row.steps, row.mode, row.t1, row.t2) == row.expected) << row.name;
}

TEST(SegmentCount, TextIsDecimalAndTruthfulWhenSaturated) {
    EXPECT_EQ(SegmentTotalText(0), "0");
    EXPECT_EQ(SegmentTotalText(1'048'576), "1048576");
    EXPECT_EQ(SegmentTotalText(SegmentCountAfter(20, ModeTemplate1, 15, 2)), "332525673007965087890625");
    // This is 2^128 - 2, the largest total still printed as a number. The saturated value 2^128 -
    // 1 means "at least this much", about 3.4 * 10^38, so the text "> 10^38" holds for it.
    EXPECT_EQ(SegmentTotalText(SegmentTotalSaturated - 1), "340282366920938463463374607431768211454");
    EXPECT_EQ(SegmentTotalText(SegmentTotalSaturated), "> 10^38");
}

TEST(PixelRounding, NearestWithTiesToEvenAndNothingBeyondTheCanvasRange) {
    // Halves go to the even neighbour, so 2.5 gives 2 while 3.5 gives 4, and the negatives mirror
    // them. The range includes 2^61 itself; near there extended values lie at most a quarter
    // apart, so adding 2 gives a distinct value that is refused. NaN and infinity give no pixel
    // either.
    const std::pair<Extended, std::optional<std::int64_t>> rows[] = {
        {Extended(5) / 2, 2},
        {Extended(7) / 2, 4},
        {Extended(-5) / 2, -2},
        {Extended(-7) / 2, -4},
        {ExtendedFromBits(16384, 0x9FFF'FFFF'FFFF'FFFF), 2},  // 2.5 less one place
        {Extended(std::int64_t{1} << 61), std::int64_t{1} << 61},
        {Extended(std::int64_t{1} << 61) + 2, std::nullopt},
        {-Extended(std::int64_t{1} << 62), std::nullopt},
        {Extended(0) / Extended(0), std::nullopt},
        {Extended(1) / Extended(0), std::nullopt}};
    // The message shows the coordinate in thousandths, so a failure at 2.5 reads 2500.
    for (const auto& [coordinate, pixel] : rows)
        EXPECT_EQ(RoundToPixel(coordinate), pixel) << RoundToInt64(coordinate * 1000);
}

TEST(PolyLineDraw, NoSegmentsDrawsOneMarkAndCopiesDrawTheSame) {
    raster::Bitmap picture(8, 8);
    raster::Canvas canvas(picture);
    const auto dot = NewPolyLine({{Extended(7) / 2, Extended(5) / 2}});
    dot->Draw(canvas, false);
    // Both coordinates are ties: 3.5 rounds up to 4 and 2.5 down to 2. Without marks a lone vertex
    // moves the pen and leaves the picture blank.
    EXPECT_EQ(canvas.PenPosition(), (raster::Point{4, 2}));
    EXPECT_TRUE(SamePicture("no-segments", raster::Bitmap(8, 8), picture));
    // The mark is a ring around pixel (4, 2) covering columns 2 to 5 and rows 0 to 3, that is,
    // from 2 before the vertex up to but not including 2 after it.
    dot->Draw(canvas, true);
    EXPECT_TRUE(SamePicture("one-mark",
                            PictureFromRows({"...##...", "..#..#..", "..#..#..", "...##...", "........", "........",
                                             "........", "........"}),
                            picture));

    const Extended far = Extended(1'000'000'000'000'000) * 1'000'000'000'000'000;  // 10^30
    // The vertices mix a tie at 7.5, a point left of the picture and one at 10^30, so a copy that
    // lost precision or range would have places to show it.
    const auto zigzag = NewPolyLine({{0, 0}, {Extended(15) / 2, 3}, {-20, 7}, {far, -far}, {3, 6}});
    raster::Bitmap original(8, 8), copied(8, 8);
    raster::Canvas originalCanvas(original), copiedCanvas(copied);
    zigzag->Draw(originalCanvas, true);
    auto copy = NewPolyLine();
    zigzag->CopyTo(*copy);
    copy->Draw(copiedCanvas, true);
    EXPECT_TRUE(SamePicture("copy", original, copied));

    raster::Bitmap plain(8, 8);
    raster::Canvas plainCanvas(plain);
    zigzag->Draw(plainCanvas, false);
    copy->Redraw(copiedCanvas, false);  // clears the marks and redraws without them
    EXPECT_TRUE(SamePicture("redraw", plain, copied));
    EXPECT_EQ(copiedCanvas.BrushColor(), raster::Color::White);
}

// Redraw leaves a picture of any size wholly white, the widest ones included: the edges of
// the clearing rectangle must not cross it.
TEST(PolyLineDraw, RedrawClearsPicturesOfEverySizeWhole) {
    // The lone vertex lies off the picture and has no segments, so anything Redraw leaves behind
    // comes from the clearing alone.
    const auto nothing = NewPolyLine({{-5, -5}});
    // The sizes lie on both sides of 10,000 in width and in height. The other dimension stays at 2
    // or 3 to keep the bitmaps small.
    for (auto [width, height] :
         {std::pair{9999, 2}, {10000, 3}, {10001, 2}, {12000, 3}, {2, 10000}, {3, 10001}, {2, 12000}}) {
        raster::Bitmap picture(width, height);
        raster::Canvas canvas(picture);
        canvas.SetBrushColor(raster::Color::Black);
        // The rectangle reaches one pixel past each side, so its outline falls outside and the
        // black fill covers the whole picture before Redraw must remove it.
        canvas.Rectangle(-1, -1, width + 1, height + 1);
        nothing->Redraw(canvas, false);
        EXPECT_TRUE(SamePicture("redraw-" + std::to_string(width) + "x" + std::to_string(height),
                                raster::Bitmap(width, height), picture));
    }
}

// Drawing through a view is drawing the points x * scale + offset, worked out in extended
// precision before rounding, at any scale, points far off the picture included; the
// original view is Draw itself.
TEST(PolyLineDraw, ThroughAViewDrawsTheScaledAndMovedPoints) {
    const auto bent = NewPolyLine({{Extended(1) / 3, 2}, {Extended(7) / 3, Extended(5) / 2}, {4, Extended(1) / 7}});
    const Extended big = std::int64_t{1} << 40;
    // In the view at scale 2^40 the offsets cancel the first vertex's huge product, 2^40 / 3 -
    // 2^40 / 3 + 4, and put it near (4, 2), while the second lands about 2.2 * 10^12 pixels to the
    // right. Rounding before the offset is added, or working in fewer bits, could shift what is
    // drawn.
    const CurveView views[] = {{1, 0, 0},
                               {2, Extended(1) / 3, -1},
                               {64, -100, -3},
                               {big, -big / 3 + 4, -big * 2 + 2},
                               {Extended(1) / 16, Extended(5) / 2, 3}};
    for (const CurveView& view : views) {
        raster::Bitmap through(24, 20), direct(24, 20);
        raster::Canvas throughCanvas(through), directCanvas(direct);
        bent->RedrawInView(throughCanvas, view);
        const auto moved = NewPolyLine();
        moved->SegmentCount = bent->SegmentCount;
        for (std::int32_t i = 0; i <= bent->SegmentCount; ++i) {
            // The expected points use the same order, product first and then offset, so they round
            // as the view's points are meant to.
            moved->X[i] = bent->X[i] * view.scale + view.offsetX;
            moved->Y[i] = bent->Y[i] * view.scale + view.offsetY;
        }
        moved->Redraw(directCanvas, false);
        EXPECT_TRUE(SamePicture("view", direct, through));
    }
}

// A long polyline drawn in parts on the workers' threads gives the picture, and leaves the
// pen where, a drawing on one thread does: far-off vertices, ones that are no number and
// repeated pixels fall at the parts' joins as anywhere else.
TEST(PolyLineDraw, InPartsOnTheWorkersDrawsWhatOneThreadDraws) {
    // Rows of zigzags whose every segment has pixels of its own.
    std::unique_ptr<PolyLine> curve = NewPolyLine();
    const std::int32_t n = 6000;
    curve->SegmentCount = n;
    for (std::int32_t i = 0; i <= n; ++i) {
        curve->X[i] = Extended(i % 100) * 4 + Extended(1) / 3;
        curve->Y[i] = (i / 100) * 5 + (i % 2) * 3;
    }
    const Extended zero = 0;
    // This is 2^64, beyond the 2^61 up to which RoundToPixel gives a pixel.
    const Extended far = Extended(std::int64_t{1} << 62) * 4;
    // Equal shares would meet at vertex 3,000 for two parts and at 2,000 and 4,000 for three.
    // Around each such place there is a repeated pixel just before, a far vertex on it and a NaN
    // just after, so a part must start correctly although its neighbouring vertices cannot simply
    // be drawn.
    for (const std::int32_t join : {n / 2, n / 3, 2 * n / 3}) {
        curve->X[join] = far;
        // The NaN comes from dividing Extended variables, because 0 / 0 on integers is undefined.
        curve->Y[join + 1] = zero / zero;
        curve->X[join - 1] = curve->X[join - 2];
        curve->Y[join - 1] = curve->Y[join - 2];
    }
    const CurveView views[] = {{}, {Extended(7) / 3, -40, Extended(-1) / 3}};
    for (const CurveView& view : views) {
        raster::Bitmap alone(400, 300);
        raster::Canvas aloneCanvas(alone);
        curve->RedrawInView(aloneCanvas, view);
        for (const int helpers : {1, 2, 3}) {
            StepWorkers workers(helpers);
            raster::Bitmap shared(400, 300);
            raster::Canvas sharedCanvas(shared);
            curve->RedrawInView(sharedCanvas, view, &workers);
            EXPECT_TRUE(SamePicture("parts-" + std::to_string(helpers), alone, shared));
            // The pen is compared as well as the picture, since drawing in parts must also leave
            // the canvas where the last vertex would have put it.
            EXPECT_EQ(sharedCanvas.PenPosition().x, aloneCanvas.PenPosition().x);
            EXPECT_EQ(sharedCanvas.PenPosition().y, aloneCanvas.PenPosition().y);
        }
    }
    // A drawing area shrunk to nothing has no pixels to share.
    StepWorkers workers(1);
    // There is nothing to compare here: the case passes when the calls return, with no width to
    // divide in one and no height in the other.
    for (const auto& [width, height] : {std::pair{0, 300}, std::pair{400, 0}}) {
        raster::Bitmap none(width, height);
        raster::Canvas canvas(none);
        curve->RedrawInView(canvas, CurveView{}, &workers);
    }
}

TEST(PolyLineDraw, SegmentsFromFarBeyondTheCanvasRangeStillCrossThePicture) {
    raster::Bitmap picture(6, 5);
    raster::Canvas canvas(picture);
    const Extended far = Extended(1'000'000'000'000'000) * 1'000'000'000'000'000;      // 10^30
    // The exponent field holds 16383 + 13000 and the significand just its leading bit, which makes
    // exactly 2^13000. A double ends near 2^1024, so this vertex exists in extended precision
    // alone.
    const Extended farther = ExtendedFromBits(16383 + 13000, std::uint64_t{1} << 63);  // 2^13000
    // The first segment runs level through row 1 and fills it, though both ends are 10^30 away.
    // The last vertex, 3.4 rounded to row 3, carries the one visible mark, in columns 2 to 5 and
    // rows 1 to 4. Its white inside covers the end of the line arriving down column 4 from the far
    // vertex.
    NewPolyLine({{-far, 1}, {far, 1}, {4, farther}, {4, Extended(34) / 10}})->Draw(canvas, true);
    EXPECT_TRUE(SamePicture("far", PictureFromRows({"......", "######", "..#..#", "..#..#", "...##."}), picture));
}

}  // namespace
