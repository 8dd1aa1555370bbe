#pragma once

#include <cstdint>
#include <string>

// A count with its noun in the form Russian gives it: `one` for 1, 21, 101 (not 11);
// `few` for 2-4, 22-24 (not 12-14); `many` for the rest, 0 included.
std::string CountedRussian(std::uint64_t count, const char* one, const char* few, const char* many);
