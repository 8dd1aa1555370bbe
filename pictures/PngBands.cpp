#include "PngBands.h"

#include "PictureStream.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

using raster::Bitmap;
using raster::Color;

namespace {

void PutBigEndian(std::vector<std::uint8_t>& into, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) into.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A PNG chunk: its length, type, data and the CRC of type and data.
void PutChunk(std::vector<std::uint8_t>& into, const char (&type)[5], std::span<const std::uint8_t> data) {
    PutBigEndian(into, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = into.size();
    into.insert(into.end(), type, type + 4);
    into.insert(into.end(), data.begin(), data.end());
    const auto crc = crc32(0, into.data() + start, static_cast<uInt>(into.size() - start));
    PutBigEndian(into, static_cast<std::uint32_t>(crc));
}

// One band's rows as PNG stores them, each a filter byte (none) and 1-bit grey, a set bit
// white, then deflated: a block of its own that ends on a byte, or the stream's last.
struct Band {
    std::vector<std::uint8_t> deflated;
    std::uint32_t adler = 0;
    std::size_t rawBytes = 0;
};

bool Deflate(const Bitmap& band, int rows, bool last, Band& out) {
    const auto width = static_cast<std::size_t>(band.Width());
    const std::size_t rowBytes = 1 + (width + 7) / 8;
    std::vector<std::uint8_t> raw(rowBytes * static_cast<std::size_t>(rows), 0);
    for (int y = 0; y < rows; ++y) {
        std::uint8_t* row = raw.data() + rowBytes * static_cast<std::size_t>(y) + 1;
        const Color* pixels = band.Pixels() + width * static_cast<std::size_t>(y);
        for (std::size_t x = 0; x < width; ++x)
            if ((static_cast<std::uint32_t>(pixels[x]) & 1u) != 0)
                row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
    out.rawBytes = raw.size();
    out.adler = static_cast<std::uint32_t>(adler32(adler32(0, nullptr, 0), raw.data(), static_cast<uInt>(raw.size())));
    z_stream z{};
    // Raw deflate: the bands' blocks make one zlib stream, whose head and tail come apart.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY) != Z_OK) return false;
    out.deflated.resize(deflateBound(&z, static_cast<uLong>(raw.size())) + 16);
    z.next_in = raw.data();
    z.avail_in = static_cast<uInt>(raw.size());
    z.next_out = out.deflated.data();
    z.avail_out = static_cast<uInt>(out.deflated.size());
    const int result = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
    const bool ok = last ? result == Z_STREAM_END : result == Z_OK && z.avail_in == 0;
    out.deflated.resize(out.deflated.size() - z.avail_out);
    deflateEnd(&z);
    return ok;
}

}  // namespace

bool WritePngInBands(PictureSink& sink, int width, int height, int bandRows, StepWorkers* workers,
                     const std::function<void(int firstRow, Bitmap& band)>& draw) {
    bandRows = std::clamp(bandRows, 1, height);
    const int bands = (height + bandRows - 1) / bandRows;
    std::vector<std::uint8_t> head = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {1, 0, 0, 0, 0});  // 1-bit grey, deflate, no filter choice, not interlaced
    PutChunk(head, "IHDR", header);
    // The zlib stream's head: deflate with a 32 kB window, the best compression.
    const std::array<std::uint8_t, 8> zlibHead = {0x78, 0xDA};
    std::vector<std::uint8_t> first;
    PutChunk(first, "IDAT", std::span(zlibHead).first(2));
    head.insert(head.end(), first.begin(), first.end());
    if (!sink.Append(head)) return false;

    // Each band's check and length, to put the stream's check together at the end.
    std::vector<std::uint32_t> adlers(static_cast<std::size_t>(bands));
    std::vector<std::size_t> lengths(static_cast<std::size_t>(bands));
    std::atomic<bool> failed{false};  // a band could not be deflated
    const bool written = WriteInPieces(sink, bands * kPieceSegments, 0, workers,
                                       [&](std::vector<std::uint8_t>& piece, std::int32_t from, std::int32_t /*to*/) {
                                           const int index = (from - 1) / kPieceSegments;
                                           const int firstRow = index * bandRows;
                                           const int rows = std::min(bandRows, height - firstRow);
                                           Bitmap band(width, rows);
                                           draw(firstRow, band);
                                           Band out;
                                           if (!Deflate(band, rows, index == bands - 1, out)) {
                                               failed = true;
                                               return;
                                           }
                                           adlers[static_cast<std::size_t>(index)] = out.adler;
                                           lengths[static_cast<std::size_t>(index)] = out.rawBytes;
                                           PutChunk(piece, "IDAT", out.deflated);
                                       });
    if (!written || failed.load()) return false;

    uLong adler = adler32(0, nullptr, 0);
    for (std::size_t i = 0; i < adlers.size(); ++i)
        adler = adler32_combine(adler, adlers[i], static_cast<z_off_t>(lengths[i]));
    std::vector<std::uint8_t> check;
    PutBigEndian(check, static_cast<std::uint32_t>(adler));
    std::vector<std::uint8_t> tail;
    PutChunk(tail, "IDAT", check);
    PutChunk(tail, "IEND", {});
    return sink.Append(tail);
}
