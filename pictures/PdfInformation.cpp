/*
 * Builds the dictionary as text, adding the dates only when the given seconds parse completely,
 * and working out the calendar in integers so that no time zone or locale setting can alter it.
 */
#include "PdfInformation.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>

#ifndef TARVELINA_VERSION
#error "the build names the program's version"
#endif

namespace {

// Seconds since 1970-01-01 00:00 UTC as a PDF date, "D:YYYYMMDDHHmmSSZ".
std::optional<std::string> PdfDate(const char* text) {
    if (text == nullptr || *text == '\0') return std::nullopt;
    std::int64_t seconds = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9') return std::nullopt;
        seconds = seconds * 10 + (*c - '0');
        // Checked after every digit, so a long run of digits is refused before the multiplication
        // could overflow, and the year stays at four digits.
        if (seconds > 253402300799) return std::nullopt;  // 9999-12-31 23:59:59
    }
    // Days to a civil date in the proleptic Gregorian calendar, eras of 400 years.
    const std::int64_t days = seconds / 86400, inDay = seconds % 86400;
    // Counts days from 1 March of year 0, which puts the leap day last in its year. Day 11016
    // gives z 730484, era 4, doe 146096, yoe 399, doy 365 and mp 11: 29 February 2000, the year
    // raised by one for January and February.
    const std::int64_t z = days + 719468;
    const std::int64_t era = z / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    std::array<char, 32> date{};
    std::snprintf(date.data(), date.size(), "D:%04lld%02lld%02lld%02lld%02lld%02lldZ", static_cast<long long>(year),
                  static_cast<long long>(month), static_cast<long long>(day), static_cast<long long>(inDay / 3600),
                  static_cast<long long>(inDay / 60 % 60), static_cast<long long>(inDay % 60));
    return std::string(date.data());
}

}  // namespace

std::string PdfInformation(const char* sourceDateEpoch) {
    std::string info = "<< /Producer (Tarvelina " TARVELINA_VERSION ")";
    if (const std::optional<std::string> date = PdfDate(sourceDateEpoch))
        info += " /CreationDate (" + *date + ") /ModDate (" + *date + ")";
    return info + " >>";
}
