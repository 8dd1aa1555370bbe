// The software extended type against the x87: results known from the hardware on every
// processor, and on x86 the hardware itself, operation by operation.
#include "numbers/SoftExtended.h"

#include <gtest/gtest.h>

#include <cstdint>

#if defined(__i386__) || defined(__x86_64__)
#include "fuzz/ExtendedDifferential.h"
#endif

namespace {

using S = SoftExtended;
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
constexpr S Bits(std::uint16_t signExponent, std::uint64_t significand) {
    return S::FromBits(signExponent, significand);
}

struct Known {
    const char* name;
    S result;
    std::uint16_t signExponent;  // the x87's bits
    std::uint64_t significand;
};

// Names the case in test listings.
void PrintTo(const Known& c, std::ostream* out) { *out << c.name; }

class SoftExtendedKnown : public ::testing::TestWithParam<Known> {};

TEST_P(SoftExtendedKnown, GivesTheX87sBits) {
    const Known& c = GetParam();
    EXPECT_EQ(c.result.SignExponent(), c.signExponent);
    EXPECT_EQ(c.result.Significand(), c.significand);
}

const S kMinNormal = Bits(1, kTop);
const S kMinDenormal = Bits(0, 1);
const S kMax = Bits(0x7FFE, ~std::uint64_t{0});
const S kInfinity = Bits(0x7FFF, kTop);

INSTANTIATE_TEST_SUITE_P(
    SoftExtended, SoftExtendedKnown,
    ::testing::Values(
        Known{"one_third", S(1) / S(3), 0x3FFD, 0xAAAAAAAAAAAAAAAB},
        Known{"hundred_thirds", S(100) / 3, 0x4004, 0x8555555555555555},
        Known{"by_constant_100", S(37830) / 100, 0x4007, 0xBD26666666666666},
        Known{"tie_to_even_up", S(1) + Bits(16383 - 64, 3 * (kTop >> 1)), 0x3FFF, 0x8000000000000001},
        Known{"tie_to_even_down", S(1) + Bits(16383 - 64, kTop), 0x3FFF, kTop},
        Known{"into_the_denormals", kMinNormal / 2, 0x0000, 0x4000000000000000},
        Known{"half_the_least_denormal_ties_to_zero", kMinDenormal / 2, 0x0000, 0},
        Known{"one_and_a_half_denormals_tie_to_two", (kMinDenormal * 3) / 2, 0x0000, 2},
        Known{"rounds_up_into_the_normals", kMinNormal* Bits(16382, ~std::uint64_t{0}), 0x0001, kTop},
        Known{"overflow", kMax * 2, 0x7FFF, kTop}, Known{"negative_overflow", -kMax - kMax, 0xFFFF, kTop},
        Known{"zero_by_zero", S(0) / S(0), 0xFFFF, 0xC000000000000000},
        Known{"infinities_cancel", kInfinity - kInfinity, 0xFFFF, 0xC000000000000000},
        Known{"zero_times_infinity", S(0) * kInfinity, 0xFFFF, 0xC000000000000000},
        Known{"negative_zeros_add", -S(0) + -S(0), 0x8000, 0},
        Known{"zeros_of_both_signs_add", -S(0) + S(0), 0x0000, 0},
        Known{"equal_values_cancel_to_plus_zero", S(3) - S(3), 0x0000, 0},
        Known{"nans_alike_but_sign_give_the_positive",
              Bits(0x7FFF, 0xC000000000000005) + Bits(0xFFFF, 0xC000000000000005), 0x7FFF, 0xC000000000000005},
        Known{"signalling_nan_comes_out_quiet", S(1) - Bits(0xFFFF, 0x8000000000000003), 0xFFFF, 0xC000000000000003},
        Known{"quiet_nan_wins", Bits(0x7FFF, 0x8000000000000007) + Bits(0x7FFF, 0xC000000000000001), 0x7FFF,
              0xC000000000000001}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(SoftExtended, RoundsToIntegersAsTheX87Stores) {
    const std::pair<S, std::int64_t> rows[] = {
        {S(5) / 2, 2},
        {S(7) / 2, 4},
        {S(-5) / 2, -2},
        {S(1) / 2, 0},
        {S(-3) / 4, -1},
        {S(INT64_MIN), INT64_MIN},
        {S(INT64_MAX), INT64_MAX},
        {S(INT64_MAX) + 1, INT64_MIN},          // 2^63: out of range
        {S(INT64_MAX) + S(1) / 2, INT64_MIN},   // rounds to 2^63
        {-S(INT64_MAX) - S(3) / 2, INT64_MIN},  // -2^63 - 1/2 rounds to -2^63, which is in range
        {S(0) / S(0), INT64_MIN},
        {kInfinity, INT64_MIN},
        {kMinDenormal, 0},
    };
    for (const auto& [value, expected] : rows) EXPECT_EQ(RoundToInt64(value), expected) << expected;
}

TEST(SoftExtended, ComparesAsNumbers) {
    const S nan = S(0) / S(0);
    EXPECT_TRUE(-S(0) == S(0));
    EXPECT_FALSE(-S(0) < S(0));
    EXPECT_FALSE(nan == nan);
    EXPECT_FALSE(nan < S(1) || S(1) < nan || nan <= nan || nan >= nan);
    EXPECT_TRUE(S(-3) < S(-2) && S(-2) < kMinDenormal && kMinDenormal < kMinNormal && kMax < kInfinity);
    EXPECT_TRUE(-kInfinity < -kMax && S(2) <= S(2) && S(3) > S(2) && S(2) >= S(2));
}

#if defined(__i386__) || defined(__x86_64__)
// Millions of operations drawn at random, as the differential fuzzer draws them.
TEST(SoftExtended, AgreesWithTheX87BitForBit) {
    using namespace differential;
    Random random(20261215);
    int mismatches = 0;
    for (int i = 0; i < 2'000'000; ++i) {
        const auto op = static_cast<Op>(random.Below(static_cast<int>(Op::Count)));
        const std::string mismatch = Compare(op, RandomOperands(random));
        if (!mismatch.empty() && ++mismatches <= 5) ADD_FAILURE() << mismatch;
    }
    EXPECT_EQ(mismatches, 0);
}

// Where the inline paths hand over to the general ones: operands 63 and 64 places apart,
// differences that cancel to below the top word, results at either end of the normal
// range, and quotients by 100 that fall into the denormals.
TEST(SoftExtended, AgreesWithTheX87WhereTheFastPathsEnd) {
    using namespace differential;
    const std::uint64_t significands[] = {kTop, kTop | 1, kTop | (kTop >> 1), ~std::uint64_t{0}};
    const std::uint16_t signs[] = {0, 0x8000};
    int cases = 0;
    int mismatches = 0;
    const auto check = [&](Op op, differential::Bits a, differential::Bits b) {
        ++cases;
        const std::string mismatch = Compare(op, {a, b, 100});
        if (!mismatch.empty() && ++mismatches <= 5) ADD_FAILURE() << mismatch;
    };
    for (const std::uint64_t x : significands) {
        for (const std::uint64_t y : significands) {
            for (const std::uint16_t sign : signs) {
                // Sums and differences, b from level with a to 70 places below it.
                for (const int top : {1, 70, 16383, 0x7FFE}) {
                    for (int apart = 0; apart <= 70 && top - apart >= 1; ++apart) {
                        const auto below = static_cast<std::uint16_t>(top - apart);
                        for (const Op op : {Op::Add, Op::Subtract}) {
                            check(op, {static_cast<std::uint16_t>(top), x},
                                  {static_cast<std::uint16_t>(below | sign), y});
                            check(op, {static_cast<std::uint16_t>(below | sign), y},
                                  {static_cast<std::uint16_t>(top), x});
                        }
                    }
                }
                // Products whose exponent lands a few places either side of each end.
                for (int edge = -3; edge <= 3; ++edge) {
                    check(Op::Multiply, {0x4000, x},
                          {static_cast<std::uint16_t>((0x7FFE - 0x4000 + 16383 + edge) | sign), y});
                    check(Op::Multiply, {0x3000, x},
                          {static_cast<std::uint16_t>((1 - 0x3000 + 16383 + edge) | sign), y});
                }
            }
        }
        // Quotients by 100 from the smallest normals up, where they leave the denormals.
        for (std::uint16_t exponent = 1; exponent <= 10; ++exponent)
            for (const std::uint16_t sign : signs)
                check(Op::DivideByInt, {static_cast<std::uint16_t>(exponent | sign), x}, {});
    }
    EXPECT_EQ(mismatches, 0) << "of " << cases;
}
#endif

}  // namespace
