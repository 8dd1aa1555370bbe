// The pictures' numbers: the program's own shortest decimals against std::to_chars, byte
// for byte, in both forms, over the kinds of doubles a drawing holds and the edges of the
// short way (ties, values a unit from short decimals, the ends of its range of exponents).
#include "pictures/ShortestDecimal.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <string_view>

namespace {

std::string Expected(double value, bool plain) {
    std::string text(kLongestPlainDouble, '\0');
    char* end = plain ? std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed).ptr
                      : std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    text.resize(static_cast<std::size_t>(end - text.data()));
    return text;
}

std::string Written(double value, bool plain) {
    std::string text(kLongestPlainDouble, '\0');
    char* end = plain ? WriteShortestPlain(text.data(), value) : WriteShortest(text.data(), value);
    text.resize(static_cast<std::size_t>(end - text.data()));
    return text;
}

// Both forms of each value the generator gives, for `count` values.
void ExpectSameAsToChars(const std::function<double(std::mt19937_64&)>& next, int count) {
    std::mt19937_64 random(20261216);
    int failures = 0;
    for (int i = 0; i < count && failures < 10; ++i) {
        const double value = next(random);
        for (const bool plain : {false, true}) {
            const std::string expected = Expected(value, plain);
            const std::string written = Written(value, plain);
            if (written != expected) {
                ++failures;
                ADD_FAILURE() << "bits " << std::hex << std::bit_cast<std::uint64_t>(value) << (plain ? " plain" : "")
                              << ": " << written << " instead of " << expected;
            }
        }
    }
}

// A double of the given binary exponent (value in [2^e, 2^(e+1))), random significand and sign.
double WithExponent(std::mt19937_64& random, int exponent) {
    const std::uint64_t bits = (random() & ((std::uint64_t{1} << 52) - 1)) |
                               (static_cast<std::uint64_t>(exponent + 1023) << 52) |
                               (random() & (std::uint64_t{1} << 63));
    return std::bit_cast<double>(bits);
}

TEST(ShortestDecimal, RandomSignificandsOverEveryExponentNearTheShortWay) {
    // The short way takes exponents -9 to 51; a few on each side go the general way.
    ExpectSameAsToChars([](std::mt19937_64& r) { return WithExponent(r, static_cast<int>(r() % 68) - 13); }, 400000);
}

TEST(ShortestDecimal, ShortDecimalsAndTheirNeighbours) {
    // Values a drawing's arithmetic lands on or next to: few places, and a unit either side.
    ExpectSameAsToChars(
        [](std::mt19937_64& r) {
            const double scale = std::pow(10.0, static_cast<int>(r() % 8));
            const double decimal = static_cast<double>(r() % 100000000) / scale;
            switch (r() % 3) {
            case 0:
                return decimal;
            case 1:
                return std::nextafter(decimal, 0.0);
            default:
                return std::nextafter(decimal, 1e300);
            }
        },
        300000);
}

TEST(ShortestDecimal, DyadicFractionsWithTies) {
    // a / 2^j has an exact decimal form, so rounding it to fewer places can tie.
    ExpectSameAsToChars(
        [](std::mt19937_64& r) {
            const int j = 1 + static_cast<int>(r() % 60);
            const std::uint64_t a = r() >> (r() % 64);
            return std::ldexp(static_cast<double>(a), -j);
        },
        300000);
}

TEST(ShortestDecimal, WholeNumbersPowersOfTwoAndSpecialValues) {
    const double specials[] = {0.0,
                               -0.0,
                               1.0,
                               -2.0,
                               0.5,
                               0.25,
                               std::ldexp(1.0, -9),
                               std::ldexp(1.0, -10),
                               std::ldexp(1.0, 52),
                               std::ldexp(1.0, 52) - 0.5,
                               std::ldexp(1.0, 53) - 1,
                               1e-300,
                               std::numeric_limits<double>::denorm_min(),
                               std::numeric_limits<double>::min(),
                               std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN(),
                               0.1,
                               0.3,
                               2.0 / 3.0,
                               1234.5,
                               -0.001953125,
                               256.0,
                               -99999.0,
                               100000.0,
                               100000.5,
                               1e15};
    for (const double value : specials)
        for (const bool plain : {false, true}) EXPECT_EQ(Written(value, plain), Expected(value, plain)) << value;
}

}  // namespace
