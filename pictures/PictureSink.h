#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Where a picture's bytes go as they are made, so that a large picture can be written out
// while the rest of it is still being made. The bytes come in order, and a field already
// passed may be filled in later, in place and at its own length (the PDF's length of its
// path, known only at the end). Each returns false once the sink takes no more bytes (a
// write failed), and the encoder then stops.
class PictureSink {
public:
    virtual bool Append(std::span<const std::uint8_t> bytes) = 0;
    virtual bool Fill(std::size_t offset, std::span<const std::uint8_t> bytes) = 0;

protected:
    ~PictureSink() = default;
};

// Writes `bytes` over those of `into` from `offset`; false, and nothing written, where they
// would reach past its end.
inline bool WriteOver(std::vector<std::uint8_t>& into, std::size_t offset, std::span<const std::uint8_t> bytes) {
    if (offset > into.size() || bytes.size() > into.size() - offset) return false;
    std::copy(bytes.begin(), bytes.end(), into.begin() + static_cast<std::ptrdiff_t>(offset));
    return true;
}

// A picture's bytes in memory.
class PictureBytes final : public PictureSink {
public:
    explicit PictureBytes(std::size_t expected = 0) { bytes_.reserve(expected); }

    bool Append(std::span<const std::uint8_t> bytes) override {
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
        return true;
    }
    bool Fill(std::size_t offset, std::span<const std::uint8_t> bytes) override {
        return WriteOver(bytes_, offset, bytes);
    }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};
