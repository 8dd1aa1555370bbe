// The style of a curve: a one-pixel line of any colour covers exactly the black line's
// pixels, and each segment's colour is its style's.
#include "geometry/CurveBuild.h"
#include "geometry/CurveView.h"
#include "geometry/PolyLine.h"
#include "raster/Canvas.h"
#include "style/ColorText.h"
#include "style/SegmentColors.h"
#include "style/StylePaint.h"
#include "workers/StepWorkers.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

Style Solid(Rgb color, Rgb background) {
    Style style;
    style.color = color;
    style.background = background;
    return style;
}

Style Gradient(std::vector<ColorStop> stops) {
    Style style;
    style.lines = Style::Lines::Gradient;
    style.stopCount = static_cast<std::int32_t>(stops.size());
    for (std::size_t i = 0; i < stops.size(); ++i) style.stops[i] = stops[i];
    return style;
}

Style ByTemplate(Rgb first, Rgb second) {
    Style style;
    style.lines = Style::Lines::ByTemplate;
    style.templateColors = {first, second};
    return style;
}

struct Curve {
    std::unique_ptr<PolyLine> line;
    CurveShape shape;
};

// A bent two-template curve of `steps` steps on a 300 x 200 drawing: template 1 of 3
// segments, template 2 of 2, taking turns.
Curve BentCurve(int steps) {
    std::unique_ptr<PolyLine> t1(new PolyLine), t2(new PolyLine);
    t1->SegmentCount = 3;
    const Extended x1[] = {50, 80, 120, 150}, y1[] = {50, 20, 75, 50};
    for (int i = 0; i <= 3; ++i) t1->X[i] = x1[i], t1->Y[i] = y1[i];
    t2->SegmentCount = 2;
    const Extended x2[] = {50, Extended(100) / 3 + 60, 150}, y2[] = {50, 80, 50};
    for (int i = 0; i <= 2; ++i) t2->X[i] = x2[i], t2->Y[i] = y2[i];
    std::unique_ptr<PolyLine> curve(new PolyLine), next(new PolyLine);
    BuildCurve(curve, next, ModeAlternate, *t1, *t2, steps, 300, 200);
    const std::int32_t n = curve->SegmentCount;
    return {std::move(curve), {n, ModeAlternate, steps, 3, 2}};
}

raster::Bitmap Black(const PolyLine& line, const CurveView& view, StepWorkers* workers) {
    raster::Bitmap picture(300, 200);
    raster::Canvas canvas(picture);
    line.RedrawInView(canvas, view, workers);
    return picture;
}

raster::Bitmap Styled(const Curve& curve, const Style& style, const CurveView& view, StepWorkers* workers) {
    raster::Bitmap picture(300, 200);
    raster::Canvas canvas(picture);
    if (NeedsSegmentNumbers(style)) {
        curve.line->RedrawNumbered(canvas, view, workers);
    } else {
        curve.line->RedrawInView(canvas, view, workers);
    }
    PaintStyle(picture, style, SegmentColors(style, curve.shape));
    return picture;
}

// Every style covers the black line's pixels exactly, each in its segment's colour and
// the rest in the ground; drawn in parts on several threads, each pixel keeps the colour
// of the last segment drawn over it, as on one thread.
TEST(Style, ThinLineCoversExactlyTheBlackLinesPixels) {
    Style transparent = Solid(0x00FF00, kWhiteRgb);
    transparent.transparent = true;
    const Style styles[] = {
        Solid(0xC00000, 0x0000FF),
        Solid(kWhiteRgb, kBlackRgb),  // white on black: the line is not told by its colour
        transparent,
        Gradient({{0, 0xFF0000}, {Extended(1) / 2, 0x00FF00}, {1, 0x0000FF}}),
        ByTemplate(0x123456, 0xFEDCBA),
    };
    StepWorkers workers(3);
    const CurveView views[] = {{}, {Extended(5) / 2, -200, -80}};
    for (const int steps : {2, 7}) {  // 31 segments; 8,191 segments, drawn in parts
        const Curve curve = BentCurve(steps);
        for (const CurveView& view : views) {
            const raster::Bitmap black = Black(*curve.line, view, nullptr);
            for (const Style& style : styles) {
                const raster::Bitmap alone = Styled(curve, style, view, nullptr);
                const raster::Bitmap shared = Styled(curve, style, view, &workers);
                EXPECT_TRUE(alone == shared) << "steps " << steps;
                const auto ground =
                    static_cast<raster::Color>(style.transparent ? 0x00FFFFFFu : 0xFF000000u | style.background);
                int lined = 0;
                for (int y = 0; y < 200; ++y) {
                    for (int x = 0; x < 300; ++x) {
                        const bool onLine = black.Pixel(x, y) == raster::Color::Black;
                        lined += onLine;
                        if (!onLine) {
                            ASSERT_EQ(alone.Pixel(x, y), ground) << x << "," << y;
                        } else if (style.lines == Style::Lines::Solid) {
                            ASSERT_EQ(static_cast<std::uint32_t>(alone.Pixel(x, y)), 0xFF000000u | style.color);
                        }
                    }
                }
                EXPECT_GT(lined, 100) << "steps " << steps;
            }
        }
    }
}

// Vertex i's column of a line that runs forth and back along one row.
std::int32_t ColumnOf(std::int32_t i) { return 10 + (i < 4096 ? i % 200 : 200 - i % 200); }

