// Strokes wider than a pixel, or smoothed: every pixel within half the width of the line
// is painted and none beyond it, joins are round, smoothing gives the share of each edge
// pixel covered, runs of colour lie over the runs before them, and the bytes are the same
// on every processor.
#include "geometry/CurveBuild.h"
#include "geometry/CurveView.h"
#include "geometry/PolyLine.h"
#include "raster/Canvas.h"
#include "stroke/StrokeRaster.h"
#include "stroke/StyledDrawing.h"
#include "style/StylePaint.h"
#include "tests/support/ReferencePicture.h"
#include "workers/StepWorkers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr Rgb kLine = 0xC00000;
constexpr Rgb kGround = 0x0000FF;
constexpr auto kLinePixel = static_cast<raster::Color>(0xFF000000u | kLine);
constexpr auto kGroundPixel = static_cast<raster::Color>(0xFF000000u | kGround);

// Vertices in quarters of a pixel (or other fractions), exact in either extended type.
using Quarters = std::vector<std::array<int, 2>>;

std::unique_ptr<PolyLine> LineOf(const Quarters& vertices, int unit = 4) {
    std::unique_ptr<PolyLine> line(new PolyLine);
    line->SegmentCount = static_cast<std::int32_t>(vertices.size()) - 1;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        line->X[i] = Extended(vertices[i][0]) / unit;
        line->Y[i] = Extended(vertices[i][1]) / unit;
    }
    return line;
}

// The distance from the point to the polyline, worked out on its own: the nearest point
// of each segment.
double Distance(double x, double y, const Quarters& vertices, int unit = 4) {
    double nearest = 1e300;
    for (std::size_t i = 1; i < vertices.size(); ++i) {
        const double ax = vertices[i - 1][0] / double(unit), ay = vertices[i - 1][1] / double(unit);
        const double bx = vertices[i][0] / double(unit), by = vertices[i][1] / double(unit);
        const double dx = bx - ax, dy = by - ay;
        const double length2 = dx * dx + dy * dy;
        const double t = length2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / length2, 0.0, 1.0) : 0.0;
        nearest = std::min(nearest, std::hypot(x - (ax + t * dx), y - (ay + t * dy)));
    }
    return nearest;
}

raster::Bitmap Stroked(const PolyLine& line, int width, int height, double lineWidth, bool smooth,
                       const Style& style = Style{}, const CurveView& view = {}) {
    raster::Bitmap picture(width, height);
    const raster::BitmapView pixels = picture.View();
    for (int y = 0; y < height; ++y) std::fill_n(&pixels.At(0, y), width, kGroundPixel);
    Style solid = style;
    if (solid.lines == Style::Lines::Solid) solid.color = kLine;
    DrawStrokes(picture, line, view, lineWidth, smooth, SegmentColors(solid, {line.SegmentCount}));
    return picture;
}

// A pixel (x, y) is the square around the point (x, y). Not smoothed, a pixel whose
// centre lies within half the width, less 3/4, is painted and one beyond half the width
// and 3/4 is not; smoothed, within or beyond by 9/10 it is wholly the line or the ground,
// and in between some pixels take the share they are covered by. Between the polygons
// that stand for the discs, the vertices passed over within 1/8 pixel of the last one
// kept and the pixels' squares, those margins hold for any outline.
// A wiggle of steps of 1/16 to 3/16 pixel, in 64ths, which the strokes pass over in part.
Quarters Wiggle() {
    Quarters vertices{{640, 1280}};
    for (int i = 1; i < 600; ++i) vertices.push_back({640 + 4 * i, 1280 + (i % 7 < 3 ? 8 : -8) * (i % 3)});
    return vertices;
}

TEST(Strokes, CoverThePixelsWithinHalfTheirWidthAndNoneBeyond) {
    const struct Shape {
        const char* name;
        Quarters vertices;
        int unit = 4;
    } shapes[] = {
        {"diagonal", {{20, 30}, {210, 130}}},
        {"sharp zigzag", {{20, 20}, {200, 60}, {30, 80}, {210, 120}, {120, 20}}},  // round joins, acute turns
        {"crossing star", {{120, 10}, {60, 140}, {220, 50}, {20, 50}, {180, 140}, {120, 10}}},
        {"short steps", {{40, 80}, {41, 81}, {43, 80}, {43, 83}, {47, 82}, {50, 86}, {50, 86}, {90, 86}}},
        {"a point", {{100, 60}, {100, 60}}},
        {"wiggle", Wiggle(), 64},
    };
    for (const Shape& shape : shapes) {
        const std::unique_ptr<PolyLine> line = LineOf(shape.vertices, shape.unit);
        for (const double width : {2.0, 3.0, 5.0, 8.5, 20.0}) {
            for (const bool smooth : {false, true}) {
                const raster::Bitmap picture = Stroked(*line, 60, 40, width, smooth);
                const double margin = smooth ? 0.9 : 0.75;
                int between = 0;
                for (int y = 0; y < 40; ++y) {
                    for (int x = 0; x < 60; ++x) {
                        const double d = Distance(x, y, shape.vertices, shape.unit);
                        const raster::Color c = picture.Pixel(x, y);
                        const std::string where = std::string(shape.name) + " width " + std::to_string(width) +
                                                  (smooth ? " smooth" : "") + " at " + std::to_string(x) + "," +
                                                  std::to_string(y);
                        if (d <= width / 2 - margin) {
                            ASSERT_EQ(c, kLinePixel) << where;
                        }
                        if (d >= width / 2 + margin) {
                            ASSERT_EQ(c, kGroundPixel) << where;
                        }
                        between += c != kLinePixel && c != kGroundPixel;
                    }
                }
                if (smooth) {
                    EXPECT_GT(between, 0) << shape.name << " width " << width;
                } else {
                    EXPECT_EQ(between, 0) << shape.name << " width " << width;
                }
            }
        }
    }
}

