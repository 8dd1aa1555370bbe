#pragma once

// The operations of SoftExtended, included by SoftExtended.h. Every result is the exact
// result rounded once, to nearest with ties to even, to 64 significant bits, or to fewer
// below the normal range (gradual underflow), or to an infinity above it.

namespace soft_extended_detail {

using Wide = unsigned __int128;

constexpr std::int32_t kBias = 16383;
constexpr std::uint32_t kTopExponent = 0x7FFF;  // infinities and NaNs
constexpr std::uint16_t kSign = 0x8000;
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
constexpr std::uint64_t kHalf = kIntegerBit;  // a rest of exactly one half of the last place

constexpr std::uint32_t ExponentOf(SoftExtended v) { return v.SignExponent() & 0x7FFFu; }
constexpr bool NegativeOf(SoftExtended v) { return (v.SignExponent() & kSign) != 0; }
// Of the canonical encodings, only the zeros have no significand bit set: the others'
// exponents are 0 (denormals, with a bit set) or carry the integer bit.
constexpr bool IsZero(SoftExtended v) { return v.Significand() == 0; }
constexpr std::uint16_t SignBits(bool negative) { return negative ? kSign : 0; }

constexpr SoftExtended Zero(bool negative) { return SoftExtended::FromBits(SignBits(negative), 0); }
constexpr SoftExtended Infinity(bool negative) {
    return SoftExtended::FromBits(SignBits(negative) | kTopExponent, kIntegerBit);
}
constexpr SoftExtended DefaultNaN() { return SoftExtended::FromBits(kSign | kTopExponent, kIntegerBit | kQuietBit); }
constexpr SoftExtended Quiet(SoftExtended nan) {
    return SoftExtended::FromBits(nan.SignExponent(), nan.Significand() | kQuietBit);
}

// The NaN that an operation with at least one NaN operand gives.
constexpr SoftExtended PropagateNaN(SoftExtended a, SoftExtended b) {
    if (!IsNaN(a)) return Quiet(b);
    if (!IsNaN(b)) return Quiet(a);
    const bool aQuiet = (a.Significand() & kQuietBit) != 0;
    const bool bQuiet = (b.Significand() & kQuietBit) != 0;
    if (aQuiet != bQuiet) return Quiet(aQuiet ? a : b);
    if (a.Significand() != b.Significand()) return Quiet(a.Significand() > b.Significand() ? a : b);
    return Quiet(NegativeOf(a) ? b : a);
}

// A finite nonzero value: significand * 2^(exponent - kBias - 63), the significand's top
// bit set. Denormals have exponents below 1.
struct Unpacked {
    bool negative;
    std::int32_t exponent;
    std::uint64_t significand;
};

constexpr Unpacked Unpack(SoftExtended v) {
    const auto exponent = static_cast<std::int32_t>(ExponentOf(v));
    if (exponent != 0) return {NegativeOf(v), exponent, v.Significand()};
    const int shift = std::countl_zero(v.Significand());
    return {NegativeOf(v), 1 - shift, v.Significand() << shift};
}

constexpr bool RoundsUp(std::uint64_t significand, std::uint64_t rest) {
    return rest > kHalf || (rest == kHalf && (significand & 1) != 0);
}

// The value (significand + rest / 2^64) * 2^(exponent - kBias - 63), rounded. The
// significand's top bit is set; rest holds the bits below it, any bits further down
// folded into its lowest bit.
[[gnu::noinline]] constexpr SoftExtended RoundAndPack(bool negative, std::int32_t exponent, std::uint64_t significand,
                                                      std::uint64_t rest) {
    if (exponent < 1) [[unlikely]] {
        // Below the normal range the last place is that of exponent 1.
        const std::int32_t shift = 1 - exponent;
        const Wide all = (Wide{significand} << 64) | rest;
        Wide kept = 1;  // only a trace below the half remains
        if (shift < 128) kept = (all >> shift) | Wide{(all << (128 - shift)) != 0};
        significand = static_cast<std::uint64_t>(kept >> 64);
        rest = static_cast<std::uint64_t>(kept);
        if (RoundsUp(significand, rest)) ++significand;  // a carry into the top bit makes it normal
        return SoftExtended::FromBits(SignBits(negative) | static_cast<std::uint16_t>(significand >> 63), significand);
    }
    if (RoundsUp(significand, rest) && ++significand == 0) {
        significand = kIntegerBit;
        ++exponent;
    }
    if (exponent >= static_cast<std::int32_t>(kTopExponent)) return Infinity(negative);
    return SoftExtended::FromBits(SignBits(negative) | static_cast<std::uint16_t>(exponent), significand);
}

constexpr int LeadingZeros(Wide v) {
    const auto high = static_cast<std::uint64_t>(v >> 64);
    return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(v));
}

