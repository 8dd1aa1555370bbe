#include "SegmentColors.h"

#include <algorithm>

namespace {

constexpr std::int64_t kWhole = std::int64_t{1} << 32;

// A stop's place in 2^-32ths, held to [0, 1]; the one conversion from the extended type,
// exact in its rounding on every processor.
std::int64_t PlaceOf(Extended at) {
    if (!(at > 0)) return 0;
    if (!(at < 1)) return kWhole;
    return RoundToInt64(at * Extended(kWhole));
}

std::uint32_t Channel(Rgb color, int shift) { return (color >> shift) & 0xFFu; }

}  // namespace

SegmentColors::SegmentColors(const Style& style, const CurveShape& curve)
    : lines_(style.lines), color_(style.color), curve_(curve), templateColors_(style.templateColors) {
    for (std::int32_t i = 0; i < style.stopCount; ++i) {
        const ColorStop& stop = style.stops[static_cast<std::size_t>(i)];
        stops_.push_back({PlaceOf(stop.at), stop.color});
    }
    if (stops_.empty()) stops_.push_back({0, style.color});
}

Rgb SegmentColors::Of(std::int32_t i) const {
    switch (lines_) {
    case Style::Lines::Solid:
        return color_;
    case Style::Lines::Gradient:
        return Gradient(i);
    case Style::Lines::ByTemplate: {
        const bool first = curve_.mode == ModeTemplate1 ||
                           (curve_.mode == ModeAlternate &&
                            (curve_.steps == 0 ||
                             i % (curve_.template1Segments + curve_.template2Segments) < curve_.template1Segments));
        return templateColors_[first ? 0 : 1];
    }
    }
    return color_;
}

Rgb SegmentColors::Gradient(std::int32_t i) const {
    const std::int64_t last = std::max(curve_.segments - 1, 1);
    const std::int64_t at =
        static_cast<std::int64_t>((static_cast<__int128>(std::clamp<std::int64_t>(i, 0, last)) * kWhole) / last);
    if (at <= stops_.front().at) return stops_.front().color;
    if (at >= stops_.back().at) return stops_.back().color;
    // The first stop past the place; the one before it is at or before it.
    const auto after = std::upper_bound(stops_.begin(), stops_.end(), at,
                                        [](std::int64_t place, const Stop& stop) { return place < stop.at; });
    const Stop& a = *(after - 1);
    const Stop& b = *after;
    const std::int64_t span = b.at - a.at;  // > 0: a is at or before the place, b past it
    const std::int64_t into = at - a.at;
    Rgb color = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const std::int64_t from = Channel(a.color, shift);
        const std::int64_t to = Channel(b.color, shift);
        // from + (to - from) * into / span, rounded to nearest with halves up.
        const __int128 scaled = static_cast<__int128>(to - from) * into * 2 + span;
        const __int128 twice = static_cast<__int128>(span) * 2;
        __int128 q = scaled / twice;
        if (scaled % twice < 0) --q;
        color |= static_cast<Rgb>(from + static_cast<std::int64_t>(q)) << shift;
    }
    return color;
}
