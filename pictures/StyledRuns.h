#pragma once

#include "VectorPicture.h"
#include "numbers/NearestDouble.h"
#include "style/Style.h"

#include <algorithm>
#include <cstdint>
#include <string>

// The style a vector picture is drawn in, nothing where it is plain: a plain picture is
// written in the bytes it always had.
inline const Style* StyleOf(const VectorPicture& picture) {
    return picture.style != nullptr && !picture.style->IsPlain() ? picture.style : nullptr;
}

// The end of the run of segments from `first` (counting from 1, as the paths do) that share
// first's colour, at most `longest` segments and not past `last`: each run is a stroke of
// its own colour.
inline std::int32_t ColorRunEnd(const SegmentColors& colors, std::int32_t first, std::int32_t last,
                                std::int32_t longest) {
    const Rgb color = colors.Of(first - 1);
    const std::int32_t end = std::min(last, first + longest);
    std::int32_t i = first + 1;
    while (i < end && colors.Of(i - 1) == color) ++i;
    return i;
}

// A channel of a colour as PDF takes it, a fraction to four places: "0", "1" or "0.7529".
inline std::string PdfChannel(Rgb color, int shift) {
    const std::uint32_t c = (color >> shift) & 0xFFu;
    if (c == 0) return "0";
    if (c == 255) return "1";
    const std::uint32_t tenThousandths = (c * 20000 + 255) / 510;  // to nearest
    std::string digits = std::to_string(10000 + tenThousandths).substr(1);
    while (digits.back() == '0') digits.pop_back();
    return "0." + digits;
}

// The line's width in a picture's numbers.
inline double StrokeWidth(const Style& style) { return NearestDouble(style.width); }
