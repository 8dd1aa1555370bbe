#include "ExactDecimal.h"

#include "SoftExtended.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// A natural number as 32-bit limbs, least significant first, without leading zero limbs.
using Natural = std::vector<std::uint32_t>;
using Wide = unsigned __int128;

constexpr std::int32_t kBias = 16383;
constexpr std::uint32_t kTopExponent = 0x7FFF;
constexpr std::uint32_t kBillion = 1'000'000'000;
constexpr std::uint32_t kFivePow13 = 1'220'703'125;

void Trim(Natural& n) {
    while (!n.empty() && n.back() == 0) n.pop_back();
}

// n = n * factor + addend
void MultiplyAdd(Natural& n, std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::uint32_t& limb : n) {
        const std::uint64_t product = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0) n.push_back(static_cast<std::uint32_t>(carry));
}

void MultiplyByPowerOf5(Natural& n, std::int64_t power) {
    for (; power >= 13; power -= 13) MultiplyAdd(n, kFivePow13, 0);
    std::uint32_t rest = 1;
    for (; power > 0; --power) rest *= 5;
    MultiplyAdd(n, rest, 0);
}

// n = n / divisor; returns the remainder.
std::uint32_t DivideSmall(Natural& n, std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (std::size_t i = n.size(); i-- > 0;) {
        const std::uint64_t part = (remainder << 32) | n[i];
        n[i] = static_cast<std::uint32_t>(part / divisor);
        remainder = part % divisor;
    }
    Trim(n);
    return static_cast<std::uint32_t>(remainder);
}

std::int64_t BitLength(const Natural& n) {
    if (n.empty()) return 0;
    return static_cast<std::int64_t>(n.size() - 1) * 32 + (32 - std::countl_zero(n.back()));
}

bool Bit(const Natural& n, std::int64_t index) {
    const auto limb = static_cast<std::size_t>(index / 32);
    return limb < n.size() && ((n[limb] >> (index % 32)) & 1) != 0;
}

Natural ShiftedLeft(const Natural& n, std::int64_t bits) {
    if (n.empty()) return n;
    const auto limbs = static_cast<std::size_t>(bits / 32);
    const auto shift = static_cast<std::uint32_t>(bits % 32);
    Natural out(limbs, 0);
    std::uint32_t carry = 0;
    for (const std::uint32_t limb : n) {
        out.push_back((limb << shift) | carry);
        carry = shift == 0 ? 0 : limb >> (32 - shift);
    }
    if (carry != 0) out.push_back(carry);
    return out;
}

void ShiftRightOne(Natural& n) {
    for (std::size_t i = 0; i < n.size(); ++i) {
        const std::uint32_t next = i + 1 < n.size() ? n[i + 1] : 0;
        n[i] = (n[i] >> 1) | (next << 31);
    }
    Trim(n);
}

int Compare(const Natural& a, const Natural& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = a.size(); i-- > 0;) {
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

// a = a - b, for a >= b.
void Subtract(Natural& a, const Natural& b) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::int64_t difference = std::int64_t{a[i]} - borrow - (i < b.size() ? std::int64_t{b[i]} : 0);
        borrow = difference < 0 ? 1 : 0;
        if (difference < 0) difference += std::int64_t{1} << 32;
        a[i] = static_cast<std::uint32_t>(difference);
    }
    Trim(a);
}

// The top bits of a value that is `quotient * 2^exponent`, plus a nonzero trace below
// them when `sticky`, rounded to an 80-bit value. The quotient has at most 127 bits.
ExtendedBits Rounded(bool negative, Wide quotient, std::int64_t exponent, bool sticky) {
    if (quotient == 0) return {static_cast<std::uint16_t>(negative ? 0x8000 : 0), 0};
    const auto high = static_cast<std::uint64_t>(quotient >> 64);
    const int length =
        high != 0 ? 128 - std::countl_zero(high) : 64 - std::countl_zero(static_cast<std::uint64_t>(quotient));
    // Put the top bit at bit 127: the significand is the upper half, the rest the lower.
    const Wide aligned = quotient << (128 - length);
    const auto significand = static_cast<std::uint64_t>(aligned >> 64);
    const auto rest = static_cast<std::uint64_t>(aligned) | (sticky ? 1 : 0);
    const std::int64_t top = exponent + length - 1 + kBias;  // the biased exponent of the top bit
    const auto clamped = static_cast<std::int32_t>(std::clamp<std::int64_t>(top, -(1 << 20), kTopExponent));
    const SoftExtended value = soft_extended_detail::RoundAndPack(negative, clamped, significand, rest);
    return {value.SignExponent(), value.Significand()};
}

