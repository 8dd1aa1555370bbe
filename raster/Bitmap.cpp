#include "Bitmap.h"

#include "memory/ZeroedPages.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

namespace raster {
namespace {

// Smaller pictures would gain little and could waste most of a 2 MB page.
constexpr std::size_t kLargePagesFrom = std::size_t{1} << 20;

bool OnLargePages(std::size_t bytes, bool largePages) { return largePages && bytes >= kLargePagesFrom; }

}  // namespace

void* AllocatePixels(std::size_t bytes, bool largePages) {
    if (OnLargePages(bytes, largePages)) return MapLargePages(bytes);
    return std::allocator<std::byte>().allocate(bytes);
}

void FreePixels(void* pixels, std::size_t bytes, bool largePages) noexcept {
    if (OnLargePages(bytes, largePages)) {
        UnmapLargePages(pixels, bytes);
    } else {
        std::allocator<std::byte>().deallocate(static_cast<std::byte*>(pixels), bytes);
    }
}

Bitmap::Bitmap(int width, int height, BitmapPages pages) : pixels_(PixelAllocator<Color>(pages == BitmapPages::Large)) {
    Resize(width, height);
}

void Bitmap::Resize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_) return;

    // White has every bit set, so the new picture is filled byte by byte, at memset's speed.
    static_assert(static_cast<std::uint32_t>(Color::White) == 0xFFFFFFFFu);
    std::vector<Color, PixelAllocator<Color>> resized(pixels_.get_allocator());
    resized.resize(static_cast<std::size_t>(width) * height);
    // An empty vector has no storage to fill.
    if (!resized.empty()) std::memset(resized.data(), 0xFF, sizeof(Color) * resized.size());
    const int keptWidth = std::min(width, width_);
    const int keptHeight = std::min(height, height_);
    for (int y = 0; y < keptHeight && keptWidth > 0; ++y)
        std::memcpy(resized.data() + static_cast<std::size_t>(y) * width,
                    pixels_.data() + static_cast<std::size_t>(y) * width_, sizeof(Color) * keptWidth);
    pixels_ = std::move(resized);
    width_ = width;
    height_ = height;
}

bool operator==(const Bitmap& a, const Bitmap& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::equal(a.Pixels(), a.Pixels() + static_cast<std::size_t>(a.Width()) * a.Height(), b.Pixels());
}

}  // namespace raster
