/*
 * Converts colours to and from hex text, four bits at a time from red's high digit down.
 */
#include "ColorText.h"

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Rgb> ParseColor(std::string_view text) {
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 4)) return std::nullopt;
    const bool shortForm = text.size() == 4;
    Rgb color = 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const int digit = HexDigit(text[i]);
        if (digit < 0) return std::nullopt;
        color = (color << 4) | static_cast<Rgb>(digit);
        // Doubling each digit widens the short form: "#fa0" grows through 0xFF and 0xFFAA to
        // 0xFFAA00.
        if (shortForm) color = (color << 4) | static_cast<Rgb>(digit);
    }
    return color;
}

std::string ColorText(Rgb color) {
    constexpr char kDigits[] = "0123456789abcdef";
    std::string text = "#";
    // Six digits come out whatever the value, so leading zeros stay: 0x00000A gives "#00000a".
    for (int shift = 20; shift >= 0; shift -= 4) text += kDigits[(color >> shift) & 0xFu];
    return text;
}
