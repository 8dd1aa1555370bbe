// Vertices placed by typing: the numbers as the design file reads them, and a point at an
// angle and length from another.
#include "design/TypedVertex.h"
#include "numbers/ExactDecimal.h"
#include "numbers/NearestDouble.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

ExtendedBits Bits(const char* decimal) { return *ExtendedBitsFromDecimal(decimal); }
double Double(Extended value) { return NearestDoubleOfBits(BitsOf(value)); }

TEST(TypedVertex, NumbersReadAsTheDesignFileReadsThem) {
    const struct {
        const char* typed;
        const char* as;  // nullptr: refused
    } cases[] = {
        {"83.333333333333333333", "83.33333333333333333333333333333333"},  // 50 + 100/3 to the bit
        {" 75,5\t", "75.5"},
        {"-0", "-0"},
        {"1e2", "100"},
        {"", nullptr},
        {"abc", nullptr},
        {"50+100/3", nullptr},
        {"1e5000", nullptr},  // beyond the type
        {"1 000", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<Extended> value = TypedNumber(c.typed);
        if (c.as == nullptr) {
            EXPECT_FALSE(value.has_value()) << c.typed;
        } else {
            ASSERT_TRUE(value.has_value()) << c.typed;
            EXPECT_EQ(BitsOf(*value), Bits(c.as)) << c.typed;
        }
    }
}

TEST(TypedVertex, APointAtAnAngleAndLength) {
    const Extended px = 83;
    const Extended py = 50;
    // Every quarter turn exactly, up being -y.
    const struct {
        int degrees;
        int dx, dy;
    } quarters[] = {{0, 10, 0}, {90, 0, -10}, {180, -10, 0}, {270, 0, 10}, {-90, 0, 10}, {450, 0, -10}, {-720, 10, 0}};
    for (const auto& q : quarters) {
        const std::optional<TypedPoint> p = PointAtAngle(px, py, Extended(q.degrees), Extended(10));
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->x, px + Extended(q.dx)) << q.degrees;
        EXPECT_EQ(p->y, py + Extended(q.dy)) << q.degrees;
    }
    // Between them, as the double's sine and cosine, to their precision (of an angle
    // brought within half a turn first, where the double's radians are close enough).
    for (int tenths = -3600; tenths <= 3600; tenths += 37) {
        const int within = tenths - 3600 * static_cast<int>(std::lround(tenths / 3600.0));
        const double radians = within / 10.0 * std::numbers::pi / 180;
        const std::optional<TypedPoint> p = PointAtAngle(0, 0, Extended(tenths) / Extended(10), Extended(1));
        ASSERT_TRUE(p.has_value());
        EXPECT_NEAR(Double(p->x), std::cos(radians), 1e-15) << tenths;
        EXPECT_NEAR(Double(p->y), -std::sin(radians), 1e-15) << tenths;
    }
    EXPECT_FALSE(PointAtAngle(px, py, Extended(30), Extended(-1)).has_value());
    EXPECT_FALSE(PointAtAngle(px, py, Extended(2'000'000), Extended(1)).has_value());
}

}  // namespace
