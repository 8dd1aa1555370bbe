// Writing a polyline as SVG text: the coordinates' doubles and their text, the same on
// every processor.
#include "NearestDouble.h"
#include "PolyLine.h"
#include "PolyLineSvg.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <memory>
#include <random>
#include <string>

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

std::string Svg(const SvgPicture& picture) {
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
