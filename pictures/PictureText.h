#pragma once

#include "ShortestDecimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

// Appends text to the bytes through a small staging buffer, so that the bytes, reserved
// beforehand, are touched only as far as they are written. Flush before reading them.
class PictureText {
public:
    explicit PictureText(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

    PictureText& operator<<(std::string_view text) {
        for (std::size_t at = 0; at < text.size(); at += kRoom) {
            Make(kRoom);
            const std::size_t part = std::min(kRoom, text.size() - at);
            std::memcpy(end_, text.data() + at, part);
            end_ += part;
        }
        return *this;
    }
    PictureText& operator<<(char c) {
        Make(1);
        *end_++ = c;
        return *this;
    }
    PictureText& operator<<(int value) {
        Make(kLongestInt);
        end_ = std::to_chars(end_, end_ + kLongestInt, value).ptr;
        return *this;
    }
    // The shortest text that reads back as the value, with an exponent where that is shorter.
    PictureText& operator<<(double value) {
        Make(kLongestDouble);
        end_ = WriteShortest(end_, value);
        return *this;
    }
    // The same digits without an exponent.
    PictureText& Plain(double value) {
        Make(kLongestPlainDouble);
        end_ = WriteShortestPlain(end_, value);
        return *this;
    }
    // A point's x and y, a space between: the path's bulk, room made once for both.
    PictureText& Point(double x, double y) {
        Make(2 * kLongestDouble + 1);
        end_ = WriteShortest(end_, x);
        *end_++ = ' ';
        end_ = WriteShortest(end_, y);
        return *this;
    }
    PictureText& PlainPoint(double x, double y) {
        Make(2 * kLongestPlainDouble + 1);
        end_ = WriteShortestPlain(end_, x);
        *end_++ = ' ';
        end_ = WriteShortestPlain(end_, y);
        return *this;
    }
    void Flush() {
        bytes_.insert(bytes_.end(), stage_.data(), end_);
        end_ = stage_.data();
    }

private:
    static constexpr std::size_t kRoom = 512;  // the most one call appends at once
    static constexpr std::size_t kLongestInt = 11;

    void Make(std::size_t room) {
        if (static_cast<std::size_t>(stage_.data() + stage_.size() - end_) < room) Flush();
    }

    std::vector<std::uint8_t>& bytes_;
    std::array<char, 1 << 16> stage_;
    char* end_ = stage_.data();
};