// A smoothed line of one pixel along a row of pixel centres fills that row exactly, its
// ends half a pixel beyond them and round; its edge pixels are the colours between.
TEST(Strokes, ASmoothLineOfOnePixelFillsItsRowAndRoundsItsEnds) {
    const std::unique_ptr<PolyLine> line = LineOf({{12, 20}, {48, 20}});
    const raster::Bitmap picture = Stroked(*line, 16, 10, 1, true);
    for (int x = 4; x <= 11; ++x) {
        EXPECT_EQ(picture.Pixel(x, 5), kLinePixel) << x;
        EXPECT_EQ(picture.Pixel(x, 4), kGroundPixel) << x;
        EXPECT_EQ(picture.Pixel(x, 6), kGroundPixel) << x;
    }
    for (const int x : {3, 12}) {
        const auto c = static_cast<std::uint32_t>(picture.Pixel(x, 5));
        // 1/2 + pi/8 of the pixel: mostly the line's red, a little of the ground's blue.
        EXPECT_GT((c >> 16) & 0xFF, 0xA0u) << x;
        EXPECT_LT((c >> 16) & 0xFF, 0xC0u) << x;
        EXPECT_GT(c & 0xFF, 0x10u) << x;
        EXPECT_LT(c & 0xFF, 0x40u) << x;
    }
    EXPECT_EQ(picture.Pixel(2, 5), kGroundPixel);
    EXPECT_EQ(picture.Pixel(13, 5), kGroundPixel);
}

// On a transparent ground a smoothed edge is the line's colour with the coverage as alpha.
TEST(Strokes, OnATransparentGroundTheCoverageIsTheAlpha) {
    const std::unique_ptr<PolyLine> line = LineOf({{10, 10}, {150, 70}});
    Style style;
    style.transparent = true;
    style.smooth = true;
    style.width = 3;
    style.color = kLine;
    raster::Bitmap picture(40, 24);
    DrawInStyle(picture, *line, CurveView{}, style, {line->SegmentCount});
    int edges = 0;
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 40; ++x) {
            const auto c = static_cast<std::uint32_t>(picture.Pixel(x, y));
            if (c == 0x00FFFFFFu) continue;
            ASSERT_EQ(c & 0xFFFFFF, kLine) << x << "," << y;
            edges += (c >> 24) != 0xFF;
        }
    }
    EXPECT_GT(edges, 20);
}

Style TwoColours() {
    Style style;
    style.lines = Style::Lines::Gradient;
    style.stopCount = 2;
    style.stops[0] = {0, 0xFF0000};
    style.stops[1] = {1, 0x0000FF};
    return style;
}

// Each segment takes its own colour, the later laid over the earlier: a line that turns
// back over itself shows the second segment's colour where they overlap.
TEST(Strokes, LaterSegmentsLieOverEarlierInTheirColours) {
    const std::unique_ptr<PolyLine> line = LineOf({{40, 40}, {120, 40}, {80, 40}});
    for (const bool smooth : {false, true}) {
        const raster::Bitmap picture = Stroked(*line, 36, 20, 4, smooth, TwoColours());
        EXPECT_EQ(picture.Pixel(12, 10), static_cast<raster::Color>(0xFFFF0000u)) << smooth;
        EXPECT_EQ(picture.Pixel(25, 10), static_cast<raster::Color>(0xFF0000FFu)) << smooth;
        EXPECT_EQ(picture.Pixel(30, 10), static_cast<raster::Color>(0xFF0000FFu)) << smooth;
    }
}

// A hidden segment is a gap between the strokes, each end of it a round cap.
TEST(Strokes, HiddenSegmentsAreGaps) {
    const Quarters vertices{{20, 40}, {60, 40}, {140, 40}, {180, 40}};
    const std::unique_ptr<PolyLine> line = LineOf(vertices);
    line->Ruled = true;
    line->Rules[0] = rule::ByMode;
    line->Rules[1] = rule::Hidden;
    line->Rules[2] = rule::ByMode;
    const raster::Bitmap picture = Stroked(*line, 50, 20, 5, false);
    for (int x = 0; x < 50; ++x) {
        const double d =
            x < 25 ? Distance(x, 10, {vertices[0], vertices[1]}) : Distance(x, 10, {vertices[2], vertices[3]});
        if (d <= 2.5 - 0.75) {
            EXPECT_EQ(picture.Pixel(x, 10), kLinePixel) << x;
        }
        if (d >= 2.5 + 0.75) {
            EXPECT_EQ(picture.Pixel(x, 10), kGroundPixel) << x;
        }
    }
}