// a + b, with b's sign flipped when subtracting: every case, for the rare ones that the
// fast path below leaves out.
[[gnu::noinline]] constexpr SoftExtended AddAny(SoftExtended a, SoftExtended b, bool subtract) {
    const bool bNegative = NegativeOf(b) != subtract;
    if (ExponentOf(a) == kTopExponent || ExponentOf(b) == kTopExponent) [[unlikely]] {
        if (IsNaN(a) || IsNaN(b)) return PropagateNaN(a, b);
        if (ExponentOf(a) != kTopExponent) return Infinity(bNegative);
        if (ExponentOf(b) != kTopExponent || NegativeOf(a) == bNegative) return a;
        return DefaultNaN();  // infinities of opposite signs
    }
    if (IsZero(b)) [[unlikely]] {
        if (IsZero(a)) return Zero(NegativeOf(a) && bNegative);
        return a;
    }
    if (IsZero(a)) [[unlikely]]
        return SoftExtended::FromBits(SignBits(bNegative) | static_cast<std::uint16_t>(ExponentOf(b)), b.Significand());

    Unpacked big = Unpack(a);
    Unpacked small = Unpack(b);
    small.negative = bNegative;
    if (big.exponent < small.exponent || (big.exponent == small.exponent && big.significand < small.significand)) {
        const Unpacked t = big;
        big = small;
        small = t;
    }
    const std::int32_t apart = big.exponent - small.exponent;
    const Wide bigBits = Wide{big.significand} << 64;
    Wide smallBits = Wide{small.significand} << 64;
    if (apart >= 128) {
        smallBits = 1;  // a trace: it decides only the rounding
    } else if (apart > 0) {
        smallBits = (smallBits >> apart) | Wide{(smallBits << (128 - apart)) != 0};
    }
    if (big.negative == small.negative) {
        Wide sum = bigBits + smallBits;
        std::int32_t exponent = big.exponent;
        if (sum < bigBits) {  // carried out of the top
            sum = (sum >> 1) | (sum & 1) | (Wide{1} << 127);
            ++exponent;
        }
        return RoundAndPack(big.negative, exponent, static_cast<std::uint64_t>(sum >> 64),
                            static_cast<std::uint64_t>(sum));
    }
    Wide difference = bigBits - smallBits;
    if (difference == 0) return Zero(false);
    // Cancelling more than one place happens only when nothing was folded into the trace.
    const int shift = LeadingZeros(difference);
    difference <<= shift;
    return RoundAndPack(big.negative, big.exponent - shift, static_cast<std::uint64_t>(difference >> 64),
                        static_cast<std::uint64_t>(difference));
}

[[gnu::noinline]] constexpr SoftExtended MultiplyAny(SoftExtended a, SoftExtended b) {
    const bool negative = NegativeOf(a) != NegativeOf(b);
    if (ExponentOf(a) == kTopExponent || ExponentOf(b) == kTopExponent) [[unlikely]] {
        if (IsNaN(a) || IsNaN(b)) return PropagateNaN(a, b);
        if (IsZero(a) || IsZero(b)) return DefaultNaN();  // infinity times zero
        return Infinity(negative);
    }
    if (IsZero(a) || IsZero(b)) [[unlikely]]
        return Zero(negative);
    const Unpacked x = Unpack(a);
    const Unpacked y = Unpack(b);
    Wide product = Wide{x.significand} * y.significand;
    std::int32_t exponent = x.exponent + y.exponent - kBias + 1;
    if ((product >> 127) == 0) {
        product <<= 1;
        --exponent;
    }
    return RoundAndPack(negative, exponent, static_cast<std::uint64_t>(product >> 64),
                        static_cast<std::uint64_t>(product));
}

// The rest of a quotient whose remainder is `remainder` out of `divisor`.
constexpr std::uint64_t QuotientRest(Wide remainder, Wide divisor) {
    if (remainder == 0) return 0;
    const Wide twice = remainder << 1;
    if (twice == divisor) return kHalf;
    return twice > divisor ? kHalf | 1 : 1;
}

