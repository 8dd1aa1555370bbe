// Decimal text to 80-bit values and back, checked against bit patterns worked out with
// exact rational arithmetic, so that every processor must give the same bits.
#include "numbers/ExactDecimal.h"
#include "numbers/ShortestExactDecimal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

namespace {

struct Known {
    const char* text;
    std::uint16_t signExponent;
    std::uint64_t significand;
};

// The correctly rounded values, ties to even at 64 bits.
const Known kKnown[] = {
    {"0", 0x0000, 0},
    {"-0.0", 0x8000, 0},
    {"50", 0x4004, 0xC800000000000000},
    {"0.1", 0x3FFB, 0xCCCCCCCCCCCCCCCD},
    {"75.5", 0x4005, 0x9700000000000000},
    {"83.3333", 0x4005, 0xA6AAA64C2F837B4A},
    {"0.333333333333333333333333333333", 0x3FFD, 0xAAAAAAAAAAAAAAAB},
    {"-1000000000", 0xC01C, 0xEE6B280000000000},
    {"-0.000244140625", 0xBFF3, 0x8000000000000000},
    {"1e-45", 0x3F69, 0xB6B00D69BB55C8D1},
    {"0.000000000000000000000000000000000000000000001", 0x3F69, 0xB6B00D69BB55C8D1},
    {"123456789012345678901234567890", 0x405F, 0xC77487FB61B9F077},
    {"1.2345678901234567890123456789E+29", 0x405F, 0xC77487FB61B9F077},
    // 2^64 + 1, halfway between 2^64 and 2^64 + 2: to the even one; 2^64 + 3 up to 2^64 + 4;
    // a digit far down breaks the tie
    {"18446744073709551617", 0x403F, 0x8000000000000000},
    {"18446744073709551619", 0x403F, 0x8000000000000002},
    {"18446744073709551617.000000000000000000000000001", 0x403F, 0x8000000000000001},
    // 1 + 2^-64 and 1 + 3 * 2^-64, halfway cases written out in full
    {"1.0000000000000000000542101086242752217003726400434970855712890625", 0x3FFF, 0x8000000000000000},
    {"1.0000000000000000001626303258728256651011179201304912567138671875", 0x3FFF, 0x8000000000000002},
    // the ends of the range: the largest finite, beyond it, denormals and underflow
    {"1e4932", 0x7FFE, 0xD72CB2A95C7EF6CD},
    {"1.18973149535723176502e4932", 0x7FFE, 0xFFFFFFFFFFFFFFFF},
    {"1.2e4932", 0x7FFF, 0x8000000000000000},
    {"-1e99999999999999999999", 0xFFFF, 0x8000000000000000},
    {"1e-4000", 0x0C17, 0x9C3D73864F3805C0},
    {"1e-4950", 0x0000, 0x0000000000000003},
    {"3.6451995318824746025e-4951", 0x0000, 0x0000000000000001},
    {"1.9e-4951", 0x0000, 0x0000000000000001},
    {"1.8e-4951", 0x0000, 0x0000000000000000},
    {"1e-99999999999999999999", 0x0000, 0x0000000000000000},
};

TEST(ExactDecimal, ReadsKnownValuesToTheirBits) {
    for (const Known& known : kKnown) {
        const std::optional<ExtendedBits> bits = ExtendedBitsFromDecimal(known.text);
        ASSERT_TRUE(bits) << known.text;
        EXPECT_EQ(bits->signExponent, known.signExponent) << known.text;
        EXPECT_EQ(bits->significand, known.significand) << known.text;
    }
}

TEST(ExactDecimal, RefusesWhatIsNoDecimalNumber) {
    for (const char* text : {"", "-", ".", "1.", "1e", "1e+", "0x10", "1,5", " 1", "1 ", "nan", "inf", "1e5.5", "--1"})
        EXPECT_FALSE(ExtendedBitsFromDecimal(text)) << text;
}

TEST(ExactDecimal, WritesTheExactExpansion) {
    EXPECT_EQ(ExactDecimalText({0x3FFB, 0xCCCCCCCCCCCCCCCD}),
              "0.1000000000000000000013552527156068805425093160010874271392822265625");
    EXPECT_EQ(ExactDecimalText({0x4005, 0xA6AAAAAAAAAAAAAB}),
              "83.333333333333333335646297967969076125882565975189208984375");
    EXPECT_EQ(ExactDecimalText({0x4005, 0x9700000000000000}), "75.5");
    EXPECT_EQ(ExactDecimalText({0xC01C, 0xEE6B280000000000}), "-1000000000");
    EXPECT_EQ(ExactDecimalText({0x403F, 0x8000000000000001}), "18446744073709551618");
    EXPECT_EQ(ExactDecimalText({0x0000, 0}), "0");
    EXPECT_EQ(ExactDecimalText({0x8000, 0}), "-0");
    EXPECT_EQ(ExactDecimalText({0x7FFF, 0x8000000000000000}), "inf");
    EXPECT_EQ(ExactDecimalText({0xFFFF, 0x8000000000000000}), "-inf");
    EXPECT_EQ(ExactDecimalText({0xFFFF, 0xC000000000000000}), "nan");
    // 2^-16445 = 5^16445 / 10^16445, and 5^16445 has 11,495 digits
    const std::string smallest = ExactDecimalText({0x0000, 1});
    ASSERT_EQ(smallest.size(), 2U + 16445);
    EXPECT_EQ(smallest.substr(0, 2 + 4950 + 20), "0." + std::string(4950, '0') + "36451995318824746025");
    EXPECT_EQ(smallest.substr(smallest.size() - 5), "03125");
}

// A decimal text halved, digit by digit: the halfway points between denormals.
std::string Halved(const std::string& decimal) {
    std::string half;
    int carry = 0;
    for (const char c : decimal + "0") {
        if (c == '.') {
            half += c;
            continue;
        }
        const int value = carry * 10 + (c - '0');
        half += static_cast<char>('0' + value / 2);
        carry = value % 2;
    }
    return half;
}

TEST(ExactDecimal, TiesAmongDenormalsGoToEven) {
    const std::string halfOfSmallest = Halved(ExactDecimalText({0x0000, 1}));
    EXPECT_EQ(ExtendedBitsFromDecimal(halfOfSmallest), (ExtendedBits{0x0000, 0}));
    EXPECT_EQ(ExtendedBitsFromDecimal(halfOfSmallest + "1"), (ExtendedBits{0x0000, 1}));
    EXPECT_EQ(ExtendedBitsFromDecimal(Halved(ExactDecimalText({0x0000, 3}))), (ExtendedBits{0x0000, 2}));
    // 2^63 - 1/2 ulps, halfway between the largest denormal and the smallest normal value
    const std::string belowNormal = Halved(ExactDecimalText({0x0000, 0xFFFFFFFFFFFFFFFF}));
    EXPECT_EQ(ExtendedBitsFromDecimal(belowNormal), (ExtendedBits{0x0001, 0x8000000000000000}));
}

TEST(ExactDecimal, EveryValueComesBackInEveryBit) {
    std::mt19937_64 random(16);
    for (int i = 0; i < 3000; ++i) {
        // Mostly the coordinates' range, some anywhere, some denormal.
        std::uint16_t exponent = static_cast<std::uint16_t>(0x3FE0 + random() % 0x40);
        if (i % 10 == 0) exponent = static_cast<std::uint16_t>(1 + random() % 0x7FFE);
        if (i % 100 == 0) exponent = 0;
        std::uint64_t significand = random();
        if (exponent != 0)
            significand |= std::uint64_t{1} << 63;
        else
            significand &= ~(std::uint64_t{1} << 63);
        const ExtendedBits bits{static_cast<std::uint16_t>(exponent | ((random() & 1) << 15)), significand};
        const std::string text = ExactDecimalText(bits);
        ASSERT_EQ(ExtendedBitsFromDecimal(text), bits) << text;
    }
}

#if !TARVELINA_SOFT_EXTENDED
// Where long double is the x87 type, the C library's strtold rounds correctly to it:
// random decimals of every length and range must give its bits.
TEST(ExactDecimal, AgreesWithTheCLibrarysStrtoldOnTheX87) {
    std::mt19937_64 random(1016);
    const auto digits = [&](std::size_t count) {
        std::string text;
        for (std::size_t i = 0; i < count; ++i) text += static_cast<char>('0' + random() % 10);
        return text;
    };
    for (int i = 0; i < 20000; ++i) {
        std::string text = random() % 2 != 0 ? "-" : "";
        text += digits(1 + random() % 30);
        if (random() % 2 != 0) text.append(".").append(digits(1 + random() % 40));
        const int range = i % 4 == 0 ? 9900 : 60;  // mostly near 1, some anywhere
        text.append("e").append(std::to_string(static_cast<int>(random() % range) - range / 2));
        const std::optional<ExtendedBits> bits = ExtendedBitsFromDecimal(text);
        ASSERT_TRUE(bits) << text;
        ASSERT_EQ(*bits, BitsOf(std::strtold(text.c_str(), nullptr))) << text;
    }
}
#endif

}  // namespace

