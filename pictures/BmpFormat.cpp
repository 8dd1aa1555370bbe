/*
 * Writes and reads one fixed layout of BMP file, 54 header bytes and then 32-bit pixels. WriteBmp
 * sends the header and then batches of rows to a sink, and EncodeBmp runs it into memory.
 * DecodeBmp takes the same layout back and refuses a file whose checked fields or length differ,
 * so the offsets in WriteBmp and DecodeBmp must change together.
 */
#include "BmpFormat.h"

#include <algorithm>
#include <bit>
#include <cstring>

using raster::Bitmap;
using raster::BitmapView;
using raster::Color;

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::size_t kPixelOffset = kFileHeaderSize + kInfoHeaderSize;
// The rows gathered for each write: small enough to stay in the cache and off fresh pages.
constexpr std::size_t kGathered = std::size_t{64} << 10;

void Put16(std::uint8_t* out, std::size_t at, std::uint32_t v) {
    out[at] = static_cast<std::uint8_t>(v);
    out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(std::uint8_t* out, std::size_t at, std::uint32_t v) {
    Put16(out, at, v);
    Put16(out, at + 2, v >> 16);
}

// Reads 1 to 4 bytes, least significant first, by going from the last down: 0x36, 0 gives 54. The
// caller must have checked the bounds.
std::uint32_t Get(std::span<const std::uint8_t> in, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | in[at + i];
    return v;
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const Bitmap& bitmap) {
    PictureBytes bytes(kPixelOffset + 4 * static_cast<std::size_t>(bitmap.Width()) * bitmap.Height());
    WriteBmp(bitmap, bytes);
    return bytes.Take();
}

bool WriteBmp(const Bitmap& bitmap, PictureSink& sink) {
    const auto width = static_cast<std::size_t>(bitmap.Width());
    const auto height = static_cast<std::size_t>(bitmap.Height());
    const std::size_t imageSize = 4 * width * height;
    std::uint8_t head[kPixelOffset] = {'B', 'M'};
    Put32(head, 2, static_cast<std::uint32_t>(kPixelOffset + imageSize));
    Put32(head, 10, kPixelOffset);
    Put32(head, 14, kInfoHeaderSize);
    Put32(head, 18, static_cast<std::uint32_t>(width));
    Put32(head, 22, static_cast<std::uint32_t>(height));
    Put16(head, 26, 1);   // planes
    Put16(head, 28, 32);  // bits per pixel; compression (30) stays BI_RGB = 0
    Put32(head, 34, static_cast<std::uint32_t>(imageSize));
    if (!sink.Append(head)) return false;

    // Rows bottom up, each pixel's blue, green and red bytes and a zero, gathered a few
    // rows at a time. On a little-endian processor that is the pixel's own word without its
    // alpha, which the compiler moves eight at once.
    const std::size_t rowBytes = 4 * width;
    // A row of 1,000 pixels takes 4,000 bytes, so 65,536 / 4,000 = 16 rows go at once; a row
    // longer than the buffer goes alone, and width 0 must not reach the division.
    const std::size_t rowsAtOnce = rowBytes == 0 ? 1 : std::max<std::size_t>(1, kGathered / rowBytes);
    std::vector<std::uint8_t> rows(std::min(rowsAtOnce, height) * rowBytes);
    // `row` counts the rows still to write, so row - 1 is the next one: with 40 rows and 16 at
    // once, `last` is 24, 8 and then 0.
    for (std::size_t row = height; row > 0;) {
        std::uint8_t* at = rows.data();
        const std::size_t last = row > rowsAtOnce ? row - rowsAtOnce : 0;
        for (; row > last; --row, at += rowBytes) {
            const Color* pixels = bitmap.Pixels() + (row - 1) * width;
            if constexpr (std::endian::native == std::endian::little) {
                for (std::size_t x = 0; x < width; ++x) {
                    const std::uint32_t bgr0 = static_cast<std::uint32_t>(pixels[x]) & 0x00FFFFFFu;
                    std::memcpy(at + 4 * x, &bgr0, 4);
                }
            } else {
                for (std::size_t x = 0; x < width; ++x)
                    Put32(at, 4 * x, static_cast<std::uint32_t>(pixels[x]) & 0x00FFFFFFu);
            }
        }
        // The span ends at `at`, not at the buffer's end, since the last batch may be shorter.
        if (!sink.Append({rows.data(), at})) return false;
    }
    return true;
}

std::optional<Bitmap> DecodeBmp(std::span<const std::uint8_t> bytes) {
    // The length is tested first, so that the header reads below stay in range.
    if (bytes.size() < kPixelOffset || bytes[0] != 'B' || bytes[1] != 'M') return std::nullopt;
    // A value of 2^31 or more turns negative here and is refused below, as is a top-down file,
    // whose height is negative.
    const auto width = static_cast<std::int32_t>(Get(bytes, 18, 4));
    const auto height = static_cast<std::int32_t>(Get(bytes, 22, 4));
    if (Get(bytes, 10, 4) != kPixelOffset || Get(bytes, 14, 4) != kInfoHeaderSize || width < 0 || height < 0 ||
        Get(bytes, 26, 2) != 1 || Get(bytes, 28, 2) != 32 || Get(bytes, 30, 4) != 0 ||
        bytes.size() != kPixelOffset + 4 * std::size_t(width) * std::size_t(height))
        return std::nullopt;
    Bitmap bitmap(width, height);
    const BitmapView view = bitmap.View();
    // The exact length was checked above, so `at` needs no test of its own. The fourth byte of a
    // stored pixel is 0, so alpha is set to opaque.
    std::size_t at = kPixelOffset;
    for (int row = height - 1; row >= 0; --row)
        for (int x = 0; x < width; ++x, at += 4) view.At(x, row) = static_cast<Color>(Get(bytes, at, 4) | 0xFF000000u);
    return bitmap;
}
