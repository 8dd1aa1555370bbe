/*
 * Picks the noun by the count's last digit, minding the teens: 112 takes `many`, but 122 takes
 * `few`.
 */
#include "RussianPlural.h"

std::string CountedRussian(std::uint64_t count, const char* one, const char* few, const char* many) {
    const std::uint64_t lastTwo = count % 100, last = count % 10;
    const char* word = many;
    if (last == 1 && lastTwo != 11) word = one;
    if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) word = few;
    return std::to_string(count) + " " + word;
}
