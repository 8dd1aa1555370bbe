#pragma once

// The x87 rounds every result to the precision its control word asks for, and some
// systems start programs at 53 bits, which would draw other curves. Sets the calling
// thread's x87 to 64-bit precision and rounding to nearest, ties to even, and reports
// whether it now runs so. With the software type there is nothing to set.
bool UseFullExtendedPrecision();
