// The pixel rules of the canvas on small shapes, and its behaviour beyond what a picture
// shows: lines from far outside, huge and degenerate figures, resizing.
#include "raster/Canvas.h"
#include "raster/Line.h"
#include "tests/support/ReferenceLine.h"
#include "tests/support/ReferencePicture.h"

#include <cstdint>

namespace {

using raster::Bitmap;
using raster::Canvas;

struct LineCase {
    const char* name;
    std::int64_t x0, y0, x1, y1;
    std::vector<std::string> expected;
};

// Names the case in test listings.
void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class LineRule : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineRule, PaintsTheGdiPixels) {
    const LineCase& c = GetParam();
    Bitmap picture(6, 4);
    Canvas canvas(picture);
    canvas.MoveTo(c.x0, c.y0);
    canvas.LineTo(c.x1, c.y1);
    EXPECT_TRUE(SamePicture(c.name, PictureFromRows(c.expected), picture));
    EXPECT_EQ(canvas.PenPosition(), (raster::Point{c.x1, c.y1}));
}

// Halves always go to the smaller coordinate, so a line and its reverse differ.
INSTANTIATE_TEST_SUITE_P(
    Canvas, LineRule,
    ::testing::Values(LineCase{"right_end_left_out", 0, 0, 4, 0, {"####..", "......", "......", "......"}},
                      LineCase{"length_zero_paints_nothing", 2, 2, 2, 2, {"......", "......", "......", "......"}},
                      LineCase{"right_tie_goes_up", 0, 0, 4, 1, {"###...", "...#..", "......", "......"}},
                      LineCase{"left_tie_goes_up", 4, 1, 0, 0, {".##...", "...##.", "......", "......"}},
                      LineCase{"down_tie_goes_left", 0, 0, 1, 4, {"#.....", "#.....", "#.....", ".#...."}},
                      LineCase{"up_tie_goes_left", 1, 3, 0, -1, {"#.....", "#.....", ".#....", ".#...."}},
                      LineCase{"diagonal", 0, 0, 3, 3, {"#.....", ".#....", "..#...", "......"}},
                      LineCase{"from_outside_clipped", -3, 1, 3, 1, {"......", "###...", "......", "......"}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(CanvasShapes, VertexMarkIsARingWithoutCornersAroundItsFill) {
    Bitmap picture(8, 6);
    Canvas canvas(picture);
    canvas.Ellipse(1, 1, 5, 5);
    canvas.SetBrushColor(raster::Color::Black);
    canvas.Ellipse(9, 2, 5, 6);  // corners swapped, partly outside
    EXPECT_TRUE(SamePicture("mark",
                            PictureFromRows({
                                "........",
                                "..##....",
                                ".#..#.##",
                                ".#..####",
                                "..##.###",
                                "......##",
                            }),
                            picture));
}

TEST(CanvasShapes, RectangleOutlinesItsOuterRingAndFillsTheRest) {
    Bitmap picture(8, 6);
    Canvas canvas(picture);
    canvas.SetPenColor(raster::Color::White);
    canvas.SetBrushColor(raster::Color::Black);
    canvas.Rectangle(4, 4, 0, 0);  // corners swapped
    canvas.SetPenColor(raster::Color::Black);
    canvas.SetBrushColor(raster::Color::White);
    canvas.Rectangle(5, 0, 6, 3);  // one column wide: outline only
    canvas.Rectangle(6, 5, 6, 9);  // empty: nothing
    canvas.Rectangle(2, 4, 9, 7);  // clipped at the right and the bottom
    EXPECT_TRUE(SamePicture("rectangle",
                            PictureFromRows({
                                ".....#..",
                                ".##..#..",
                                ".##..#..",
                                "........",
                                "..######",
                                "..#.....",
                            }),
                            picture));
}

// Row of a line from (x0, y0) to (x1, y1), x-major and running right, at column x.
std::int64_t ExpectedRow(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, std::int64_t x) {
    return ReferenceMinor(y0, y1 - y0, x - x0, x1 - x0);
}

TEST(CanvasFarLines, LineFromBeyond32BitsPaintsItsExactPixelsInside) {
    const std::int64_t x0 = -(std::int64_t{1} << 45) - 12345, y0 = -(std::int64_t{1} << 40) + 77;
    const std::int64_t x1 = (std::int64_t{1} << 44) + 999, y1 = (std::int64_t{1} << 39) + 5;
    // Shift the line so that it crosses the middle of a 64 x 64 picture.
    const std::int64_t shift = 32 - ExpectedRow(x0, y0, x1, y1, 32);
    Bitmap picture(64, 64);
    Canvas canvas(picture);
    canvas.MoveTo(x0, y0 + shift);
    canvas.LineTo(x1, y1 + shift);
    Bitmap expected(64, 64);
    for (std::int64_t x = 0; x < 64; ++x) {
        const std::int64_t y = ExpectedRow(x0, y0 + shift, x1, y1 + shift, x);
        if (y >= 0 && y < 64) expected.View().At(int(x), int(y)) = raster::Color::Black;
    }
    EXPECT_TRUE(SamePicture("far-line", expected, picture));
}

TEST(CanvasFarLines, HugeAndClampedCoordinatesPaintOnlyWhatCrossesThePicture) {
    Bitmap picture(16, 16);
    Canvas canvas(picture);
    canvas.Ellipse(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);  // covers it all: fill only
    canvas.MoveTo(INT64_MIN, 3);                                 // clamped to -2^61: the line stays level
    canvas.LineTo(INT64_MAX, 3);
    canvas.MoveTo(-(std::int64_t{1} << 61), -(std::int64_t{1} << 61) + 60);  // passes 30 rows below
    canvas.LineTo(std::int64_t{1} << 61, std::int64_t{1} << 61);
    canvas.Rectangle(INT32_MIN, 5, INT32_MAX, 6);  // one row high: outline only
    Bitmap expected(16, 16);
    for (int x = 0; x < 16; ++x) expected.View().At(x, 3) = expected.View().At(x, 5) = raster::Color::Black;
    EXPECT_TRUE(SamePicture("huge", expected, picture));
}

TEST(BitmapResize, KeepsTheTopLeftAndAddsWhite) {
    Bitmap picture(3, 2);
    Canvas(picture).Rectangle(-1, -1, 9, 9);  // black outline off the picture, white inside
    picture.View().At(0, 0) = picture.View().At(1, 1) = raster::Color::Black;
    picture.Resize(2, 3);
    EXPECT_TRUE(SamePicture("resized", PictureFromRows({"#.", ".#", ".."}), picture));
    picture.Resize(-4, 5);
    EXPECT_EQ(picture.Width(), 0);
    EXPECT_EQ(picture.Height(), 5);
}

// A picture on large pages (600 x 500 is past the megabyte from which they are taken)
// holds, keeps and hands on its pixels as one on the heap does, through resizes across
// that size, copies and moves.
TEST(BitmapPages, LargePagesHoldTheSamePixels) {
    Bitmap large(600, 500, raster::BitmapPages::Large);
    Bitmap small(600, 500);
    EXPECT_TRUE(large == small);
    for (Bitmap* picture : {&large, &small}) {
        picture->View().At(0, 0) = picture->View().At(599, 499) = raster::Color::Black;
        picture->Resize(700, 600);
        picture->Resize(10, 10);
        picture->Resize(600, 500);
    }
    EXPECT_TRUE(large == small);
    EXPECT_EQ(large.Pixel(0, 0), raster::Color::Black);
    EXPECT_EQ(large.Pixel(599, 499), raster::Color::White);
    Bitmap copy = large;
    Bitmap moved = std::move(large);
    small = copy;
    EXPECT_TRUE(copy == moved && small == moved);
}

}  // namespace

namespace {

// Every line between points in and around a small picture, clipped by the canvas,
// against the same line walked step by step over a picture wide enough to hold it whole
// and then cut to the small one.
TEST(CanvasClipping, AgreesWithTheUnclippedLineOnEveryVisiblePixel) {
    constexpr int kWidth = 13, kHeight = 9, kMargin = 11;
    std::uint32_t seed = 12345;
    const auto next = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(range));
    };
    for (int trial = 0; trial < 20000; ++trial) {
        const raster::Point from{next(kWidth + 2 * kMargin) - kMargin, next(kHeight + 2 * kMargin) - kMargin};
        const raster::Point to{next(kWidth + 2 * kMargin) - kMargin, next(kHeight + 2 * kMargin) - kMargin};
        Bitmap clipped(kWidth, kHeight);
        raster::DrawLine(clipped.View(), from, to, raster::Color::Black);
        Bitmap whole(kWidth + 2 * kMargin, kHeight + 2 * kMargin);
        raster::DrawLine(whole.View(), {from.x + kMargin, from.y + kMargin}, {to.x + kMargin, to.y + kMargin},
                         raster::Color::Black);
        Bitmap cut(kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) cut.View().At(x, y) = whole.Pixel(x + kMargin, y + kMargin);
        ASSERT_TRUE(SamePicture("clipped", cut, clipped))
            << "(" << from.x << ", " << from.y << ") to (" << to.x << ", " << to.y << ")";
    }
}

}  // namespace
