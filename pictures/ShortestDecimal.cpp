#include "ShortestDecimal.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace {

using Wide = unsigned __int128;

constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
    std::array<std::uint64_t, 20> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}();

// For k up to 61: the fewest places of decimals whose unit, 10^-places, is finer than 2^-k.
constexpr std::array<int, 62> kPlacesFinerThan = [] {
    std::array<int, 62> places{};
    for (int k = 0; k < 62; ++k) {
        int d = 0;
        while (kPowersOfTen[d] <= (std::uint64_t{1} << k)) ++d;
        places[k] = d;
    }
    return places;
}();

// The eight decimal digits of a value below 10^8, zeros in front, as eight characters in
// memory order: two halves of four, each split in two pairs, each pair in two digits, all
// lanes at once.
std::uint64_t EightDigits(std::uint64_t value) {
    const std::uint64_t halves = value / 10000 | (value % 10000) << 32;
    const std::uint64_t hundreds = (halves * 10486) >> 20 & 0x0000007F0000007F;
    const std::uint64_t pairs = (halves - 100 * hundreds) << 16 | hundreds;
    const std::uint64_t tens = (pairs * 103) >> 10 & 0x000F000F000F000F;
    std::uint64_t digits = ((pairs - 10 * tens) << 8 | tens) + 0x3030303030303030;
    if constexpr (std::endian::native == std::endian::big) digits = __builtin_bswap64(digits);
    return digits;
}

// Writes the value's 8, 16 or 24 last decimal digits (zeros in front) to end at `end`: straight
// on, as branches the processor cannot foresee cost more than the digits.
void Write8DigitsBefore(char* end, std::uint64_t value) {
    const std::uint64_t digits = EightDigits(value % 100000000);
    std::memcpy(end - 8, &digits, 8);
}
void Write16DigitsBefore(char* end, std::uint64_t value) {
    Write8DigitsBefore(end, value);
    Write8DigitsBefore(end - 8, value / 100000000);
}
void Write24DigitsBefore(char* end, std::uint64_t value) {
    Write16DigitsBefore(end, value);
    Write8DigitsBefore(end - 16, value / 10000000000000000);
}

// The number of decimal digits of the value: a guess from its number of bits, one more
// where the value reaches the least number of one digit more.
int DigitCount(std::uint64_t value) {
    const int guess = (std::bit_width(value | 1) * 1233) >> 12;  // 1233 / 4096 is just below log10(2)
    return guess + ((value | 1) >= kPowersOfTen[guess] ? 1 : 0);
}

// The eight characters with the first `drop` (0 to 7) left out and the rest moved to the
// front.
std::uint64_t DropFront(std::uint64_t characters, int drop) {
    if constexpr (std::endian::native == std::endian::big) return characters << (8 * drop);
    return characters >> (8 * drop);
}

// WriteDecimal's way for a whole part below 10^8 and at most 16 places, if it fits in
// kLongestDouble: the parts stored straight into place, eight characters at a time, each
// store past the one before, the characters beyond the text left as they fall. Nothing is
// read back, as a read of characters just stored in other widths waits for the stores.
char* WriteDecimalInPlace(char* out, bool negative, std::uint64_t whole, std::uint64_t digits, int kept) {
    const int wholeDigits = DigitCount(whole);
    const int point = static_cast<int>(negative) + wholeDigits;
    if (kept > 8 && point + 17 > static_cast<int>(kLongestDouble)) return nullptr;
    out[0] = '-';  // stored whatever the sign: the digits store over it where there is none
    const std::uint64_t wholeText = DropFront(EightDigits(whole), 8 - wholeDigits);
    std::memcpy(out + static_cast<int>(negative), &wholeText, 8);
    if (kept == 0) return out + point;
    out[point] = '.';
    std::uint64_t first = 0, second = 0;
    if (kept <= 8) {
        first = EightDigits(digits * kPowersOfTen[8 - kept]);
    } else {
        first = EightDigits(digits / kPowersOfTen[kept - 8]);
        second = EightDigits(digits % kPowersOfTen[kept - 8] * kPowersOfTen[16 - kept]);
    }
    std::memcpy(out + point + 1, &first, 8);
    if (kept > 8) std::memcpy(out + point + 9, &second, 8);
    return out + point + 1 + kept;
}

