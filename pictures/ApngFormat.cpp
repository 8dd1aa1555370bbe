/*
 * Turns an animation into APNG bytes in three passes. WriteApng draws the frames in order and
 * keeps of each only the pixels of its changed rectangle, in a FramePart; Compress deflates the
 * parts independently of one another; PutFile writes the chunks in frame order. The passes cannot
 * overlap, because the header states one pixel format for all frames and that is known only after
 * the last is drawn. The sink gets nothing before PutFile, so a failed drawing or compression
 * leaves it untouched.
 */
#include "ApngFormat.h"

#include "FrameChange.h"
#include "PictureSink.h"
#include "PngRows.h"
#include "raster/Bitmap.h"
#include "workers/StepWorkers.h"

#include <zlib.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <new>
#include <span>
#include <string_view>
#include <vector>

using raster::Bitmap;
using raster::Color;

namespace {

// A frame as stored: its rectangle and the pixels in it, row by row; then its rows
// compressed.
struct FramePart {
    FrameRectangle rectangle;
    std::vector<Color> pixels;
    std::vector<std::uint8_t> compressed;
    // What compressing this part threw, kept because an exception does not cross threads by
    // itself; WriteApng rethrows it on the caller's thread.
    std::exception_ptr failure;
};

// Copies the rectangle tightly packed, so that its row y starts at y * r.width and the frame
// itself need not be kept.
FramePart PartOf(const Bitmap& frame, const FrameRectangle& r) {
    FramePart part{r, {}, {}, {}};
    part.pixels.reserve(static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height));
    for (int y = r.top; y < r.top + r.height; ++y) {
        const Color* row =
            frame.Pixels() + static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.Width()) + r.left;
        part.pixels.insert(part.pixels.end(), row, row + r.width);
    }
    return part;
}

// The part's rows as PNG filters them, each after its filter type, 0 (none): filtering
// only hurts pictures of thin lines.
std::vector<std::uint8_t> Rows(const FramePart& part, bool oneBit) {
    const int width = part.rectangle.width;
    // A 1-bit row is rounded up to whole bytes: 10 pixels take (10 + 7) / 8 = 2 bytes, against 30
    // as RGB.
    const std::size_t rowBytes =
        oneBit ? (static_cast<std::size_t>(width) + 7) / 8 : 3 * static_cast<std::size_t>(width);
    // Each row has one extra byte for the filter type; the zero fill already sets it, so the loop
    // writes only past it.
    std::vector<std::uint8_t> rows((rowBytes + 1) * static_cast<std::size_t>(part.rectangle.height), 0);
    for (int y = 0; y < part.rectangle.height; ++y) {
        std::uint8_t* row = rows.data() + (rowBytes + 1) * static_cast<std::size_t>(y) + 1;
        const Color* pixels = part.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        if (oneBit) {
            OneBitRow(pixels, width, row);
        } else {
            RgbRow(pixels, width, row);
        }
    }
    return rows;
}

std::vector<std::uint8_t> Deflated(const std::vector<std::uint8_t>& rows, int strategy) {
    z_stream stream{};
    // A positive MAX_WBITS asks for the zlib header and checksum around the data, which PNG
    // expects.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, MAX_WBITS, MAX_MEM_LEVEL, strategy) != Z_OK)
        throw std::bad_alloc();
    // deflateBound is the most the output can take, so one deflate call with Z_FINISH can end the
    // stream without a loop for more room.
    std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(rows.size())));
    stream.next_in = const_cast<Bytef*>(rows.data());
    stream.avail_in = static_cast<uInt>(rows.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::bad_alloc();
    return out;
}

struct Compressing {
    std::vector<FramePart>& parts;
    bool oneBit;
};

// The workers' job: the parts [begin, end), each compressed with both of zlib's
// strategies that suit lines, the smaller kept.
void Compress(const void* context, std::int32_t begin, std::int32_t end, int /*thread*/) {
    const auto& all = *static_cast<const Compressing*>(context);
    for (std::int32_t i = begin; i < end; ++i) {
        FramePart& part = all.parts[static_cast<std::size_t>(i)];
        try {
            const std::vector<std::uint8_t> rows = Rows(part, all.oneBit);
            std::vector<std::uint8_t> usual = Deflated(rows, Z_DEFAULT_STRATEGY);
            std::vector<std::uint8_t> filtered = Deflated(rows, Z_FILTERED);
            part.compressed = std::move(filtered.size() < usual.size() ? filtered : usual);
        } catch (...) {
            part.failure = std::current_exception();
        }
        part.pixels = {};
    }
}

// Most significant byte first, as PNG stores its integers: 1000 goes out as 0, 0, 3, 232.
void PutUint32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}
// Keeps only the low 16 bits, so a delay above 65,535 would be cut.
void PutUint16(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    bytes.push_back(static_cast<std::uint8_t>(value));
}