constexpr SoftExtended Divide(SoftExtended a, SoftExtended b) {
    const bool negative = NegativeOf(a) != NegativeOf(b);
    if (ExponentOf(a) == kTopExponent || ExponentOf(b) == kTopExponent) [[unlikely]] {
        if (IsNaN(a) || IsNaN(b)) return PropagateNaN(a, b);
        if (ExponentOf(a) == ExponentOf(b)) return DefaultNaN();  // infinity by infinity
        return ExponentOf(a) == kTopExponent ? Infinity(negative) : Zero(negative);
    }
    if (IsZero(b)) [[unlikely]]
        return IsZero(a) ? DefaultNaN() : Infinity(negative);
    if (IsZero(a)) [[unlikely]]
        return Zero(negative);
    const Unpacked x = Unpack(a);
    const Unpacked y = Unpack(b);
    // The quotient of the significands, scaled to fill 64 bits.
    const bool atLeastOne = x.significand >= y.significand;
    const Wide dividend = Wide{x.significand} << (atLeastOne ? 63 : 64);
    const auto quotient = static_cast<std::uint64_t>(dividend / y.significand);
    const Wide remainder = dividend % y.significand;
    const std::int32_t exponent = x.exponent - y.exponent + kBias - (atLeastOne ? 0 : 1);
    return RoundAndPack(negative, exponent, quotient, QuotientRest(remainder, y.significand));
}

// a / divisor for 0 < divisor < 2^31: the significand is divided by the divisor's odd
// part in 64-bit steps, which the compiler turns into multiplications for a constant.
[[gnu::noinline]] constexpr SoftExtended DivideByPositiveAny(SoftExtended a, std::uint32_t divisor) {
    if (ExponentOf(a) == kTopExponent) [[unlikely]]
        return IsNaN(a) ? Quiet(a) : a;
    if (IsZero(a)) [[unlikely]]
        return a;
    const Unpacked x = Unpack(a);
    const int twos = std::countr_zero(divisor);
    const std::uint64_t odd = divisor >> twos;
    const std::uint64_t high = x.significand / odd;  // at least 2^32, as odd < 2^31
    const std::uint64_t highRest = x.significand % odd;
    const int shift = std::countl_zero(high);
    const std::uint64_t low = (highRest << shift) / odd;  // below 2^shift
    const std::uint64_t lowRest = (highRest << shift) % odd;
    return RoundAndPack(x.negative, x.exponent - shift - twos, (high << shift) | low, QuotientRest(lowRest, odd));
}

// The fast paths. A curve's coordinates are normal numbers (and zeros) far from both ends
// of the range, so each operation handles those inline with 64-bit words and leaves every
// other case (denormals, infinities, NaNs, results out of the normal range) to the
// general routines above, which give the same bits for the common case too.
#define TARVELINA_SOFT_INLINE [[gnu::always_inline]] inline

// Normal: an exponent of 1..0x7FFE, so a nonzero finite value with its top bit set.
TARVELINA_SOFT_INLINE constexpr bool IsNormalExponent(std::uint32_t exponent) {
    return exponent - 1 < kTopExponent - 1;
}

// RoundAndPack for a significand whose top bit is set: a result that stays normal after
// rounding (exponent 1..0x7FFD before it) is packed here, the others there.
TARVELINA_SOFT_INLINE constexpr SoftExtended Finish(std::uint16_t sign, std::int32_t exponent,
                                                    std::uint64_t significand, std::uint64_t rest) {
    if (static_cast<std::uint32_t>(exponent - 1) < kTopExponent - 2) [[likely]] {
        if (RoundsUp(significand, rest) && ++significand == 0) {
            significand = kIntegerBit;
            ++exponent;
        }
        return SoftExtended::FromBits(static_cast<std::uint16_t>(sign | exponent), significand);
    }
    return RoundAndPack(sign != 0, exponent, significand, rest);
}

