#pragma once

#include "Extended.h"

#include <optional>
#include <string>
#include <string_view>

// Decimal text and 80-bit extended values, converted exactly and the same on every
// processor: integer arithmetic of our own, no strtold (whose long double is another
// type on some processors) and no dependence on the C locale.

// The exact decimal expansion of a finite value (every one is a dyadic rational, so its
// expansion ends): an optional "-", the integer digits, and, if the value has a fraction,
// "." and its digits without trailing zeros. No exponent. Negative zero is "-0".
// Infinities and NaNs give "inf", "-inf" and "nan" (not numbers in the decimal syntax).
std::string ExactDecimalText(ExtendedBits bits);

// The value of a decimal number, correctly rounded to the nearest 80-bit value (ties to
// even at 64 significant bits; gradual underflow below the normal range; an infinity
// beyond the largest finite value). The syntax is JSON's number: an optional "-", digits,
// optionally "." and digits, optionally "e" or "E", a sign and digits; leading zeros and a
// "+" sign are taken too. Any length is read, every digit counts. Nothing for any other text.
std::optional<ExtendedBits> ExtendedBitsFromDecimal(std::string_view text);
