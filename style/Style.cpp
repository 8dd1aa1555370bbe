/*
 * Compares styles by the fields their line kind and ground use, so leftovers in the others make no
 * difference: a solid style still holding gradient stops can be plain.
 */
#include "Style.h"

bool Style::IsPlain() const { return SameBits(*this, Style{}); }

bool SameBits(const Style& a, const Style& b) {
    if (a.lines != b.lines || a.transparent != b.transparent || a.smooth != b.smooth) return false;
    if (BitsOf(a.width) != BitsOf(b.width)) return false;
    // Both sides agree on transparent and lines by now, so testing a's alone is enough.
    if (!a.transparent && a.background != b.background) return false;
    switch (a.lines) {
    case Style::Lines::Solid:
        return a.color == b.color;
    case Style::Lines::ByTemplate:
        return a.templateColors == b.templateColors;
    case Style::Lines::Gradient:
        if (a.stopCount != b.stopCount) return false;
        for (std::int32_t i = 0; i < a.stopCount; ++i) {
            const auto at = static_cast<std::size_t>(i);
            if (BitsOf(a.stops[at].at) != BitsOf(b.stops[at].at) || a.stops[at].color != b.stops[at].color)
                return false;
        }
        return true;
    }
    return false;
}