TARVELINA_SOFT_INLINE constexpr SoftExtended Add(SoftExtended a, SoftExtended b, bool subtract) {
    const std::uint16_t aSignExponent = a.SignExponent();
    const auto bSignExponent = static_cast<std::uint16_t>(b.SignExponent() ^ (subtract ? kSign : 0));
    const std::uint32_t aExponent = aSignExponent & kTopExponent;
    const std::uint32_t bExponent = bSignExponent & kTopExponent;
    if (IsNormalExponent(aExponent) && IsNormalExponent(bExponent)) [[likely]] {
        // The operand of the larger magnitude first; its sign is the result's.
        const bool swap = aExponent < bExponent || (aExponent == bExponent && a.Significand() < b.Significand());
        const std::uint64_t big = swap ? b.Significand() : a.Significand();
        const std::uint64_t small = swap ? a.Significand() : b.Significand();
        const std::int32_t exponent = static_cast<std::int32_t>(swap ? bExponent : aExponent);
        const std::uint32_t apart = swap ? bExponent - aExponent : aExponent - bExponent;
        const auto sign = static_cast<std::uint16_t>((swap ? bSignExponent : aSignExponent) & kSign);
        if (apart < 64) [[likely]] {
            // The smaller significand aligned to the larger: whole 128 bits, nothing lost.
            const std::uint64_t smallHigh = small >> apart;
            const std::uint64_t smallLow = (small << 1) << (63 - apart);
            if (((aSignExponent ^ bSignExponent) & kSign) == 0) {
                const std::uint64_t high = big + smallHigh;
                if (high >= big) return Finish(sign, exponent, high, smallLow);
                // Carried out of the top: one place right, the bit shifted out kept as a trace.
                return Finish(sign, exponent + 1, (high >> 1) | kIntegerBit,
                              (smallLow >> 1) | (smallLow & 1) | (high << 63));
            }
            const std::uint64_t low = 0 - smallLow;
            const std::uint64_t high = big - smallHigh - (smallLow != 0 ? 1 : 0);
            if (high != 0) [[likely]] {
                const int shift = __builtin_clzll(high);
                return Finish(sign, exponent - shift, (high << shift) | ((low >> 1) >> (63 - shift)), low << shift);
            }
            if (low == 0) return Zero(false);
        }
        return AddAny(a, b, subtract);
    }
    // A zero and a finite value: the value; two zeros: a negative zero when both are.
    if (IsZero(b) && aExponent != kTopExponent)
        return IsZero(a) ? Zero(((aSignExponent & bSignExponent) & kSign) != 0) : a;
    if (IsZero(a) && bExponent != kTopExponent) return SoftExtended::FromBits(bSignExponent, b.Significand());
    return AddAny(a, b, subtract);
}

TARVELINA_SOFT_INLINE constexpr SoftExtended Multiply(SoftExtended a, SoftExtended b) {
    const std::uint32_t aExponent = ExponentOf(a);
    const std::uint32_t bExponent = ExponentOf(b);
    const auto sign = static_cast<std::uint16_t>((a.SignExponent() ^ b.SignExponent()) & kSign);
    if (IsNormalExponent(aExponent) && IsNormalExponent(bExponent)) [[likely]] {
        const Wide product = Wide{a.Significand()} * b.Significand();  // 2^126 or more
        const auto high = static_cast<std::uint64_t>(product >> 64);
        const auto low = static_cast<std::uint64_t>(product);
        const std::int32_t exponent = static_cast<std::int32_t>(aExponent + bExponent) - kBias + 1;
        if ((high >> 63) != 0) return Finish(sign, exponent, high, low);
        return Finish(sign, exponent - 1, (high << 1) | (low >> 63), low << 1);
    }
    // A zero times a finite value; a zero's own exponent is never the top one.
    if ((IsZero(a) || IsZero(b)) && aExponent != kTopExponent && bExponent != kTopExponent) return Zero(sign != 0);
    return MultiplyAny(a, b);
}

// a / divisor for 0 < divisor < 2^31: the significand is divided by the divisor's odd
// part in 64-bit steps, which the compiler turns into multiplications for a constant.
TARVELINA_SOFT_INLINE constexpr SoftExtended DivideByPositive(SoftExtended a, std::uint32_t divisor) {
    const std::uint32_t exponent = ExponentOf(a);
    if (IsNormalExponent(exponent)) [[likely]] {
        const int twos = std::countr_zero(divisor);
        const std::uint64_t odd = divisor >> twos;
        const std::uint64_t high = a.Significand() / odd;  // at least 2^32, as odd < 2^31
        const std::uint64_t highRest = a.Significand() % odd;
        const int shift = __builtin_clzll(high);
        const std::uint64_t low = (highRest << shift) / odd;  // below 2^shift
        const std::uint64_t lowRest = (highRest << shift) % odd;
        std::int32_t quotientExponent = static_cast<std::int32_t>(exponent) - shift - twos;
        if (quotientExponent >= 1) [[likely]] {
            // The rest is lowRest / odd of the last place: above a half rounds up, a half to even.
            std::uint64_t quotient = (high << shift) | low;
            const std::uint64_t twice = lowRest << 1;  // below 2^32
            if ((twice > odd || (twice == odd && (quotient & 1) != 0)) && ++quotient == 0) {
                quotient = kIntegerBit;
                ++quotientExponent;
            }
            return SoftExtended::FromBits(static_cast<std::uint16_t>((a.SignExponent() & kSign) | quotientExponent),
                                          quotient);
        }
        return DivideByPositiveAny(a, divisor);  // into the denormals
    }
    if (IsZero(a)) return a;
    return DivideByPositiveAny(a, divisor);
}

