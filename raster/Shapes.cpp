#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace raster {
namespace {

// Paints [x0, x1) x [y0, y1), clipped to the view.
void FillBox(BitmapView view, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, Color color) {
    x0 = std::max<std::int64_t>(x0, 0);
    y0 = std::max<std::int64_t>(y0, 0);
    x1 = std::min<std::int64_t>(x1, view.width);
    y1 = std::min<std::int64_t>(y1, view.height);
    if (x0 >= x1) return;
    for (std::int64_t y = y0; y < y1; ++y) {
        Color* row = &view.At(0, static_cast<int>(y));
        std::fill(row + x0, row + x1, color);
    }
}

// The pixels [first, last] of one row of an ellipse; empty when first > last.
struct Span {
    std::int64_t first = 0;
    std::int64_t last = -1;
};

// An ellipse in the box [left, right) x [top, bottom), measured in doubled coordinates
// around its centre so that every pixel centre is an integer point: pixel x sits at
// X = 2x - (left + right - 1) and the ellipse is X^2 * h^2 + Y^2 * w^2 <= w^2 * h^2.
class EllipseRows {
public:
    EllipseRows(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom)
        : top_(top),
          bottom_(bottom),
          centreX_(left + right - 1),
          centreY_(top + bottom - 1),
          w_(right - left),
          h_(bottom - top) {}

    Span Row(std::int64_t y) const {
        if (y < top_ || y >= bottom_) return {};
        const std::int64_t rowY = 2 * y - centreY_;
        const long double ratio = static_cast<long double>(rowY) / h_;
        const long double reach = w_ * std::sqrt(std::max(0.0L, 1.0L - ratio * ratio));
        auto x = static_cast<std::int64_t>(reach);
        // The square root is only an estimate; settle the boundary with exact integers
        // wherever the products fit 128 bits (boxes up to 2^31 pixels a side).
        if (w_ < (std::int64_t{1} << 31) && h_ < (std::int64_t{1} << 31)) {
            const auto within = [&](std::int64_t X) {
                using U = unsigned __int128;
                return U(X) * U(X) * U(h_) * U(h_) +
                           U(rowY < 0 ? -rowY : rowY) * U(rowY < 0 ? -rowY : rowY) * U(w_) * U(w_) <=
                       U(w_) * U(w_) * U(h_) * U(h_);
            };
            while (x > 0 && !within(x)) --x;
            while (within(x + 1)) ++x;
            if (!within(x)) return {};
        }
        // Pixels x with |2x - centreX| <= reach.
        return {CeilHalf(centreX_ - x), FloorHalf(centreX_ + x)};
    }

private:
    static std::int64_t FloorHalf(std::int64_t v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }
    static std::int64_t CeilHalf(std::int64_t v) { return -FloorHalf(-v); }

    std::int64_t top_, bottom_, centreX_, centreY_, w_, h_;
};

}  // namespace

void DrawEllipse(BitmapView view, int left, int top, int right, int bottom, Color pen, Color brush) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    if (left == right || top == bottom) return;
    const EllipseRows rows(left, top, right, bottom);
    const std::int64_t yEnd = std::min<std::int64_t>(bottom, view.height);
    for (std::int64_t y = std::max(top, 0); y < yEnd; ++y) {
        const Span span = rows.Row(y);
        if (span.first > span.last) continue;
        const Span above = rows.Row(y - 1);
        const Span below = rows.Row(y + 1);
        // Every row is centred on the same column, so the pixels whose four neighbours all
        // lie inside are those of the narrower neighbouring row, less this row's two ends.
        const std::int64_t innerFirst = std::max({span.first + 1, above.first, below.first});
        const std::int64_t innerLast = std::min({span.last - 1, above.last, below.last});
        if (innerFirst > innerLast) {
            FillBox(view, span.first, y, span.last + 1, y + 1, pen);
        } else {
            FillBox(view, span.first, y, innerFirst, y + 1, pen);
            FillBox(view, innerFirst, y, innerLast + 1, y + 1, brush);
            FillBox(view, innerLast + 1, y, span.last + 1, y + 1, pen);
        }
    }
}

void DrawRectangle(BitmapView view, int left, int top, int right, int bottom, Color pen, Color brush) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    if (left == right || top == bottom) return;
    const std::int64_t l = left, t = top, r = right, b = bottom;
    FillBox(view, l, t, r, t + 1, pen);
    if (b - t > 1) FillBox(view, l, b - 1, r, b, pen);
    FillBox(view, l, t + 1, l + 1, b - 1, pen);
    if (r - l > 1) FillBox(view, r - 1, t + 1, r, b - 1, pen);
    FillBox(view, l + 1, t + 1, r - 1, b - 1, brush);
}

}  // namespace raster