// Through a view the strokes are those of the curve moved and scaled first, and a segment
// whose ends lie far off the picture is cut to it, not lost or wrapped.
TEST(Strokes, AViewOrFarEndsDrawTheSamePixelsAsTheCurveInPlace) {
    const std::unique_ptr<PolyLine> inPlace = LineOf({{-40, 12}, {100, 64}, {180, 20}, {260, 68}});
    const std::unique_ptr<PolyLine> small = LineOf({{-10, 3}, {25, 16}, {45, 5}, {65, 17}});
    CurveView view;
    view.scale = 4;
    for (const bool smooth : {false, true}) {
        EXPECT_TRUE(SamePicture(smooth ? "view-smooth" : "view", Stroked(*inPlace, 60, 24, 6, smooth),
                                Stroked(*small, 60, 24, 6, smooth, {}, view)));
    }
    const std::unique_ptr<PolyLine> far = LineOf({{-(1 << 30), 40}, {1 << 30, 40}});
    const std::unique_ptr<PolyLine> near = LineOf({{-80, 40}, {400, 40}});
    CurveView zoomed;
    zoomed.scale = Extended(1 << 20);
    zoomed.offsetY = Extended(10) - Extended(10 << 20);
    EXPECT_TRUE(SamePicture("far-ends", Stroked(*near, 60, 20, 7, true), Stroked(*far, 60, 20, 7, true, {}, zoomed)));
}

// FNV-1a over the pixels' 32-bit values, byte by byte from the lowest.
std::uint64_t PixelsHash(const raster::Bitmap& picture) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const auto c = static_cast<std::uint32_t>(picture.Pixel(x, y));
            for (int shift = 0; shift < 32; shift += 8) hash = (hash ^ ((c >> shift) & 0xFFu)) * 0x100000001b3u;
        }
    }
    return hash;
}

struct Built {
    std::unique_ptr<PolyLine> line;
    CurveShape shape;
};

// A bent curve of 3^steps segments on a 300 x 200 drawing, built by the program's own step.
Built BentCurve(int steps) {
    std::unique_ptr<PolyLine> t1(new PolyLine), t2(new PolyLine);
    t1->SegmentCount = 3;
    const Extended x1[] = {50, 80, 120, 150}, y1[] = {50, 20, 75, 50};
    for (int i = 0; i <= 3; ++i) t1->X[i] = x1[i], t1->Y[i] = y1[i];
    t2->MakeStraight(2);
    std::unique_ptr<PolyLine> curve(new PolyLine), next(new PolyLine);
    BuildCurve(curve, next, ModeTemplate1, *t1, *t2, steps, 300, 200);
    const std::int32_t n = curve->SegmentCount;
    return {std::move(curve), {n, ModeTemplate1, steps, 3, 2}};
}

// The pictures' bytes are these on every processor, with either extended type and
// however many threads share the work: a change here is a change of every wide or
// smoothed picture.
TEST(Strokes, TheBytesAreTheSameOnEveryProcessor) {
    const Built curve = BentCurve(9);
    ASSERT_EQ(curve.line->SegmentCount, 19683);
    StepWorkers workers(3);
    struct Case {
        const char* name;
        int width;  // pixels
        bool smooth;
        bool gradient;
        std::uint64_t hash;
    };
    const Case cases[] = {
        {"wide", 5, false, false, 18348314306866053508u},
        {"smooth", 1, true, false, 15436853482716412666u},
        {"wide smooth gradient", 7, true, true, 18169495948716560833u},
    };
    CurveView view;
    view.scale = Extended(3) / 2;
    view.offsetX = Extended(-101) / 4;
    view.offsetY = Extended(-7);
    for (const Case& c : cases) {
        Style style = c.gradient ? TwoColours() : Style{};
        style.width = c.width;
        style.smooth = c.smooth;
        raster::Bitmap alone(300, 200);
        DrawInStyle(alone, *curve.line, view, style, curve.shape);
        EXPECT_EQ(PixelsHash(alone), c.hash) << c.name;
        raster::Bitmap shared(300, 200);
        DrawInStyle(shared, *curve.line, view, style, curve.shape, &workers);
        EXPECT_TRUE(SamePicture(c.name, alone, shared));
    }
}

// Drawn thin, a style's picture is the one-pixel line's exactly, as before there were strokes.
TEST(Strokes, AThinStyleIsTheOnePixelLine) {
    const Built curve = BentCurve(6);
    StepWorkers workers(3);
    raster::Bitmap black(300, 200);
    raster::Canvas canvas(black);
    curve.line->RedrawInView(canvas, CurveView{}, &workers);
    raster::Bitmap drawn(300, 200);
    DrawInStyle(drawn, *curve.line, CurveView{}, Style{}, curve.shape, &workers);
    EXPECT_TRUE(SamePicture("thin", black, drawn));
}

}  // namespace