// A non-NaN value as a signed integer of the same order: its magnitude's bits, read as
// one number, negated for a negative value, so that both zeros are 0.
TARVELINA_SOFT_INLINE constexpr __int128 OrderKey(SoftExtended v) {
    const auto magnitude = static_cast<__int128>((Wide{ExponentOf(v)} << 64) | v.Significand());
    return NegativeOf(v) ? -magnitude : magnitude;
}

#undef TARVELINA_SOFT_INLINE

}  // namespace soft_extended_detail

constexpr SoftExtended SoftExtended::FromInteger(long long value) {
    if (value == 0) return FromBits(0, 0);
    const bool negative = value < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const int shift = std::countl_zero(magnitude);
    return FromBits(static_cast<std::uint16_t>(soft_extended_detail::SignBits(negative) | (16383 + 63 - shift)),
                    magnitude << shift);
}

// Inline wherever they are used, however large the loop around them: a call per
// operation is a large share of a build of the template's copies.
[[gnu::always_inline]] constexpr SoftExtended operator+(SoftExtended a, SoftExtended b) {
    return soft_extended_detail::Add(a, b, false);
}
[[gnu::always_inline]] constexpr SoftExtended operator-(SoftExtended a, SoftExtended b) {
    return soft_extended_detail::Add(a, b, true);
}
[[gnu::always_inline]] constexpr SoftExtended operator*(SoftExtended a, SoftExtended b) {
    return soft_extended_detail::Multiply(a, b);
}
[[gnu::always_inline]] constexpr SoftExtended operator/(SoftExtended a, SoftExtended b) {
    return soft_extended_detail::Divide(a, b);
}
[[gnu::always_inline]] constexpr SoftExtended operator/(SoftExtended a, int divisor) {
    if (divisor > 0) return soft_extended_detail::DivideByPositive(a, static_cast<std::uint32_t>(divisor));
    return soft_extended_detail::Divide(a, SoftExtended(divisor));
}

constexpr bool operator==(SoftExtended a, SoftExtended b) {
    using namespace soft_extended_detail;
    return !IsNaN(a) && !IsNaN(b) && OrderKey(a) == OrderKey(b);  // +0 == -0
}

// Canonical encodings order as their exponent and significand, read as one number.
constexpr bool operator<(SoftExtended a, SoftExtended b) {
    using namespace soft_extended_detail;
    return !IsNaN(a) && !IsNaN(b) && OrderKey(a) < OrderKey(b);
}

constexpr bool operator<=(SoftExtended a, SoftExtended b) {
    using namespace soft_extended_detail;
    return !IsNaN(a) && !IsNaN(b) && OrderKey(a) <= OrderKey(b);
}

constexpr std::int64_t RoundToInt64(SoftExtended value) {
    using namespace soft_extended_detail;
    constexpr std::int64_t kIndefinite = INT64_MIN;
    // The value is significand * 2^(power - 63); zeros and denormals are far below one half.
    const std::int32_t power = static_cast<std::int32_t>(ExponentOf(value)) - kBias;
    if (power >= 63) return kIndefinite;  // beyond the range, -2^63 itself, infinities and NaNs
    if (power < -1) return 0;             // below one half
    const std::uint64_t significand = value.Significand();
    const std::uint64_t whole = power == -1 ? 0 : significand >> (63 - power);
    const std::uint64_t fraction = significand << (power + 1);  // the bits below the point
    const std::uint64_t rounded = whole + (RoundsUp(whole, fraction) ? 1 : 0);
    if (rounded >> 63 != 0) return kIndefinite;  // 2^63 either way: -2^63 is the indefinite too
    return NegativeOf(value) ? -static_cast<std::int64_t>(rounded) : static_cast<std::int64_t>(rounded);
}
