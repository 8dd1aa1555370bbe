// Fuzzes the canvas primitives: any sequence of moves, lines, ellipses, rectangles and
// colours with coordinates of any magnitude, on pictures from 0 x 0 up. Checks that
// nothing is written outside the picture (a guard frame around it stays untouched) and
// that every line paints, inside the picture, exactly the pixels that a slow reference
// computes column by column (or row by row) from the line rule.
#include "ByteReader.h"
#include "tests/support/ReferenceLine.h"

#include "raster/Bitmap.h"
#include "raster/Line.h"
#include "raster/Shapes.h"

#include <algorithm>
#include <cstdlib>

namespace {

using raster::Bitmap;
using raster::BitmapView;
using raster::Color;
using raster::Point;

constexpr int kGuard = 3;
constexpr auto kSentinel = static_cast<Color>(0xFF123456u);

void Check(bool condition) {
    if (!condition) std::abort();
}

std::int64_t TakeCoordinate(ByteReader& in) {
    switch (in.Take<std::uint8_t>() % 4) {
    case 0:
        return in.Take<std::int8_t>();  // in and around small pictures
    case 1:
        return in.Take<std::int16_t>();
    case 2:
        return in.Take<std::int32_t>();
    default:
        return in.Take<std::int64_t>();  // any magnitude; the canvas clamps to its range
    }
}

// A corner of an ellipse's or rectangle's box: GDI's 32-bit coordinates.
int TakeCorner(ByteReader& in) {
    return in.Take<std::uint8_t>() % 2 ? in.Take<std::int8_t>() : in.Take<std::int32_t>();
}

Point Clamped(std::int64_t x, std::int64_t y) {
    return {std::clamp(x, -raster::kCoordLimit, raster::kCoordLimit),
            std::clamp(y, -raster::kCoordLimit, raster::kCoordLimit)};
}

// The line drawn alone agrees with the reference on every pixel of the picture.
void CheckLineAgainstReference(int width, int height, Point from, Point to) {
    Bitmap drawn(width, height);
    raster::DrawLine(drawn.View(), from, to, Color::Black);
    Bitmap expected(width, height);
    const __int128 dx = __int128{to.x} - from.x;
    const __int128 dy = __int128{to.y} - from.y;
    const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    const __int128 n = xMajor ? (dx < 0 ? -dx : dx) : (dy < 0 ? -dy : dy);
    const int majorSize = xMajor ? width : height;
    for (int major = 0; n != 0 && major < majorSize; ++major) {
        const __int128 k = xMajor ? (major - from.x) * (dx < 0 ? -1 : 1) : (major - from.y) * (dy < 0 ? -1 : 1);
        if (k < 0 || k >= n) continue;
        const std::int64_t minor = xMajor ? ReferenceMinor(from.y, dy, k, n) : ReferenceMinor(from.x, dx, k, n);
        const int x = xMajor ? major : static_cast<int>(minor);
        const int y = xMajor ? static_cast<int>(minor) : major;
        if (minor >= 0 && minor < (xMajor ? height : width)) expected.View().At(x, y) = Color::Black;
    }
    Check(drawn == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteReader in(data, size);
    const int width = in.Take<std::uint8_t>() % 65;
    const int height = in.Take<std::uint8_t>() % 65;
    Bitmap frame(width + 2 * kGuard, height + 2 * kGuard);
    BitmapView whole = frame.View();
    for (int y = 0; y < whole.height; ++y)
        for (int x = 0; x < whole.width; ++x) whole.At(x, y) = kSentinel;
    const BitmapView view{&whole.At(kGuard, kGuard), width, height, whole.stride};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) view.At(x, y) = Color::White;

    Color pen = Color::Black;
    Color brush = Color::White;
    Point position;
    for (int op = 0; op < 64 && !in.Empty(); ++op) {
        switch (in.Take<std::uint8_t>() % 6) {
        case 0:
            position = Clamped(TakeCoordinate(in), TakeCoordinate(in));
            break;
        case 1: {
            const Point to = Clamped(TakeCoordinate(in), TakeCoordinate(in));
            raster::DrawLine(view, position, to, pen);
            CheckLineAgainstReference(width, height, position, to);
            position = to;
            break;
        }
        case 2: {
            const int left = TakeCorner(in), top = TakeCorner(in), right = TakeCorner(in), bottom = TakeCorner(in);
            raster::DrawEllipse(view, left, top, right, bottom, pen, brush);
            break;
        }
        case 3: {
            const int left = TakeCorner(in), top = TakeCorner(in), right = TakeCorner(in), bottom = TakeCorner(in);
            raster::DrawRectangle(view, left, top, right, bottom, pen, brush);
            break;
        }
        case 4:
            pen = pen == Color::Black ? Color::White : Color::Black;
            break;
        default:
            brush = brush == Color::Black ? Color::White : Color::Black;
            break;
        }
    }
    for (int y = 0; y < whole.height; ++y)
        for (int x = 0; x < whole.width; ++x) {
            const bool inside = x >= kGuard && x < kGuard + width && y >= kGuard && y < kGuard + height;
            Check(inside ? (whole.At(x, y) == Color::Black || whole.At(x, y) == Color::White)
                         : whole.At(x, y) == kSentinel);
        }
    return 0;
}
