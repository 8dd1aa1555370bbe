/*
 * Replaces only the precision and rounding fields of the x87 control word, so the exception masks
 * stay as they were.
 */
#include "ExtendedPrecision.h"

#include "Extended.h"

#include <cstdint>

bool UseFullExtendedPrecision() {
#if TARVELINA_SOFT_EXTENDED
    return true;
#else
    constexpr std::uint16_t kPrecisionAndRounding = 0x0F00;  // bits 8-9 precision, 10-11 rounding
    constexpr std::uint16_t kFullPrecisionNearest = 0x0300;  // 64 bits, to nearest
    std::uint16_t control = 0;
    asm volatile("fnstcw %0" : "=m"(control));
    control = static_cast<std::uint16_t>((control & ~kPrecisionAndRounding) | kFullPrecisionNearest);
    asm volatile("fldcw %0" : : "m"(control));
    // Read back, so that the answer reports what the x87 holds, not what was asked.
    std::uint16_t check = 0;
    asm volatile("fnstcw %0" : "=m"(check));
    return (check & kPrecisionAndRounding) == kFullPrecisionNearest;
#endif
}
