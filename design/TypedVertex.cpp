#include "TypedVertex.h"

#include "numbers/ExactDecimal.h"

#include <cstdint>
#include <string>

namespace {

// pi / 180 to 40 digits, rounded once to the extended type.
Extended RadiansPerDegree() {
    static const Extended value = [] {
        const std::optional<ExtendedBits> bits = ExtendedBitsFromDecimal("0.01745329251994329576923690768488612713443");
        return ExtendedFromBits(bits->signExponent, bits->significand);
    }();
    return value;
}

// Taylor's series for |x| <= pi/4, by Horner's rule, far past the last bit: the first term
// left out, x^24 / 24!, is below 2^-80 there.
void SineAndCosine(Extended x, Extended& sine, Extended& cosine) {
    const Extended square = x * x;
    Extended s = 1;
    Extended c = 1;
    for (int k = 11; k >= 1; --k) {
        s = Extended(1) - (square * s) / Extended((2 * k) * (2 * k + 1));
        c = Extended(1) - (square * c) / Extended((2 * k - 1) * (2 * k));
    }
    sine = x * s;
    cosine = c;
}

}  // namespace

std::optional<Extended> TypedNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    std::string decimal(text);
    for (char& c : decimal) {
        if (c == ',') c = '.';
    }
    const std::optional<ExtendedBits> bits = ExtendedBitsFromDecimal(decimal);
    if (!bits) return std::nullopt;
    const Extended value = ExtendedFromBits(bits->signExponent, bits->significand);
    if (!IsFinite(value)) return std::nullopt;
    return value;
}

std::optional<TypedPoint> PointAtAngle(Extended px, Extended py, Extended degrees, Extended length) {
    if (!IsFinite(degrees) || !IsFinite(length) || Abs(degrees) > Extended(1'000'000) || length < Extended(0))
        return std::nullopt;
    // The quarter turn nearest, and what is left of the angle, within 45 degrees of it.
    const std::int64_t quarter = RoundToInt64(degrees / Extended(90));
    const Extended rest = degrees - Extended(quarter) * Extended(90);
    Extended sine;
    Extended cosine;
    SineAndCosine(rest * RadiansPerDegree(), sine, cosine);
    Extended dx = cosine;
    Extended dy = sine;
    switch (((quarter % 4) + 4) % 4) {
    case 1:
        dx = -sine;
        dy = cosine;
        break;
    case 2:
        dx = -cosine;
        dy = -sine;
        break;
    case 3:
        dx = sine;
        dy = -cosine;
        break;
    default:
        break;
    }
    return TypedPoint{px + length * dx, py - length * dy};
}
