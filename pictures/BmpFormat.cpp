#include "BmpFormat.h"

namespace raster {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::size_t kPixelOffset = kFileHeaderSize + kInfoHeaderSize;

void Put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    out[at] = static_cast<std::uint8_t>(v);
    out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    Put16(out, at, v);
    Put16(out, at + 2, v >> 16);
}

std::uint32_t Get(std::span<const std::uint8_t> in, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | in[at + i];
    return v;
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const Bitmap& bitmap) {
    const auto width = static_cast<std::size_t>(bitmap.Width());
    const auto height = static_cast<std::size_t>(bitmap.Height());
    const std::size_t imageSize = 4 * width * height;
    std::vector<std::uint8_t> out(kPixelOffset + imageSize, 0);
    out[0] = 'B';
    out[1] = 'M';
    Put32(out, 2, static_cast<std::uint32_t>(out.size()));
    Put32(out, 10, kPixelOffset);
    Put32(out, 14, kInfoHeaderSize);
    Put32(out, 18, static_cast<std::uint32_t>(width));
    Put32(out, 22, static_cast<std::uint32_t>(height));
    Put16(out, 26, 1);   // planes
    Put16(out, 28, 32);  // bits per pixel; compression (30) stays BI_RGB = 0
    Put32(out, 34, static_cast<std::uint32_t>(imageSize));
    // Rows bottom up, each pixel's blue, green and red bytes and a zero; written through
    // plain pointers, which the compiler turns into wide moves.
    std::uint8_t* at = out.data() + kPixelOffset;
    for (std::size_t row = height; row-- > 0;) {
        const Color* pixels = bitmap.Pixels() + row * width;
        for (std::size_t x = 0; x < width; ++x, at += 4) {
            const auto rgb = static_cast<std::uint32_t>(pixels[x]);
            at[0] = static_cast<std::uint8_t>(rgb);
            at[1] = static_cast<std::uint8_t>(rgb >> 8);
            at[2] = static_cast<std::uint8_t>(rgb >> 16);
            at[3] = 0;
        }
    }
    return out;
}

std::optional<Bitmap> DecodeBmp(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kPixelOffset || bytes[0] != 'B' || bytes[1] != 'M') return std::nullopt;
    const auto width = static_cast<std::int32_t>(Get(bytes, 18, 4));
    const auto height = static_cast<std::int32_t>(Get(bytes, 22, 4));
    if (Get(bytes, 10, 4) != kPixelOffset || Get(bytes, 14, 4) != kInfoHeaderSize || width < 0 || height < 0 ||
        Get(bytes, 26, 2) != 1 || Get(bytes, 28, 2) != 32 || Get(bytes, 30, 4) != 0 ||
        bytes.size() != kPixelOffset + 4 * std::size_t(width) * std::size_t(height))
        return std::nullopt;
    Bitmap bitmap(width, height);
    const BitmapView view = bitmap.View();
    std::size_t at = kPixelOffset;
    for (int row = height - 1; row >= 0; --row)
        for (int x = 0; x < width; ++x, at += 4) view.At(x, row) = static_cast<Color>(Get(bytes, at, 4) | 0xFF000000u);
    return bitmap;
}

}  // namespace raster