// Writes the value's sign, whole part and, but for kept == 0, its point and `kept` places
// of `digits` (below 10^19). Short texts are stored in place; the rest are written from the
// end back in scratch room (24 places, a point, 16 digits and a sign at most before the end),
// and the whole kLongestDouble copied from the first: at most 22 characters are the text,
// "-0." and 19 places or a sign, 17 digits and a point.
char* WriteDecimal(char* out, bool negative, std::uint64_t whole, std::uint64_t digits, int kept) {
    if (whole < 100000000 && kept <= 16) {
        if (char* end = WriteDecimalInPlace(out, negative, whole, digits, kept)) return end;
    }
    std::array<char, 80> text;
    char* const end = text.data() + 56;
    char* first = end;
    if (kept > 0) {
        // A drawing's numbers are alike in size, so these branches go as foreseen.
        if (kept <= 16)
            Write16DigitsBefore(end, digits);
        else
            Write24DigitsBefore(end, digits);
        first -= kept;
        *--first = '.';
    }
    if (whole < 100000000)
        Write8DigitsBefore(first, whole);
    else
        Write16DigitsBefore(first, whole);
    first -= DigitCount(whole);
    if (negative) *--first = '-';
    std::memcpy(out, first, kLongestDouble);
    return out + (end - first);
}

// The coordinates of a drawing are nearly all doubles with a fraction from 2^-9 up or whole
// numbers of a few digits, which have a short exact way: returns the end of the text for
// those, nullptr for the rest.
//
// A whole number below 10^5 has no shorter text than its digits, nor a shorter form with an
// exponent. A value with a fraction is whole + f / 2^k with 0 < f < 2^k. Every decimal
// within 2^-(k+1) of it reads back as it (never one at exactly that distance: its numerator
// would need more factors of two than a decimal of so few places has), all of them between
// whole and whole + 1; at places = kPlacesFinerThan[k] that window is more than one unit
// wide. The shortest text is the one with the fewest places in the window, the nearest to
// the value among those, ties to even; and as the text has a fraction and at most two zeros
// after the point, it is never longer without an exponent, so std::to_chars writes it plain
// in both forms.
char* WriteShort(char* out, double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const int k = 1075 - static_cast<int>((bits >> 52) & 0x7ff);
    if (k < 1 || k > 61) return nullptr;  // zeros, the least and greatest, and none of the numbers
    const std::uint64_t significand = fraction | (std::uint64_t{1} << 52);
    const std::uint64_t below = (std::uint64_t{1} << k) - 1;
    const std::uint64_t f = significand & below;
    const std::uint64_t whole = significand >> k;
    if (f == 0) return whole < 100000 ? WriteDecimal(out, negative, whole, 0, 0) : nullptr;
    // A power of two has a narrower window below it than above: left to the general way.
    if (fraction == 0) return nullptr;

    // The window in units of 10^-places, its ends left out (neither is a whole unit).
    const int places = kPlacesFinerThan[k];
    const Wide unit = kPowersOfTen[places];
    std::uint64_t low = static_cast<std::uint64_t>((Wide{2 * f - 1} * unit) >> (k + 1)) + 1;
    std::uint64_t high = static_cast<std::uint64_t>((Wide{2 * f + 1} * unit) >> (k + 1));
    // Drop the last place while the window still holds a number with one place fewer.
    int kept = places;
    // Four places at a time first: a drawing's numbers often drop ten or more.
    while ((low + 9999) / 10000 <= high / 10000) {
        low = (low + 9999) / 10000;
        high /= 10000;
        kept -= 4;
    }
    while ((low + 9) / 10 <= high / 10) {
        low = (low + 9) / 10;
        high /= 10;
        --kept;
    }
    const Wide exact = Wide{f} * kPowersOfTen[kept];  // the fraction in units of 10^-kept, times 2^k
    std::uint64_t digits = static_cast<std::uint64_t>(exact >> k);
    const std::uint64_t rest = static_cast<std::uint64_t>(exact) & below;
    const std::uint64_t half = std::uint64_t{1} << (k - 1);
    // The window is centred on the value, so the nearest is always within it.
    if (rest > half || (rest == half && (digits & 1) != 0)) ++digits;
    return WriteDecimal(out, negative, whole, digits, kept);
}

}  // namespace

char* WriteShortest(char* out, double value) {
    if (char* end = WriteShort(out, value)) return end;
    return std::to_chars(out, out + kLongestDouble, value).ptr;
}

char* WriteShortestPlain(char* out, double value) {
    if (char* end = WriteShort(out, value)) return end;
    return std::to_chars(out, out + kLongestPlainDouble, value, std::chars_format::fixed).ptr;
}