// The last segment over a pixel gives its colour: a curve that comes back over its start
// shows its end there, whichever thread drew which part.
TEST(Style, LaterSegmentsLieOverEarlierOnes) {
    std::unique_ptr<PolyLine> line(new PolyLine);
    line->SegmentCount = 8192;
    for (std::int32_t i = 0; i <= 8192; ++i) {
        line->X[i] = ColumnOf(i);
        line->Y[i] = 20;
    }
    const Curve curve{std::move(line), {8192, ModeTemplate1, 5, 2, 2}};
    const Style style = Gradient({{0, 0x000000}, {1, 0xFFFFFF}});
    StepWorkers workers(3);
    for (StepWorkers* w : {static_cast<StepWorkers*>(nullptr), &workers}) {
        const raster::Bitmap picture = Styled(curve, style, {}, w);
        const SegmentColors colors(style, curve.shape);
        // Pixel 10 + k of the row was drawn last by the last segment that starts there.
        for (int k = 1; k < 199; ++k) {
            std::int32_t last = 0;
            for (std::int32_t i = 0; i < 8192; ++i) {
                const std::int32_t x0 = ColumnOf(i);
                const std::int32_t x1 = ColumnOf(i + 1);
                if (x0 == 10 + k && x1 != x0) last = i;
            }
            ASSERT_EQ(static_cast<std::uint32_t>(picture.Pixel(10 + k, 20)), 0xFF000000u | colors.Of(last)) << k;
        }
    }
}

// A gradient's colour at segment i of n is its stops interpolated at i / (n - 1), each
// channel rounded to nearest, halves up; before its first stop and past its last, their
// colours.
TEST(Style, GradientInterpolatesItsStopsAtTheSegmentsPlace) {
    struct Case {
        std::vector<ColorStop> stops;
        std::int32_t segments, segment;
        Rgb want;
    };
    const Case cases[] = {
        {{{0, 0x000000}, {1, 0xFF0000}}, 3, 0, 0x000000},
        {{{0, 0x000000}, {1, 0xFF0000}}, 3, 1, 0x800000},  // 127.5 rounds up
        {{{0, 0x000000}, {1, 0xFF0000}}, 3, 2, 0xFF0000},
        {{{0, 0xFF0000}, {1, 0x0000FF}}, 5, 1, 0xBF0040},                              // a quarter: 191.25, 63.75
        {{{0, 0x00FF00}, {1, 0xFF0000}}, 1, 0, 0x00FF00},                              // one segment lies at 0
        {{{Extended(1) / 4, 0x0000FF}, {Extended(3) / 4, 0xFFFFFF}}, 9, 1, 0x0000FF},  // before the first
        {{{Extended(1) / 4, 0x0000FF}, {Extended(3) / 4, 0xFFFFFF}}, 9, 7, 0xFFFFFF},  // past the last
        {{{Extended(1) / 4, 0x0000FF}, {Extended(3) / 4, 0xFFFFFF}}, 9, 4, 0x8080FF},  // the middle
        {{{0, 0x000000}, {Extended(1) / 2, 0x00FF00}, {Extended(1) / 2, 0xFF0000}, {1, 0xFF00FF}}, 5, 2, 0xFF0000},
        {{{0, 0x000000}, {Extended(1) / 2, 0x00FF00}, {Extended(1) / 2, 0xFF0000}, {1, 0xFF00FF}}, 5, 1, 0x008000},
        {{{0, 0x000000}, {1, 0x0000FF}}, 1'000'000, 999'999, 0x0000FF},
        {{{0, 0x000000}, {1, 0x0000FF}}, 1'000'000, 500'000, 0x000080},
    };
    for (const Case& c : cases) {
        const SegmentColors colors(Gradient(c.stops), {c.segments, ModeTemplate1, 1, 2, 2});
        EXPECT_EQ(ColorText(colors.Of(c.segment)), ColorText(c.want)) << c.segments << " " << c.segment;
    }
}

// By template: with two taking turns, each of the last step's copies is its template's;
// the base line of no steps is the first template's that takes part.
TEST(Style, ByTemplateColoursEachCopyAsItsTemplate) {
    const Style style = ByTemplate(0x111111, 0x222222);
    const SegmentColors alternate(style, {15, ModeAlternate, 2, 3, 2});
    const Rgb want[] = {1, 1, 1, 2, 2, 1, 1, 1, 2, 2, 1, 1, 1, 2, 2};
    for (std::int32_t i = 0; i < 15; ++i) EXPECT_EQ(alternate.Of(i), want[i] * 0x111111) << i;
    EXPECT_EQ(SegmentColors(style, {4, ModeTemplate2, 2, 3, 2}).Of(3), 0x222222u);
    EXPECT_EQ(SegmentColors(style, {1, ModeTemplate2, 0, 3, 2}).Of(0), 0x222222u);
    EXPECT_EQ(SegmentColors(style, {1, ModeAlternate, 0, 3, 2}).Of(0), 0x111111u);
}

TEST(Style, ColoursAreReadAsWritten) {
    EXPECT_EQ(ParseColor("#c0FFee"), 0xC0FFEEu);
    EXPECT_EQ(ParseColor("#abc"), 0xAABBCCu);
    for (const char* bad : {"", "#", "c0ffee", "#c0ffe", "#c0ffeeee", "#g00000", "red"})
        EXPECT_FALSE(ParseColor(bad)) << bad;
    EXPECT_EQ(ColorText(0x0A0B0C), "#0a0b0c");
}

}  // namespace
