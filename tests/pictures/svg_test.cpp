// Writing a polyline as SVG text: the coordinates' doubles and their text, the same on
// every processor.
#include "geometry/PolyLine.h"
#include "numbers/NearestDouble.h"
#include "pictures/PolyLineSvg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

struct Rounding {
    std::uint16_t signExponent;
    std::uint64_t significand;
    std::uint64_t expected;  // the double's bits
};

class NearestDoubleOf : public ::testing::TestWithParam<Rounding> {};

TEST_P(NearestDoubleOf, RoundsToNearestEven) {
    const Rounding& r = GetParam();
    const double nearest = NearestDouble(ExtendedFromBits(r.signExponent, r.significand));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(nearest), r.expected) << nearest;
}

// Expected bits from the exact values: (significand / 2^63) * 2^(exponent - 16383).
INSTANTIATE_TEST_SUITE_P(
    Table, NearestDoubleOf,
    ::testing::Values(Rounding{0x3FFF, 0x8000000000000000, 0x3FF0000000000000},   // 1
                      Rounding{0x4004, 0x8555555555555555, 0x4040AAAAAAAAAAAB},   // 100/3: up
                      Rounding{0x3FFF, 0x8000000000000400, 0x3FF0000000000000},   // tie, to even below
                      Rounding{0x3FFF, 0x8000000000000C00, 0x3FF0000000000002},   // tie, to even above
                      Rounding{0x3FFF, 0xFFFFFFFFFFFFFC00, 0x4000000000000000},   // carry into the exponent
                      Rounding{0xC3FE, 0xFFFFFFFFFFFFF7FF, 0xFFEFFFFFFFFFFFFF},   // -largest double
                      Rounding{0x43FE, 0xFFFFFFFFFFFFFC00, 0x7FF0000000000000},   // rounds past it: infinity
                      Rounding{0x7FFE, 0x8000000000000000, 0x7FF0000000000000},   // far beyond
                      Rounding{0x3C00, 0xFFFFFFFFFFFFFFFF, 0x0010000000000000},   // up to the least normal
                      Rounding{0x3C00, 0x8000000000000000, 0x0008000000000000},   // subnormal
                      Rounding{0x3BCD, 0xC000000000000000, 0x0000000000000002},   // 1.5 units: tie, to even
                      Rounding{0x3BCC, 0x8000000000000000, 0x0000000000000000},   // half a unit: to zero
                      Rounding{0x3BCC, 0x8000000000000001, 0x0000000000000001},   // just over half a unit
                      Rounding{0x3BCB, 0xFFFFFFFFFFFFFFFF, 0x0000000000000000},   // under half a unit
                      Rounding{0x0000, 0x7FFFFFFFFFFFFFFF, 0x0000000000000000},   // an extended denormal
                      Rounding{0x8000, 0x0000000000000000, 0x8000000000000000},   // -0
                      Rounding{0xFFFF, 0x8000000000000000, 0xFFF0000000000000},   // -infinity
                      Rounding{0x7FFF, 0xC000000000000000, 0x7FF8000000000000},   // a NaN
                      Rounding{0x3FFF, 0x4000000000000000, 0x7FF8000000000000}),  // an unnormal: NaN
    [](const auto& row) { return "row" + std::to_string(row.index); });

#if !TARVELINA_SOFT_EXTENDED
// The x87 stores a double rounded to nearest, ties to even, as the program always runs it,
// and as the bits' way does on every processor.
TEST(NearestDouble, IsTheX87sRounding) {
    std::mt19937_64 random(20261215);
    for (int i = 0; i < 1'000'000; ++i) {
        const auto exponent = static_cast<std::uint16_t>(0x3BC0 + random() % (0x4400 - 0x3BC0));
        const auto sign = static_cast<std::uint16_t>(random() & 0x8000);
        const std::uint64_t significand = random() | (std::uint64_t{1} << 63);
        const long double value = ExtendedFromBits(sign | exponent, significand);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(NearestDoubleOfBits(BitsOf(value))),
                  std::bit_cast<std::uint64_t>(double(value)))
            << std::hex << (sign | exponent) << ' ' << significand;
    }
}
#endif

std::string Svg(const VectorPicture& picture) {
    const std::vector<std::uint8_t> bytes = EncodeSvg(picture);
    return {bytes.begin(), bytes.end()};
}

