#include "Line.h"

#include "LineSteps.h"

#include <algorithm>
#include <cstdlib>

namespace raster {
namespace {

// Paints steps [first, end) of a line that runs n steps along its major axis from
// `major` (at step `first`) in direction dir while its minor coordinate moves dMinor in
// all. `minor` and `remainder` belong to step `first`: the row of its pixel and the
// remainder of the division that placed it, in [0, 2n). An incremental remainder
// replaces a division per pixel. Int must hold 4n.
template <bool XMajor, typename Int>
void PaintSteps(BitmapView view, std::int64_t major, int dir, std::int64_t minor, Int n, Int dMinor, Int first, Int end,
                Int remainder, Color color) {
    const Int twoN = 2 * n;
    const Int step = 2 * dMinor;
    auto along = static_cast<std::ptrdiff_t>(major);
    auto across = static_cast<std::ptrdiff_t>(minor);
    for (Int k = first; k < end; ++k) {
        if constexpr (XMajor)
            view.pixels[across * view.stride + along] = color;
        else
            view.pixels[along * view.stride + across] = color;
        along += dir;
        remainder += step;
        if (remainder >= twoN) {
            remainder -= twoN;
            ++across;
        } else if (remainder < 0) {
            remainder += twoN;
            --across;
        }
    }
}

// A line with both ends inside the view: every pixel between them is inside too, and
// the walk fits 64 bits. Step 0 divides n - 1 by 2n: the start's own row, remainder n - 1.
template <bool XMajor>
void PaintInside(BitmapView view, std::int64_t major0, std::int64_t minor0, std::int64_t dMajor, std::int64_t dMinor,
                 Color color) {
    const std::int64_t n = std::abs(dMajor);
    PaintSteps<XMajor, std::int64_t>(view, major0, dMajor < 0 ? -1 : 1, minor0, n, dMinor, 0, n, n - 1, color);
}

// Any other line: only the steps whose pixels fall inside the view are walked.
template <bool XMajor>
void PaintClipped(BitmapView view, const LineSteps& line, Color color) {
    const StepRange visible =
        XMajor ? VisibleSteps(line, view.width, view.height) : VisibleSteps(line, view.height, view.width);
    if (visible.Empty()) return;
    // The first visible step's pixel, as MinorAt places it, and the remainder of that division.
    const Wide num = 2 * line.dMinor * visible.begin + line.n - 1;
    const Wide quotient = FloorDiv(num, 2 * line.n);
    PaintSteps<XMajor, Wide>(view, line.MajorAt(visible.begin), line.majorDir,
                             static_cast<std::int64_t>(line.minor0 + quotient), line.n, line.dMinor, visible.begin,
                             visible.end, num - quotient * 2 * line.n, color);
}

bool Inside(BitmapView view, Point p) { return p.x >= 0 && p.x < view.width && p.y >= 0 && p.y < view.height; }

}  // namespace

void DrawLine(BitmapView view, Point from, Point to, Color color) {
    if (Inside(view, from) && Inside(view, to)) {
        const std::int64_t dx = to.x - from.x;
        const std::int64_t dy = to.y - from.y;
        if (std::abs(dx) >= std::abs(dy)) {
            if (dx != 0) PaintInside<true>(view, from.x, from.y, dx, dy, color);
        } else {
            PaintInside<false>(view, from.y, from.x, dy, dx, color);
        }
        return;
    }
    if (LineBesideView(view, from, to)) return;
    const Wide dx = Wide{to.x} - from.x;
    const Wide dy = Wide{to.y} - from.y;
    const Wide absDx = dx < 0 ? -dx : dx;
    const Wide absDy = dy < 0 ? -dy : dy;
    if (absDx >= absDy)
        PaintClipped<true>(view, {from.x, from.y, dx < 0 ? -1 : 1, absDx, dy}, color);
    else
        PaintClipped<false>(view, {from.y, from.x, dy < 0 ? -1 : 1, absDy, dx}, color);
}

}  // namespace raster