// The shortest text that reads back: the typed coordinates' form.
TEST(ShortestExactDecimal, IsTheFewestDigitsThatReadBackToTheBits) {
    const struct {
        const char* value;  // read to the nearest extended value first
        const char* shortest;
    } cases[] = {
        {"50", "50"},
        {"0.1", "0.1"},
        {"-75.5", "-75.5"},
        {"0", "0"},
        {"-0", "-0"},
        {"100000000000000000000", "100000000000000000000"},
        {"0.000123", "0.000123"},
        // 50 + 100/3 and 50 - 50 sqrt(3)/3, the Koch curve's vertices.
        {"83.33333333333333333333333333", "83.333333333333333336"},
        {"21.13248654051871177454256097490212721762", "21.132486540518711775"},
        // A carry through every digit.
        {"9.99999999999999999999999", "10"},
    };
    for (const auto& c : cases) {
        const ExtendedBits bits = *ExtendedBitsFromDecimal(c.value);
        EXPECT_EQ(ShortestExactDecimalText(bits), c.shortest) << c.value;
    }
    EXPECT_EQ(ShortestExactDecimalText({0x7FFF, 0x8000000000000000}), "inf");

    std::mt19937_64 random(45);
    for (int i = 0; i < 2000; ++i) {
        const auto exponent = static_cast<std::uint16_t>(0x3FE0 + random() % 0x40);
        const ExtendedBits bits{static_cast<std::uint16_t>(exponent | ((random() & 1) << 15)),
                                random() | (std::uint64_t{1} << 63)};
        const std::string text = ShortestExactDecimalText(bits);
        ASSERT_EQ(ExtendedBitsFromDecimal(text), bits) << text;
        EXPECT_EQ(text.find('e'), std::string::npos) << text;
    }
}
