#pragma once

#include <cstddef>

// The longest shortest text of a double: "-2.2250738585072014e-308".
inline constexpr std::size_t kLongestDouble = 24;
// The longest in plain decimals, which PDF wants: the least subnormal, 0.000...5, has 324
// places after the point.
inline constexpr std::size_t kLongestPlainDouble = 330;

// The shortest text that reads back as the value, the one nearest it where several are as
// short, with an exponent where that is shorter: std::to_chars's text, to the byte. Writes
// at most kLongestDouble characters at `out` and returns their end.
char* WriteShortest(char* out, double value);

// The same digits without an exponent (std::to_chars with std::chars_format::fixed).
// Writes at most kLongestPlainDouble characters.
char* WriteShortestPlain(char* out, double value);
