#pragma once

#include <bit>
#include <cstdint>

// The x87 80-bit extended type computed in software, bit for bit as the x87 computes it
// with 64-bit precision and rounding to nearest, ties to even: a sign, a 15-bit exponent
// biased by 16383 and a 64-bit significand with an explicit integer bit. Denormals,
// signed zeros, infinities and NaNs follow the hardware: an invalid operation gives the
// default NaN (negative, significand 0xC000000000000000); a NaN operand comes out quiet,
// and of two NaNs a quiet one wins over a signalling one, then the larger significand,
// then the positive sign.
//
// Only canonical encodings occur: every value comes from an integer or from arithmetic.
// All-zero bits are +0, so zero-filled memory holds zeros. 16 bytes, as a long double.
class SoftExtended {
public:
    SoftExtended() = default;  // uninitialised, as a long double
    // Exact, as every 64-bit integer fits the significand; implicit, as for a long double.
    constexpr SoftExtended(int value) : SoftExtended(FromInteger(value)) {}
    constexpr SoftExtended(long value) : SoftExtended(FromInteger(value)) {}
    constexpr SoftExtended(long long value) : SoftExtended(FromInteger(value)) {}

    static constexpr SoftExtended FromBits(std::uint16_t signExponent, std::uint64_t significand) {
        SoftExtended v;
        v.significand_ = significand;
        v.signExponent_ = signExponent;
        return v;
    }
    constexpr std::uint64_t Significand() const { return significand_; }
    constexpr std::uint16_t SignExponent() const { return static_cast<std::uint16_t>(signExponent_); }

    friend constexpr SoftExtended operator+(SoftExtended a, SoftExtended b);
    friend constexpr SoftExtended operator-(SoftExtended a, SoftExtended b);
    friend constexpr SoftExtended operator*(SoftExtended a, SoftExtended b);
    friend constexpr SoftExtended operator/(SoftExtended a, SoftExtended b);
    // Division by an integer constant, such as the 100 of the substitution step: the same
    // correctly rounded quotient, without a general division.
    friend constexpr SoftExtended operator/(SoftExtended a, int divisor);
    constexpr SoftExtended operator-() const {
        return FromBits(static_cast<std::uint16_t>(signExponent_ ^ 0x8000), significand_);
    }
    constexpr SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
    constexpr SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
    constexpr SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
    constexpr SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }

    friend constexpr bool operator==(SoftExtended a, SoftExtended b);
    friend constexpr bool operator<(SoftExtended a, SoftExtended b);
    friend constexpr bool operator>(SoftExtended a, SoftExtended b) { return b < a; }
    friend constexpr bool operator<=(SoftExtended a, SoftExtended b);
    friend constexpr bool operator>=(SoftExtended a, SoftExtended b) { return b <= a; }

private:
    static constexpr SoftExtended FromInteger(long long value);

    std::uint64_t significand_;
    // A whole word, though 16 bits are used: a copy is then two words in two registers.
    // With a 16-bit field and padding after it, GCC copies the value through a vector
    // register, whose load waits on the two stores before it.
    std::uint64_t signExponent_;
};

// |value|; a NaN keeps its significand.
constexpr SoftExtended Abs(SoftExtended value) {
    return SoftExtended::FromBits(value.SignExponent() & 0x7FFF, value.Significand());
}
constexpr bool IsNaN(SoftExtended value) {
    return (value.SignExponent() & 0x7FFF) == 0x7FFF && (value.Significand() << 1) != 0;
}
constexpr bool IsFinite(SoftExtended value) { return (value.SignExponent() & 0x7FFF) != 0x7FFF; }
// The nearest integer, ties to even, as the x87 stores it: NaNs and values that round
// beyond the 64-bit range give the integer indefinite, INT64_MIN.
constexpr std::int64_t RoundToInt64(SoftExtended value);

static_assert(sizeof(SoftExtended) == 16);

#include "SoftExtendedArithmetic.h"
