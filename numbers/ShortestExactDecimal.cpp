/*
 * Finds the shortest text by trial: the exact expansion is made once, rounded to one digit, then
 * two and so on, and each candidate is parsed until one gives the same bits. Rounding works on the
 * characters, always from the exact text, so no error builds up.
 */
#include "ShortestExactDecimal.h"

#include "ExactDecimal.h"

#include <cstddef>

namespace {

// `exact` (an optional "-", digits, optionally "." and digits) rounded to `keep`
// significant digits, half to even, in the same plain form.
std::string Rounded(const std::string& exact, std::size_t keep) {
    const bool negative = !exact.empty() && exact[0] == '-';
    std::string body = exact.substr(negative ? 1 : 0);
    const std::size_t point = body.find('.');
    const std::size_t integerDigits = point == std::string::npos ? body.size() : point;
    std::string digits = body;
    if (point != std::string::npos) digits.erase(point, 1);
    const std::size_t first = digits.find_first_not_of('0');
    // Zero, or no digits to drop. Leading zeros don't count: 0.00123 kept to two digits is cut
    // before the 3.
    if (first == std::string::npos || first + keep >= digits.size()) return exact;
    const std::size_t cut = first + keep;
    const bool above =
        digits[cut] > '5' || (digits[cut] == '5' && digits.find_first_not_of('0', cut + 1) != std::string::npos);
    const bool tie = digits[cut] == '5' && !above;
    const bool up = above || (tie && (digits[cut - 1] - '0') % 2 == 1);
    digits.resize(cut);
    std::size_t whole = integerDigits;
    // A carry can add an integer place: 9.96 to two digits goes from 99 to 00, then 100 with two
    // places, giving 10.
    if (up) {
        std::size_t i = cut;
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0) {
            digits.insert(digits.begin(), '1');
            ++whole;
        } else {
            ++digits[i - 1];
        }
    }
    // 1234 kept to two digits is 12 here and becomes 1200; unfilled, substr(whole) below would
    // throw.
    if (digits.size() < whole) digits.append(whole - digits.size(), '0');  // the integer's places
    std::string text = digits.substr(0, whole);
    if (text.empty()) text = "0";
    std::string fraction = digits.substr(whole);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (!fraction.empty()) text += "." + fraction;
    return negative ? "-" + text : text;
}

}  // namespace

std::string ShortestExactDecimalText(ExtendedBits bits) {
    std::string exact = ExactDecimalText(bits);
    if (exact.find_first_of("0123456789") == std::string::npos) return exact;  // inf, nan
    // 21 significant digits are enough to tell 64-bit significands apart.
    for (std::size_t keep = 1; keep <= 21; ++keep) {
        std::string text = Rounded(exact, keep);
        const std::optional<ExtendedBits> back = ExtendedBitsFromDecimal(text);
        if (back && back->signExponent == bits.signExponent && back->significand == bits.significand) return text;
    }
    return exact;
}
