#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// Reads fuzzer input as a stream of little values; past the end every value is 0.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool Empty() const { return size_ == 0; }

    template <typename T>
    T Take() {
        T value{};
        const std::size_t count = sizeof(T) < size_ ? sizeof(T) : size_;
        std::memcpy(&value, data_, count);
        data_ += count;
        size_ -= count;
        return value;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};
