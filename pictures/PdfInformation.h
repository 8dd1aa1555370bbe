#pragma once

#include <string>

// The PDF's document information dictionary: the producer (the program and its version)
// and the dates of making and changing, which a file takes only from SOURCE_DATE_EPOCH
// (seconds since 1970 in UTC, decimal digits alone), so that the same picture gives the
// same bytes. `sourceDateEpoch` may be null; a value that is not such a number, or is
// past the year 9999, gives no dates.
std::string PdfInformation(const char* sourceDateEpoch);
