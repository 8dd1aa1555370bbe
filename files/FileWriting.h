#pragma once

#include "SaveContents.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <span>
#include <thread>

// Small pieces the file saver is built of, each returning 0 or an errno.

// Writes all the bytes at the descriptor's position (offset < 0) or at `offset`.
int WriteAll(int fd, std::span<const std::uint8_t> bytes, long long offset = -1);

// The errors that say the system lacks room or resources (space, quota, descriptors, a
// name too long): they are reported as they are, never worked round by writing elsewhere.
bool IsShortage(int error);

// Appends at the descriptor's position and writes over at an offset. The appended bytes
// are handed to the disk as they come: each megabyte's write-back is started, and from 2 MB
// on a thread of the writer's own waits for them to be on the disk (fdatasync) while the
// rest is still being made. A virtual machine's disk may write only when flushed, and then
// at about the pace it was given the bytes: an fsync at the end alone would wait for all
// of them after the last byte.
class DescriptorWriter final : public SaveWriter {
public:
    explicit DescriptorWriter(int fd) : fd_(fd) {}
    DescriptorWriter(const DescriptorWriter&) = delete;
    DescriptorWriter& operator=(const DescriptorWriter&) = delete;
    ~DescriptorWriter();  // waits for a flush under way

    int Append(std::span<const std::uint8_t> bytes) override;
    int WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) override;
    // Puts the file on the disk: waits for the flush under way, then fsync. Returns 0 or
    // the first error of either: a write-back error is reported once for the descriptor,
    // so an fsync after a flush that met it can return 0.
    int Finish();

private:
    void WantFlush();
    void Flush();
    void StopFlushing();

    int fd_;
    std::uint64_t appended_ = 0;
    std::uint64_t handedOn_ = 0;  // the bytes up to here are on their way to the disk
    std::mutex mutex_;
    std::condition_variable wanted_;
    bool flushWanted_ = false;
    bool stopping_ = false;
    int flushError_ = 0;
    std::thread flusher_;  // started at the first flush wanted
};
