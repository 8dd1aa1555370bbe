#pragma once

// Runs one operation on the software extended type and on the x87 and compares all 80
// bits of the results (or the integer, or the truth value). x86 only: the hardware is the
// reference. Shared by the differential fuzzer and the suite's own differential run.

#include "numbers/SoftExtended.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace differential {

static_assert(sizeof(long double) >= 10 && __LDBL_MANT_DIG__ == 64, "needs the x87 long double");

struct Bits {
    std::uint16_t signExponent;
    std::uint64_t significand;
    bool operator==(const Bits&) const = default;
};

// The canonical encoding nearest to any 80 bits: the integer bit is set exactly when the
// exponent is not zero. Unnormals and pseudo-denormals, which no arithmetic produces,
// are thereby left out.
inline Bits Canonical(Bits b) {
    constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
    b.significand = (b.signExponent & 0x7FFF) != 0 ? b.significand | kIntegerBit : b.significand & ~kIntegerBit;
    return b;
}

inline long double Hardware(Bits b) {
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &b.significand, 8);
    std::memcpy(bytes + 8, &b.signExponent, 2);
    long double value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

inline Bits BitsOf(long double value) {
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &value, sizeof value);
    Bits b{};
    std::memcpy(&b.significand, bytes, 8);
    std::memcpy(&b.signExponent, bytes + 8, 2);
    return b;
}

inline SoftExtended Software(Bits b) { return SoftExtended::FromBits(b.signExponent, b.significand); }
inline Bits BitsOf(SoftExtended value) { return {value.SignExponent(), value.Significand()}; }

enum class Op : std::uint8_t {
    Add,
    Subtract,
    Multiply,
    Divide,
    DivideByInt,  // by the integer operand, as the curve formulas divide by 100
    Less,
    LessEqual,
    Equal,
    Negate,
    Abs,
    FromInt32,
    FromInt64,
    RoundToInt64,
    Count
};

inline const char* NameOf(Op op) {
    static const char* const kNames[] = {
        "+", "-", "*", "/", "/int", "<", "<=", "==", "neg", "abs", "int32", "int64", "rint"};
    return kNames[static_cast<int>(op)];
}

// The operands of one operation: two values and an integer.
struct Operands {
    Bits a, b;
    std::int64_t integer;
};

// Keeps the compiler from folding or reordering: every hardware operation runs on values
// loaded from memory, one x87 instruction each.
template <typename T>
T Opaque(T value) {
    asm volatile("" : "+m"(value));
    return value;
}

// Empty when both agree; otherwise a description of the mismatch.
inline std::string Compare(Op op, const Operands& in) {
    const long double ha = Opaque(Hardware(in.a)), hb = Opaque(Hardware(in.b));
    const SoftExtended sa = Software(in.a), sb = Software(in.b);
    const auto divisor = static_cast<int>(in.integer);
    Bits hard{}, soft{};
    std::int64_t hardInt = 0, softInt = 0;
    switch (op) {
    case Op::Add:
        hard = BitsOf(Opaque(ha + hb)), soft = BitsOf(sa + sb);
        break;
    case Op::Subtract:
        hard = BitsOf(Opaque(ha - hb)), soft = BitsOf(sa - sb);
        break;
    case Op::Multiply:
        hard = BitsOf(Opaque(ha * hb)), soft = BitsOf(sa * sb);
        break;
    case Op::Divide:
        hard = BitsOf(Opaque(ha / hb)), soft = BitsOf(sa / sb);
        break;
    case Op::DivideByInt:
        hard = BitsOf(Opaque(ha / Opaque(divisor))), soft = BitsOf(sa / divisor);
        break;
    case Op::Less:
        hardInt = ha < hb, softInt = sa < sb;
        break;
    case Op::LessEqual:
        hardInt = ha <= hb, softInt = sa <= sb;
        break;
    case Op::Equal:
        hardInt = ha == hb, softInt = sa == sb;
        break;
    case Op::Negate:
        hard = BitsOf(Opaque(-ha)), soft = BitsOf(-sa);
        break;
    case Op::Abs:
        hard = BitsOf(Opaque(__builtin_fabsl(ha))), soft = BitsOf(Abs(sa));
        break;
    case Op::FromInt32: {
        const auto i = static_cast<std::int32_t>(in.integer);
        hard = BitsOf(Opaque(static_cast<long double>(Opaque(i)))), soft = BitsOf(SoftExtended(i));
        break;
    }
    case Op::FromInt64:
        hard = BitsOf(Opaque(static_cast<long double>(Opaque(in.integer)))), soft = BitsOf(SoftExtended(in.integer));
        break;
    case Op::RoundToInt64:
        hardInt = __builtin_llrintl(ha), softInt = RoundToInt64(sa);
        break;
    case Op::Count:
        break;
    }
    if (hard == soft && hardInt == softInt) return {};
    char text[256];
    std::snprintf(text, sizeof text,
                  "%s: a %04x %016llx, b %04x %016llx, integer %lld: x87 %04x %016llx %lld, software %04x %016llx %lld",
                  NameOf(op), in.a.signExponent, static_cast<unsigned long long>(in.a.significand), in.b.signExponent,
                  static_cast<unsigned long long>(in.b.significand), static_cast<long long>(in.integer),
                  hard.signExponent, static_cast<unsigned long long>(hard.significand), static_cast<long long>(hardInt),
                  soft.signExponent, static_cast<unsigned long long>(soft.significand),
                  static_cast<long long>(softInt));
    return text;
}

