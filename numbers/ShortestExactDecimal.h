#pragma once

#include "Extended.h"

#include <string>

// The shortest decimal text that ExtendedBitsFromDecimal reads back to these very bits:
// the exact expansion (ExactDecimalText) rounded to the fewest significant digits that
// still read back, at most 21, half to even; plain digits, no exponent, no trailing zeros
// after the point. Infinities and NaNs give ExactDecimalText's words.
std::string ShortestExactDecimalText(ExtendedBits bits);