// A chunk: its length, type, data and the CRC of the type and data.
bool PutChunk(PictureSink& sink, std::string_view type, std::span<const std::uint8_t> data) {
    std::vector<std::uint8_t> head;
    PutUint32(head, static_cast<std::uint32_t>(data.size()));
    head.insert(head.end(), type.begin(), type.end());
    // Four bytes are read from the type whatever its length, so it must have exactly four
    // characters.
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type.data()), 4);
    crc = crc32(crc, data.data(), static_cast<uInt>(data.size()));
    std::vector<std::uint8_t> tail;
    PutUint32(tail, static_cast<std::uint32_t>(crc));
    return sink.Append(head) && sink.Append(data) && sink.Append(tail);
}

// The frame's control: where its rectangle goes, how long it shows (milliseconds), and
// that it is drawn over what the one before left, its pixels replacing those under it.
std::vector<std::uint8_t> FrameControl(std::uint32_t sequence, const FrameRectangle& r, int delay) {
    std::vector<std::uint8_t> data;
    PutUint32(data, sequence);
    PutUint32(data, static_cast<std::uint32_t>(r.width));
    PutUint32(data, static_cast<std::uint32_t>(r.height));
    PutUint32(data, static_cast<std::uint32_t>(r.left));
    PutUint32(data, static_cast<std::uint32_t>(r.top));
    PutUint16(data, static_cast<std::uint32_t>(delay));
    // The delay is a fraction of a second; over 1000, a delay of 500 reads as 500/1000, half a
    // second.
    PutUint16(data, 1000);
    // The next rectangle holds only differences from this frame, so the canvas must be left as it
    // is.
    data.push_back(0);  // dispose: none
    data.push_back(0);  // blend: source
    return data;
}

bool PutFile(const Animation& animation, const std::vector<FramePart>& parts, bool oneBit, PictureSink& sink) {
    static constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!sink.Append(kSignature)) return false;
    std::vector<std::uint8_t> header;
    PutUint32(header, static_cast<std::uint32_t>(animation.width));
    PutUint32(header, static_cast<std::uint32_t>(animation.height));
    header.push_back(oneBit ? 1 : 8);
    header.push_back(oneBit ? 0 : 2);  // grey, or RGB
    header.insert(header.end(), {0, 0, 0});
    std::vector<std::uint8_t> control;
    PutUint32(control, static_cast<std::uint32_t>(parts.size()));
    PutUint32(control, 0);  // played for ever
    // acTL has to precede IDAT, or a reader takes the file for a still picture.
    if (!PutChunk(sink, "IHDR", header) || !PutChunk(sink, "acTL", control)) return false;
    // One count runs through the fcTL and fdAT chunks together, without gaps, while IDAT carries
    // no number: three frames give fcTL 0, IDAT, fcTL 1, fdAT 2, fcTL 3, fdAT 4.
    std::uint32_t sequence = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!PutChunk(sink, "fcTL", FrameControl(sequence++, parts[i].rectangle, animation.delay))) return false;
        if (i == 0) {
            if (!PutChunk(sink, "IDAT", parts[i].compressed)) return false;
            continue;
        }
        std::vector<std::uint8_t> data;
        data.reserve(4 + parts[i].compressed.size());
        PutUint32(data, sequence++);
        data.insert(data.end(), parts[i].compressed.begin(), parts[i].compressed.end());
        if (!PutChunk(sink, "fdAT", data)) return false;
    }
    return PutChunk(sink, "IEND", {});
}

}  // namespace

bool WriteApng(const Animation& animation, PictureSink& sink, StepWorkers* workers) {
    if (animation.frames < 1 || animation.source == nullptr) return false;
    std::vector<FramePart> parts;
    parts.reserve(static_cast<std::size_t>(animation.frames));
    // Stays true only while each frame's rectangle is black and white; pixels outside a rectangle
    // were already tested with an earlier frame.
    bool oneBit = true;
    Bitmap before, frame;
    for (int i = 0; i < animation.frames; ++i) {
        // Draw expects a white picture, and after the swap below `frame` holds an older one.
        frame = Bitmap(animation.width, animation.height);
        if (!animation.source->Draw(i, frame)) return false;
        const FrameRectangle r = ChangedRectangle(i == 0 ? nullptr : &before, frame);
        oneBit = oneBit && BlackAndWhiteIn(frame, r);
        parts.push_back(PartOf(frame, r));
        std::swap(before, frame);
    }
    // `all` refers to the local parts, and their failures are read straight after, so Run must not
    // return before the last part is done.
    const Compressing all{parts, oneBit};
    if (workers != nullptr) {
        workers->Run(Compress, &all, 0, static_cast<std::int32_t>(parts.size()));
    } else {
        Compress(&all, 0, static_cast<std::int32_t>(parts.size()), 0);
    }
    for (const FramePart& part : parts)
        if (part.failure) std::rethrow_exception(part.failure);
    return PutFile(animation, parts, oneBit, sink);
}
