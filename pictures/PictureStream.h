#pragma once

#include "PicturePath.h"
#include "PictureSink.h"
#include "PictureText.h"
#include "ShownCurve.h"
#include "workers/StepWorkers.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

// A picture's bytes on their way to a sink: the text between the parts made in pieces is
// gathered in memory and passed on at Send, and the bytes passed on are counted, so that
// an encoder knows where each of its parts starts in the file.
class PictureStream final : public PictureSink {
public:
    explicit PictureStream(PictureSink& sink) : sink_(sink) { text_.reserve(kTextRoom); }

    // Where text is gathered until Send.
    std::vector<std::uint8_t>& Text() { return text_; }
    bool Send() {
        const bool ok = Append(text_);
        text_.clear();
        return ok;
    }
    // Where the next byte gathered or appended goes in the picture.
    std::size_t Offset() const { return sent_ + text_.size(); }

    bool Append(std::span<const std::uint8_t> bytes) override {
        ok_ = ok_ && sink_.Append(bytes);
        sent_ += bytes.size();
        return ok_;
    }
    bool Fill(std::size_t offset, std::span<const std::uint8_t> bytes) override {
        if (offset < sent_) return ok_ = ok_ && sink_.Fill(offset, bytes);
        return ok_ = ok_ && WriteOver(text_, offset - sent_, bytes);
    }

private:
    static constexpr std::size_t kTextRoom = 4096;  // the text of a picture's head or tail

    PictureSink& sink_;
    std::vector<std::uint8_t> text_;
    std::size_t sent_ = 0;
    bool ok_ = true;
};

// The segments of one piece of a picture's path, made on one thread.
inline constexpr std::int32_t kPieceSegments = 16384;

// Appends to the sink the text that write(piece, first, last) puts into `piece` for the
// segments [first, last), for the segments [1, n], in pieces of kPieceSegments in order:
// the same bytes as one piece would give. On the workers' threads each thread takes the
// next piece as it comes free, so that one the system holds back leaves the pieces to the
// others, and whichever thread finishes the piece next in order passes it on, with any
// finished after it, while the others go on making theirs: a file is written while the
// picture is made, a few pieces' worth of memory at a time. False, and no more pieces
// made, once the sink takes no more.
template <class Write>
bool WriteInPieces(PictureSink& sink, std::int32_t n, std::size_t bytesPerSegment, StepWorkers* workers,
                   const Write& write) {
    const std::int32_t pieces = std::max((n + kPieceSegments - 1) / kPieceSegments, 1);
    const auto piece = [n](std::int32_t index) {
        const std::int32_t from = 1 + index * kPieceSegments;
        return std::pair{from, std::min(from + kPieceSegments, n + 1)};
    };
    if (workers == nullptr || workers->Threads() <= 1 || pieces == 1) {
        std::vector<std::uint8_t> bytes;
        for (std::int32_t index = 0; index < pieces; ++index) {
            const auto [from, to] = piece(index);
            bytes.clear();
            write(bytes, from, to);
            if (!sink.Append(bytes)) return false;
        }
        return true;
    }

    // What the threads share besides the pieces' count: whose turn it is to pass pieces
    // on, and the pieces made but not yet passed on.
    struct Passing {
        std::mutex mutex;
        std::unique_ptr<std::vector<std::uint8_t>[]> made;
        std::unique_ptr<bool[]> done;
        std::vector<std::vector<std::uint8_t>> spare;  // passed on, to be made again
        std::int32_t next = 0;
        bool busy = false;  // a thread is passing pieces on
        bool failed = false;
    };
    struct Work {
        const Write* write;
        const decltype(piece)* range;
        std::int32_t pieces;
        std::size_t bytesPerSegment;
        PictureSink* sink;
        mutable std::atomic<std::int32_t> next{0};
        mutable Passing passing;
    };
    Work work{&write, &piece, pieces, bytesPerSegment, &sink, {}, {}};
    work.passing.made = std::make_unique<std::vector<std::uint8_t>[]>(pieces);
    work.passing.done = std::make_unique<bool[]>(pieces);
    workers->Run(
        [](const void* context, std::int32_t, std::int32_t, int) {
            const Work& w = *static_cast<const Work*>(context);
            Passing& p = w.passing;
            std::vector<std::uint8_t> bytes;
            for (std::int32_t index = w.next++; index < w.pieces; index = w.next++) {
                const auto [from, to] = (*w.range)(index);
                bytes.clear();
                bytes.reserve(static_cast<std::size_t>(to - from) * w.bytesPerSegment);
                (*w.write)(bytes, from, to);

                std::unique_lock lock(p.mutex);
                p.made[index] = std::move(bytes);
                p.done[index] = true;
                if (!p.spare.empty()) {
                    bytes = std::move(p.spare.back());
                    p.spare.pop_back();
                }
                if (p.busy) continue;
                p.busy = true;
                while (p.next < w.pieces && p.done[p.next] && !p.failed) {
                    std::vector<std::uint8_t> out = std::move(p.made[p.next]);
                    lock.unlock();
                    const bool ok = w.sink->Append(out);
                    lock.lock();
                    out.clear();
                    p.spare.push_back(std::move(out));
                    ++p.next;
                    if (!ok) {
                        p.failed = true;
                        w.next = w.pieces;
                    }
                }
                p.busy = false;
            }
        },
        &work, 0, workers->Threads());
    return !work.passing.failed;
}

// The path of the picture's segments [1, n] as text, each piece's written by a Path made
// on its PictureText (SvgPath, PdfPath); false if the sink took no more.
template <class Path>
bool WritePathInPieces(PictureSink& sink, const VectorPicture& picture, std::int32_t n, const Reach& reach,
                       std::size_t bytesPerSegment, StepWorkers* workers) {
    return WriteInPieces(sink, n, bytesPerSegment, workers,
                         [&](std::vector<std::uint8_t>& piece, std::int32_t first, std::int32_t last) {
                             PictureText text(piece);
                             Path path{text};
                             TraceShownPath(picture, first, last, reach, path);
                             text.Flush();
                         });
}
