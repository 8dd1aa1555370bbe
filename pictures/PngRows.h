#pragma once

#include "raster/Color.h"

#include <cstddef>
#include <cstdint>

// A row of 1-bit grey as PNG stores it, a set bit white: black and white differ in their
// lowest bit. `row` holds (width + 7) / 8 bytes, all 0.
inline void OneBitRow(const raster::Color* pixels, int width, std::uint8_t* row) {
    const int whole = width / 8;
    for (int byte = 0; byte < whole; ++byte) {
        const raster::Color* eight = pixels + std::ptrdiff_t{8} * byte;
        unsigned bits = 0;
        for (int bit = 0; bit < 8; ++bit) bits |= (static_cast<std::uint32_t>(eight[bit]) & 1u) << (7 - bit);
        row[byte] = static_cast<std::uint8_t>(bits);
    }
    for (int x = 8 * whole; x < width; ++x)
        if ((static_cast<std::uint32_t>(pixels[x]) & 1u) != 0) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
}

// A row of 8-bit RGB as PNG stores it: 3 * width bytes.
inline void RgbRow(const raster::Color* pixels, int width, std::uint8_t* row) {
    for (int x = 0; x < width; ++x) {
        const auto rgb = static_cast<std::uint32_t>(pixels[x]);
        std::uint8_t* bytes = row + 3 * static_cast<std::size_t>(x);
        bytes[0] = static_cast<std::uint8_t>(rgb >> 16);
        bytes[1] = static_cast<std::uint8_t>(rgb >> 8);
        bytes[2] = static_cast<std::uint8_t>(rgb);
    }
}

// A row of 8-bit RGBA as PNG stores it: 4 * width bytes, the alpha from the pixel's top byte.
inline void RgbaRow(const raster::Color* pixels, int width, std::uint8_t* row) {
    for (int x = 0; x < width; ++x) {
        const auto argb = static_cast<std::uint32_t>(pixels[x]);
        std::uint8_t* bytes = row + 4 * static_cast<std::size_t>(x);
        bytes[0] = static_cast<std::uint8_t>(argb >> 16);
        bytes[1] = static_cast<std::uint8_t>(argb >> 8);
        bytes[2] = static_cast<std::uint8_t>(argb);
        bytes[3] = static_cast<std::uint8_t>(argb >> 24);
    }
}