// The text is the same on every processor: the test runs on each.
TEST(PolyLineSvg, WritesTheCurveAtItsOwnCoordinates) {
    std::unique_ptr<PolyLine> line(new PolyLine);
    line->MakeStraight(5);
    line->Y[1] = Extended(-1) / 3;
    line->X[2] = Extended(1) / 0;                          // no finite double: the path breaks
    line->Y[4] = Extended(1'000'000'000) * 1'000'000'000;  // far off: cut at the margin
    line->Y[5] = Extended(2) / 7 + Extended(1) / 2;
    EXPECT_EQ(Svg({200, 100, line.get(), true, 200, 100, {}}),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"200\" height=\"100\" "
              "viewBox=\"0 0 200 100\">\n"
              "<rect width=\"200\" height=\"100\" fill=\"#fff\"/>\n"
              "<g transform=\"translate(.5 .5)\">\n"
              "<path fill=\"none\" stroke=\"#000\" stroke-width=\"1\" stroke-linecap=\"round\" "
              "stroke-linejoin=\"round\" d=\"M50 50 70 -0.3333333333333333M110 50 110 104M150 104 150 "
              "0.7857142857142857\"/>\n"
              "</g>\n"
              "<g fill=\"#fff\" stroke=\"#000\" stroke-width=\"1\">\n"
              "<circle cx=\"50\" cy=\"50\" r=\"1.5\"/>\n"
              "<circle cx=\"70\" cy=\"-0.3333333333333333\" r=\"1.5\"/>\n"
              "<circle cx=\"110\" cy=\"50\" r=\"1.5\"/>\n"
              "<circle cx=\"150\" cy=\"0.7857142857142857\" r=\"1.5\"/>\n"
              "</g>\n"
              "</svg>\n");
}

// A segment between far-off vertices is cut at the margin in exact arithmetic, at the
// extended values themselves: their doubles, or cut points reckoned in floating point,
// put these lines hundreds of pixels, or any distance, away.
struct FarSegment {
    const char* name;
    int exponent;             // the ends lie some 2^exponent off
    Extended x0, y0, x1, y1;  // in units of 2^exponent, then moved by (0, shift)
    Extended shift;
    const char* path;
};

class FarSegmentCut : public ::testing::TestWithParam<FarSegment> {};

TEST_P(FarSegmentCut, LandsWhereTheLineMeetsTheMargin) {
    const FarSegment& c = GetParam();
    Extended scale = 1;
    for (int i = 0; i < c.exponent; ++i) scale = scale * 2;
    std::unique_ptr<PolyLine> line(new PolyLine);
    line->MakeStraight(1);
    line->X[0] = c.x0 * scale;
    line->Y[0] = c.y0 * scale + c.shift;
    line->X[1] = c.x1 * scale;
    line->Y[1] = c.y1 * scale + c.shift;
    const std::string svg = Svg({640, 480, line.get(), false, 640, 480, {}});
    const std::size_t d = svg.find(" d=\"");
    ASSERT_NE(d, std::string::npos) << svg;
    EXPECT_EQ(svg.substr(d + 4, svg.find('"', d + 4) - d - 4), c.path);
}

INSTANTIATE_TEST_SUITE_P(Ends, FarSegmentCut,
                         ::testing::Values(
                             // y = x + 200: the ends' y is no double, which would move the line 56 pixels.
                             FarSegment{"ExtendedEnds", 60, -1, -1, 1, 1, 200, "M-4 196 284 484"},
                             // y = x / 2 through ends some 10^39 off.
                             FarSegment{"FarApart", 130, -1, Extended(-1) / 2, 2, 1, 0, "M-4 -2 644 322"},
                             // Beyond the doubles' range: the extended ends are still numbers.
                             FarSegment{"BeyondDoubles", 2000, -1, Extended(-1) / 2, 2, 1, 0, "M-4 -2 644 322"},
                             // Through a corner of the margin alone, and past it by half a pixel.
                             FarSegment{"ThroughACorner", 62, 1, 1, -1, -1, -648, "M644 -4 644 -4"},
                             FarSegment{"PastACorner", 62, 1, 1, -1, -1, Extended(-1297) / 2, ""}),
                         [](const auto& row) { return std::string(row.param.name); });

// Past 8,192 segments the path is a path element for every 8,192 of them, each starting
// with a moveto where the last one ended: one attribute of a million segments is past
// what libxml2 reads by default.
TEST(PolyLineSvg, SplitsLongPaths) {
    std::unique_ptr<PolyLine> line(new PolyLine);
    line->MakeStraight(20000);
    for (std::int32_t i = 0; i <= 20000; ++i) line->Y[i] = Extended(i % 2);
    const std::string svg = Svg({200, 100, line.get(), false, 200, 100, {}});
    std::vector<std::string> paths;
    for (std::size_t at = svg.find(" d=\""); at != std::string::npos; at = svg.find(" d=\"", at + 1))
        paths.push_back(svg.substr(at + 4, svg.find('"', at + 4) - at - 4));
    ASSERT_EQ(paths.size(), 3u);
    std::int32_t vertex = 0;
    for (const std::string& d : paths) {
        const long points = std::count(d.begin(), d.end(), ' ') / 2 + 1;
        EXPECT_LE(points, 8193);
        EXPECT_EQ(d[0], 'M');
        EXPECT_EQ(std::count(d.begin(), d.end(), 'M'), 1);
        vertex += static_cast<std::int32_t>(points) - 1;
    }
    EXPECT_EQ(vertex, 20000);
}

// A drawing area made smaller and larger again since the build shows the curve only in
// the part it kept; before any build, only the white ground.
TEST(PolyLineSvg, ClipsToThePartShown) {
    std::unique_ptr<PolyLine> line(new PolyLine);
    line->MakeStraight(1);
    const std::string clipped = Svg({300, 200, line.get(), false, 120, 80, {}});
    EXPECT_NE(clipped.find("<clipPath id=\"shown\"><rect width=\"120\" height=\"80\"/></clipPath>\n"
                           "<g clip-path=\"url(#shown)\">\n<g transform=\"translate(.5 .5)\">\n"),
              std::string::npos)
        << clipped;
    EXPECT_EQ(Svg({300, 200, nullptr, false, 0, 0, {}}),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"300\" height=\"200\" "
              "viewBox=\"0 0 300 200\">\n"
              "<rect width=\"300\" height=\"200\" fill=\"#fff\"/>\n"
              "</svg>\n");
}

}  // namespace
