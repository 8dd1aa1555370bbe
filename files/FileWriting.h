#pragma once

#include "SaveContents.h"

#include <cstdint>
#include <span>

// Small pieces the file saver is built of, each returning 0 or an errno.

// Writes all the bytes at the descriptor's position (offset < 0) or at `offset`.
int WriteAll(int fd, std::span<const std::uint8_t> bytes, long long offset = -1);

// The errors that say the system lacks room or resources (space, quota, descriptors, a
// name too long): they are reported as they are, never worked round by writing elsewhere.
bool IsShortage(int error);

// Appends at the descriptor's position and writes over at an offset. The appended bytes
// are handed to the disk as they come, a few megabytes at a time, so that the fsync that
// ends a save has little left to wait for.
class DescriptorWriter final : public SaveWriter {
public:
    explicit DescriptorWriter(int fd) : fd_(fd) {}
    int Append(std::span<const std::uint8_t> bytes) override;
    int WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) override;

private:
    int fd_;
    std::uint64_t appended_ = 0;
    std::uint64_t handedOn_ = 0;  // the bytes up to here are on their way to the disk
};
