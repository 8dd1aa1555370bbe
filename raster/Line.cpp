#include "Line.h"

#include "LineSteps.h"

#include <algorithm>

namespace raster {
namespace {

// Walks the steps of `range` with an incremental remainder instead of a division per pixel.
// Int is wide enough for 4n.
template <bool XMajor, typename Int>
void PaintSteps(BitmapView view, const LineSteps& line, StepRange range, Color color) {
    const Int twoN = static_cast<Int>(2 * line.n);
    const Int step = static_cast<Int>(2 * line.dMinor);
    const Wide num = 2 * line.dMinor * range.begin + line.n - 1;
    const Wide quotient = FloorDiv(num, 2 * line.n);
    Int remainder = static_cast<Int>(num - quotient * 2 * line.n);  // in [0, 2n)
    auto minor = static_cast<std::ptrdiff_t>(line.minor0 + quotient);
    auto major = static_cast<std::ptrdiff_t>(line.MajorAt(range.begin));
    for (Wide k = range.begin; k < range.end; ++k) {
        if constexpr (XMajor)
            view.pixels[minor * view.stride + major] = color;
        else
            view.pixels[major * view.stride + minor] = color;
        major += line.majorDir;
        remainder += step;
        if (remainder >= twoN) {
            remainder -= twoN;
            ++minor;
        } else if (remainder < 0) {
            remainder += twoN;
            --minor;
        }
    }
}

bool Inside(BitmapView view, Point p) { return p.x >= 0 && p.x < view.width && p.y >= 0 && p.y < view.height; }

}  // namespace

void DrawLine(BitmapView view, Point from, Point to, Color color) {
    const Wide dx = Wide{to.x} - from.x;
    const Wide dy = Wide{to.y} - from.y;
    const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    LineSteps line;
    if (xMajor)
        line = {from.x, from.y, dx < 0 ? -1 : 1, dx < 0 ? -dx : dx, dy};
    else
        line = {from.y, from.x, dy < 0 ? -1 : 1, dy < 0 ? -dy : dy, dx};
    if (line.n == 0) return;
    if (std::max(from.x, to.x) < 0 || std::min(from.x, to.x) >= view.width || std::max(from.y, to.y) < 0 ||
        std::min(from.y, to.y) >= view.height)
        return;

    // Both ends inside: every pixel between them is too, and the walk fits 64 bits.
    if (Inside(view, from) && Inside(view, to)) {
        const StepRange all{0, line.n};
        if (xMajor)
            PaintSteps<true, std::int64_t>(view, line, all, color);
        else
            PaintSteps<false, std::int64_t>(view, line, all, color);
        return;
    }
    const StepRange visible = xMajor ? VisibleSteps(line, view.width, view.height)
                                     : VisibleSteps(line, view.height, view.width);
    if (visible.Empty()) return;
    if (xMajor)
        PaintSteps<true, Wide>(view, line, visible, color);
    else
        PaintSteps<false, Wide>(view, line, visible, color);
}

}  // namespace raster
