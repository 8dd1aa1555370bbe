#include "PngFormat.h"

#include "PngRows.h"
#include "workers/StepWorkers.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <new>

using raster::Bitmap;
using raster::Color;

namespace {

// Without an early exit, so that the compiler checks many pixels at once: a picture that
// is not black and white is rare, and one that is is read whole either way.
bool BlackAndWhite(const Bitmap& bitmap) {
    const Color* pixels = bitmap.Pixels();
    const std::size_t count = static_cast<std::size_t>(bitmap.Width()) * static_cast<std::size_t>(bitmap.Height());
    bool other = false;
    for (std::size_t i = 0; i < count; ++i) other |= pixels[i] != Color::Black && pixels[i] != Color::White;
    return !other;
}

// Whether any pixel is not opaque: a picture on a transparent ground.
bool Translucent(const Bitmap& bitmap) {
    const Color* pixels = bitmap.Pixels();
    const std::size_t count = static_cast<std::size_t>(bitmap.Width()) * static_cast<std::size_t>(bitmap.Height());
    bool any = false;
    for (std::size_t i = 0; i < count; ++i) any |= (static_cast<std::uint32_t>(pixels[i]) >> 24) != 0xFFu;
    return any;
}

// How PNG stores the picture's pixels: 1-bit grey, RGB, or RGB with alpha.
enum class Layout { OneBit, Rgb, Rgba };

// The rows as PNG stores them before filtering: 1-bit grey, a set bit white, or RGB or
// RGBA bytes.
std::vector<std::uint8_t> Rows(const Bitmap& bitmap, Layout layout, std::size_t rowBytes) {
    const bool oneBit = layout == Layout::OneBit;
    std::vector<std::uint8_t> rows(rowBytes * static_cast<std::size_t>(bitmap.Height()));
    for (int y = 0; y < bitmap.Height(); ++y) {
        std::uint8_t* row = rows.data() + rowBytes * static_cast<std::size_t>(y);
        const Color* pixels = bitmap.Pixels() + static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.Width());
        if (oneBit) {
            OneBitRow(pixels, bitmap.Width(), row);
            continue;
        }
        if (layout == Layout::Rgba) {
            RgbaRow(pixels, bitmap.Width(), row);
        } else {
            RgbRow(pixels, bitmap.Width(), row);
        }
    }
    return rows;
}

struct Output {
    std::vector<std::uint8_t> bytes;
    bool failed = false;
};

void Append(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Output*>(png_get_io_ptr(png));
    try {
        out->bytes.insert(out->bytes.end(), data, data + length);
    } catch (const std::bad_alloc&) {
        out->failed = true;
    }
    if (out->failed) png_error(png, "out of memory");
}

void Flush(png_structp) {}

// libpng's part of the work. Its errors come back here by longjmp, so nothing in this
// frame or the ones libpng calls into may need destroying.
bool Write(png_structp png, png_infop info, const Bitmap& bitmap, Layout layout, int strategy, const std::uint8_t* rows,
           std::size_t rowBytes) {
    const bool oneBit = layout == Layout::OneBit;
    const int type = oneBit ? PNG_COLOR_TYPE_GRAY : layout == Layout::Rgba ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB;
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_set_compression_level(png, Z_BEST_COMPRESSION);
    png_set_compression_mem_level(png, MAX_MEM_LEVEL);
    png_set_compression_strategy(png, strategy);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, static_cast<png_uint_32>(bitmap.Width()), static_cast<png_uint_32>(bitmap.Height()),
                 oneBit ? 1 : 8, type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < bitmap.Height(); ++y) png_write_row(png, rows + rowBytes * static_cast<std::size_t>(y));
    png_write_end(png, nullptr);
    return true;
}

// One encoding with the given zlib strategy; throws std::bad_alloc when memory runs out,
// the only error that writing to memory can meet.
std::vector<std::uint8_t> Encode(const Bitmap& bitmap, Layout layout, int strategy,
                                 const std::vector<std::uint8_t>& rows, std::size_t rowBytes) {
    Output out;
    out.bytes.reserve(rows.size() + rows.size() / 1024 + 4096);  // stored blocks at worst
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        throw std::bad_alloc();
    }
    png_set_write_fn(png, &out, Append, Flush);
    const bool written = Write(png, info, bitmap, layout, strategy, rows.data(), rowBytes);
    png_destroy_write_struct(&png, &info);
    if (!written) throw std::bad_alloc();
    return std::move(out.bytes);
}

// One of the encodings tried, on whichever thread makes it.
struct Trial {
    int strategy;
    std::vector<std::uint8_t> bytes;
    std::exception_ptr failure;
};

struct Trials {
    const Bitmap& bitmap;
    Layout layout;
    const std::vector<std::uint8_t>& rows;
    std::size_t rowBytes;
    Trial* trials;
};

// The workers' job: the trials [begin, end).
void MakeTrials(const void* context, std::int32_t begin, std::int32_t end, int /*thread*/) {
    const auto& all = *static_cast<const Trials*>(context);
    for (std::int32_t i = begin; i < end; ++i) {
        Trial& trial = all.trials[i];
        try {
            trial.bytes = Encode(all.bitmap, all.layout, trial.strategy, all.rows, all.rowBytes);
        } catch (...) {
            trial.failure = std::current_exception();
        }
    }
}

}  // namespace

// Filtering only hurts pictures of thin lines, short curves and long; of zlib's two
// strategies that suit them, neither is always the smaller.
std::vector<std::uint8_t> EncodePng(const Bitmap& bitmap, StepWorkers* workers) {
    const Layout layout = BlackAndWhite(bitmap) ? Layout::OneBit : Translucent(bitmap) ? Layout::Rgba : Layout::Rgb;
    const auto width = static_cast<std::size_t>(bitmap.Width());
    const std::size_t rowBytes = layout == Layout::OneBit ? (width + 7) / 8
                                 : layout == Layout::Rgba ? 4 * width
                                                          : 3 * width;
    const std::vector<std::uint8_t> rows = Rows(bitmap, layout, rowBytes);
    Trial trials[] = {{Z_DEFAULT_STRATEGY, {}, {}}, {Z_FILTERED, {}, {}}};
    const Trials all{bitmap, layout, rows, rowBytes, trials};
    if (workers != nullptr) {
        workers->Run(MakeTrials, &all, 0, 2);
    } else {
        MakeTrials(&all, 0, 2, 0);
    }
    for (const Trial& trial : trials)
        if (trial.failure) std::rethrow_exception(trial.failure);
    if (trials[1].bytes.size() < trials[0].bytes.size()) return std::move(trials[1].bytes);
    return std::move(trials[0].bytes);
}