struct DecimalNumber {
    bool negative = false;
    std::string digits;         // significant digits, no leading zeros; empty for zero
    std::int64_t exponent = 0;  // value = digits * 10^exponent
    bool sticky = false;        // nonzero digits were dropped below the kept ones
};

// Parses the syntax of ExtendedBitsFromDecimal. The exponent saturates far beyond any
// finite 80-bit value.
std::optional<DecimalNumber> Parse(std::string_view text) {
    constexpr std::int64_t kFar = 1'000'000'000'000;
    DecimalNumber number;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) number.negative = text[i++] == '-';
    const auto isDigit = [&](std::size_t at) { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
    std::int64_t fractionDigits = 0;
    bool anyDigit = false;
    const auto takeDigits = [&](bool fraction) {
        for (; isDigit(i); ++i) {
            anyDigit = true;
            if (fraction) ++fractionDigits;
            if (number.digits.empty() && text[i] == '0') continue;
            number.digits += text[i];
        }
    };
    takeDigits(false);
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (!isDigit(i)) return std::nullopt;
        takeDigits(true);
    }
    if (!anyDigit) return std::nullopt;
    std::int64_t exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool exponentNegative = false;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) exponentNegative = text[i++] == '-';
        if (!isDigit(i)) return std::nullopt;
        for (; isDigit(i); ++i) exponent = std::min(exponent * 10 + (text[i] - '0'), kFar);
        if (exponentNegative) exponent = -exponent;
    }
    if (i != text.size()) return std::nullopt;
    // Trailing zeros only scale.
    std::size_t kept = number.digits.size();
    while (kept > 0 && number.digits[kept - 1] == '0') --kept;
    const std::int64_t dropped = static_cast<std::int64_t>(number.digits.size() - kept);
    number.digits.resize(kept);
    number.exponent = exponent - fractionDigits + dropped;
    return number;
}

// No 80-bit value and no point halfway between two of them needs more significant
// digits than this (the longest, near the smallest denormal, need about 11,500), so
// the digits after it only matter as a trace of something nonzero.
constexpr std::size_t kDigitsThatMatter = 12'000;

Natural NaturalFromDigits(std::string_view digits) {
    Natural n;
    std::size_t at = 0;
    while (at < digits.size()) {
        const std::size_t chunk = std::min<std::size_t>(9, digits.size() - at);
        std::uint32_t value = 0, scale = 1;
        for (std::size_t k = 0; k < chunk; ++k) {
            value = value * 10 + static_cast<std::uint32_t>(digits[at + k] - '0');
            scale *= 10;
        }
        MultiplyAdd(n, scale, value);
        at += chunk;
    }
    Trim(n);
    return n;
}

}  // namespace

