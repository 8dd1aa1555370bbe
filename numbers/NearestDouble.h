#pragma once

#include "Extended.h"

#include <bit>
#include <cstdint>

// The double nearest to an extended value, ties to even, from its bits alone, so that
// every processor (and the software type) gives the same double: for writing
// coordinates as text. Beyond the double range it is an infinity of the same sign, below
// it a zero or a subnormal as the rounding gives; NaNs and the x87's unnormals (integer
// bit clear with a non-zero exponent) give a quiet NaN.
inline double NearestDoubleOfBits(ExtendedBits bits) {
    const std::uint64_t sign = static_cast<std::uint64_t>(bits.signExponent >> 15) << 63;
    const int exponent = bits.signExponent & 0x7FFF;
    const std::uint64_t significand = bits.significand;
    constexpr std::uint64_t kInfinity = std::uint64_t{0x7FF} << 52;
    constexpr std::uint64_t kQuietNaN = kInfinity | (std::uint64_t{1} << 51);
    constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
    if (exponent == 0x7FFF) {
        const bool infinity = (significand << 1) == 0;
        return std::bit_cast<double>(infinity ? sign | kInfinity : kQuietNaN);
    }
    // An extended denormal is below 2^-16382, far under the smallest double.
    if (exponent == 0 || significand == 0) return std::bit_cast<double>(sign);
    if ((significand & kIntegerBit) == 0) return std::bit_cast<double>(kQuietNaN);

    // The value is significand * 2^(e - 63); as a double field E = e + 1023, and the 53
    // kept bits are the significand shifted right by 11, or by 12 - E for a subnormal.
    const int biased = exponent - 16383 + 1023;
    if (biased >= 0x7FF) return std::bit_cast<double>(sign | kInfinity);
    const int shift = biased >= 1 ? 11 : 12 - biased;
    if (shift > 64) return std::bit_cast<double>(sign);
    std::uint64_t kept = shift == 64 ? 0 : significand >> shift;
    const std::uint64_t lost = shift == 64 ? significand : significand & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    if (lost > half || (lost == half && (kept & 1) != 0)) ++kept;
    if (biased < 1) return std::bit_cast<double>(sign | kept);  // a carry into bit 52 is the least normal
    // kept holds the integer bit at 52; a carry out of the 53 bits moves one exponent up.
    std::uint64_t field = static_cast<std::uint64_t>(biased);
    if (kept >> 53 != 0) {
        kept >>= 1;
        ++field;
        if (field >= 0x7FF) return std::bit_cast<double>(sign | kInfinity);
    }
    return std::bit_cast<double>(sign | (field << 52) | (kept & ((std::uint64_t{1} << 52) - 1)));
}

inline double NearestDouble(Extended value) {
#if !TARVELINA_SOFT_EXTENDED
    // The x87 stores a finite value as this rounding does, in one instruction; it takes
    // NaNs and unnormals as not finite, and those keep the bits' way.
    if (__builtin_isfinite(value)) return static_cast<double>(value);
#endif
    return NearestDoubleOfBits(BitsOf(value));
}