// A small fast generator (SplitMix64), so that one input can seed many operations.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
        return z ^ (z >> 31);
    }
    std::uint64_t Below(std::uint64_t n) { return Next() % n; }

private:
    std::uint64_t state_;
};

// Values worth trying: any bits; the edges of every range; and values like the curves'
// own (pixel coordinates with fractions, their differences and products).
inline Bits Value(Random& random) {
    constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
    const std::uint16_t sign = random.Below(2) ? 0x8000 : 0;
    switch (random.Below(8)) {
    case 0:  // any bits
        return Canonical({static_cast<std::uint16_t>(random.Next()), random.Next()});
    case 1: {  // the edges: zeros, denormals, the smallest and largest normals, infinities, NaNs
        static const Bits kEdges[] = {{0, 0},
                                      {0, 1},
                                      {0, kTop - 1},
                                      {1, kTop},
                                      {1, ~std::uint64_t{0}},
                                      {0x7FFE, ~std::uint64_t{0}},
                                      {0x7FFF, kTop},
                                      {0x7FFF, kTop | 1},
                                      {0x7FFF, kTop | (kTop >> 1)},
                                      {0x7FFF, ~std::uint64_t{0}},
                                      {0x7FFF, kTop | 5},
                                      {0x7FFF, kTop | (kTop >> 1) | 5},
                                      {16383, kTop},
                                      {16382, kTop},
                                      {16383 + 63, kTop},
                                      {16383 + 62, ~std::uint64_t{0}},
                                      {16383 + 61, kTop},
                                      {16382, kTop | 1}};
        const Bits edge = kEdges[random.Below(std::size(kEdges))];
        return {static_cast<std::uint16_t>(edge.signExponent | sign), edge.significand};
    }
    case 2:  // near the bottom of the range, where results fall into denormals
        return Canonical({static_cast<std::uint16_t>(sign | random.Below(80)), random.Next()});
    case 3:  // near the top, where they overflow
        return Canonical({static_cast<std::uint16_t>(sign | (0x7FFE - random.Below(80))), random.Next()});
    case 4: {  // integers and halves, where ties are
        const std::int64_t whole = static_cast<std::int64_t>(random.Next() >> random.Below(64));
        const long double value = static_cast<long double>(whole) / static_cast<long double>(1 + random.Below(4));
        return BitsOf(sign ? -value : value);
    }
    case 5: {  // pixel coordinates of a curve: a few thousand, with a fraction of 64 bits
        const std::uint16_t exponent = static_cast<std::uint16_t>(16383 + random.Below(16));
        return {static_cast<std::uint16_t>(sign | exponent), kTop | random.Next()};
    }
    case 6:  // few significant bits, so that sums and differences come out exact or cancel
        return {static_cast<std::uint16_t>(sign | (16383 - 40 + random.Below(80))),
                kTop | (random.Next() & ~((std::uint64_t{1} << random.Below(64)) - 1))};
    default: {  // any exponent, any significand
        const auto exponent = static_cast<std::uint16_t>(1 + random.Below(0x7FFE));
        return {static_cast<std::uint16_t>(sign | exponent), kTop | random.Next()};
    }
    }
}

// Operands for one operation; b is often close to a, so that sums cancel.
inline Operands RandomOperands(Random& random) {
    Operands in{Value(random), Value(random), 0};
    if (random.Below(4) == 0) {
        in.b = in.a;
        in.b.significand ^= random.Next() >> random.Below(64);
        in.b.signExponent =
            static_cast<std::uint16_t>(in.b.signExponent + random.Below(5) - 2) ^ (random.Below(2) ? 0x8000 : 0);
        in.b = Canonical(in.b);
    }
    switch (random.Below(4)) {
    case 0:
        in.integer = 100;
        break;
    case 1:
        in.integer = static_cast<std::int64_t>(random.Next());
        break;
    case 2:
        in.integer = static_cast<std::int64_t>(random.Next()) >> random.Below(64);
        break;
    default:
        in.integer = static_cast<std::int32_t>(random.Next() >> random.Below(64));
        break;
    }
    return in;
}

}  // namespace differential