std::string ExactDecimalText(ExtendedBits bits) {
    const bool negative = (bits.signExponent & 0x8000) != 0;
    const std::uint32_t biased = bits.signExponent & 0x7FFFu;
    if (biased == kTopExponent) {
        if ((bits.significand << 1) != 0) return "nan";
        return negative ? "-inf" : "inf";
    }
    std::uint64_t significand = bits.significand;
    // value = significand * 2^exponent; denormals share the scale of the exponent field 1
    std::int64_t exponent = std::int64_t{biased == 0 ? 1 : static_cast<std::int32_t>(biased)} - kBias - 63;
    std::string text = negative ? "-" : "";
    if (significand == 0) return text + "0";
    const int zeros = std::countr_zero(significand);
    if (exponent < 0) {
        const std::int64_t shift = std::min<std::int64_t>(zeros, -exponent);
        significand >>= shift;
        exponent += shift;
    }
    // value = n / 10^fractionDigits
    Natural n{static_cast<std::uint32_t>(significand), static_cast<std::uint32_t>(significand >> 32)};
    Trim(n);
    std::int64_t fractionDigits = 0;
    if (exponent >= 0) {
        n = ShiftedLeft(n, exponent);
    } else {
        MultiplyByPowerOf5(n, -exponent);  // m / 2^k = m * 5^k / 10^k
        fractionDigits = -exponent;
    }
    std::string digits;  // least significant first
    while (!n.empty()) {
        std::uint32_t chunk = DivideSmall(n, kBillion);
        for (int k = 0; k < 9 && (chunk != 0 || !n.empty()); ++k, chunk /= 10)
            digits += static_cast<char>('0' + chunk % 10);
    }
    if (static_cast<std::int64_t>(digits.size()) <= fractionDigits)
        digits.append(static_cast<std::size_t>(fractionDigits) - digits.size() + 1, '0');
    std::reverse(digits.begin(), digits.end());
    const std::size_t point = digits.size() - static_cast<std::size_t>(fractionDigits);
    text.append(digits, 0, point);
    if (fractionDigits > 0) text += '.' + digits.substr(point);
    return text;
}

std::optional<ExtendedBits> ExtendedBitsFromDecimal(std::string_view text) {
    std::optional<DecimalNumber> parsed = Parse(text);
    if (!parsed) return std::nullopt;
    DecimalNumber& number = *parsed;
    const ExtendedBits zero{static_cast<std::uint16_t>(number.negative ? 0x8000 : 0), 0};
    if (number.digits.empty()) return zero;
    // The value lies in [10^(magnitude-1), 10^magnitude).
    const std::int64_t magnitude = static_cast<std::int64_t>(number.digits.size()) + number.exponent;
    if (magnitude > 4933)
        return ExtendedBits{static_cast<std::uint16_t>(zero.signExponent | kTopExponent), std::uint64_t{1} << 63};
    if (magnitude <= -4951) return zero;  // below half the smallest denormal, 1.8e-4951
    if (number.digits.size() > kDigitsThatMatter) {
        number.exponent += static_cast<std::int64_t>(number.digits.size() - kDigitsThatMatter);
        number.sticky = number.digits.find_first_not_of('0', kDigitsThatMatter) != std::string::npos;
        number.digits.resize(kDigitsThatMatter);
    }
    Natural n = NaturalFromDigits(number.digits);

    if (number.exponent >= 0) {
        // An integer: n * 5^e * 2^e; keep its top 67 bits and a trace of the rest.
        MultiplyByPowerOf5(n, number.exponent);
        const std::int64_t length = BitLength(n);
        const std::int64_t drop = std::max<std::int64_t>(length - 67, 0);
        Wide top = 0;
        bool sticky = number.sticky;
        for (std::int64_t bit = length; bit-- > 0;) {
            if (bit >= drop)
                top = (top << 1) | (Bit(n, bit) ? 1 : 0);
            else if (Bit(n, bit))
                sticky = true;
        }
        return Rounded(number.negative, top, number.exponent + drop, sticky);
    }

    // n / 10^k = n / 5^k * 2^-k: the first 66 or 67 bits of the quotient n * 2^s / 5^k by
    // long division, and whether a remainder is left.
    const std::int64_t k = -number.exponent;
    Natural divisor{1};
    MultiplyByPowerOf5(divisor, k);
    const std::int64_t shift = 66 + BitLength(divisor) - BitLength(n);
    if (shift >= 0) {
        n = ShiftedLeft(n, shift);
    } else {
        divisor = ShiftedLeft(divisor, -shift);
    }
    Natural step = ShiftedLeft(divisor, 66);
    Wide quotient = 0;
    for (int bit = 66; bit >= 0; --bit) {
        quotient <<= 1;
        if (Compare(n, step) >= 0) {
            Subtract(n, step);
            quotient |= 1;
        }
        ShiftRightOne(step);
    }
    return Rounded(number.negative, quotient, -shift - k, number.sticky || !n.empty());
}
