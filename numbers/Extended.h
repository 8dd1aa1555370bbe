#pragma once

#include <cstdint>

// The number type of every coordinate of the curves: the x87 80-bit extended type, whose
// every result, and the order of the operations that make it, decides which pixels are
// drawn. Where the compiler's long double is that type (GCC or Clang on x86 and x86-64),
// it is used as it stands; everywhere else, or with TARVELINA_SOFT_EXTENDED set to 1, a
// software type gives the same bits, so the curves come out the same on every processor.
//
// Both provide the arithmetic operators and comparisons, conversion from integers, and
// Abs, IsFinite, RoundToInt64 (nearest, ties to even; INT64_MIN for NaN and values beyond
// the 64-bit range, as the x87 stores them), ExtendedFromBits (a value by its x87
// bits: a sign bit and a 15-bit exponent biased by 16383, and a 64-bit significand whose
// top bit is the integer bit) and BitsOf, its inverse.
#ifndef TARVELINA_SOFT_EXTENDED
#if (defined(__i386__) || defined(__x86_64__)) && defined(__LDBL_MANT_DIG__) && __LDBL_MANT_DIG__ == 64
#define TARVELINA_SOFT_EXTENDED 0
#else
#define TARVELINA_SOFT_EXTENDED 1
#endif
#endif

// A value's x87 bits, as ExtendedFromBits takes them.
struct ExtendedBits {
    std::uint16_t signExponent = 0;
    std::uint64_t significand = 0;
    friend constexpr bool operator==(ExtendedBits, ExtendedBits) = default;
};

#if TARVELINA_SOFT_EXTENDED

#include "SoftExtended.h"

using Extended = SoftExtended;

constexpr Extended ExtendedFromBits(std::uint16_t signExponent, std::uint64_t significand) {
    return SoftExtended::FromBits(signExponent, significand);
}

constexpr ExtendedBits BitsOf(Extended value) { return {value.SignExponent(), value.Significand()}; }

#else

#include <cstring>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64 && std::numeric_limits<long double>::max_exponent == 16384,
              "long double must be the 80-bit x87 extended type here");

using Extended = long double;

inline long double Abs(long double value) { return __builtin_fabsl(value); }
inline bool IsFinite(long double value) { return __builtin_isfinite(value); }
// One x87 fistp in the current rounding mode, nearest-even (see ExtendedPrecision.h).
inline std::int64_t RoundToInt64(long double value) { return __builtin_llrintl(value); }

inline long double ExtendedFromBits(std::uint16_t signExponent, std::uint64_t significand) {
    unsigned char bytes[sizeof(long double)] = {};  // x86 is little-endian
    std::memcpy(bytes, &significand, 8);
    std::memcpy(bytes + 8, &signExponent, 2);
    long double value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

inline ExtendedBits BitsOf(long double value) {
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &value, sizeof value);
    ExtendedBits bits;
    std::memcpy(&bits.significand, bytes, 8);
    std::memcpy(&bits.signExponent, bytes + 8, 2);
    return bits;
}

#endif
