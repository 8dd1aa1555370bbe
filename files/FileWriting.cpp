#include "FileWriting.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

int WriteAll(int fd, std::span<const std::uint8_t> bytes, long long offset) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const std::size_t left = bytes.size() - written;
        const ssize_t count = offset < 0
                                  ? write(fd, bytes.data() + written, left)
                                  : pwrite(fd, bytes.data() + written, left, offset + static_cast<off_t>(written));
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return count < 0 ? errno : EIO;
        written += static_cast<std::size_t>(count);
    }
    return 0;
}

bool IsShortage(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case ENFILE:
    case EMFILE:
    case ENAMETOOLONG:
    case ENOMEM:
    case EFBIG:
        return true;
    default:
        return false;
    }
}

DescriptorWriter::~DescriptorWriter() { StopFlushing(); }

int DescriptorWriter::Append(std::span<const std::uint8_t> bytes) {
    if (const int error = WriteAll(fd_, bytes)) return error;
    appended_ += bytes.size();
    constexpr std::uint64_t kHandOn = 1 << 20;
    // A file of a megabyte or two comes whole at once: a flush before its end would only
    // be one more for the fsync to wait for.
    constexpr std::uint64_t kFlushFrom = 2 << 20;
    if (appended_ - handedOn_ >= kHandOn) {
        // Only a start: a file system that cannot is left to the flushes and the fsync.
        sync_file_range(fd_, static_cast<off_t>(handedOn_), static_cast<off_t>(appended_ - handedOn_),
                        SYNC_FILE_RANGE_WRITE);
        handedOn_ = appended_;
        if (appended_ >= kFlushFrom) WantFlush();
    }
    return 0;
}

int DescriptorWriter::WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
    return WriteAll(fd_, bytes, static_cast<long long>(offset));
}

int DescriptorWriter::Finish() {
    StopFlushing();
    const int synced = fsync(fd_) == 0 ? 0 : errno;
    const std::lock_guard lock(mutex_);
    return flushError_ != 0 ? flushError_ : synced;
}

// A flush wanted while one is under way is made after it, with all the bytes since.
void DescriptorWriter::WantFlush() {
    {
        const std::lock_guard lock(mutex_);
        flushWanted_ = true;
    }
    if (!flusher_.joinable()) {
        try {
            flusher_ = std::thread(&DescriptorWriter::Flush, this);
        } catch (const std::system_error&) {
            return;  // no thread to spare: the fsync at the end does it all
        }
    }
    wanted_.notify_one();
}

void DescriptorWriter::Flush() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wanted_.wait(lock, [this] { return flushWanted_ || stopping_; });
        if (stopping_) return;  // the fsync that ends the save does the rest
        flushWanted_ = false;
        lock.unlock();
        const int error = fdatasync(fd_) == 0 ? 0 : errno;
        lock.lock();
        if (flushError_ == 0) flushError_ = error;
    }
}

void DescriptorWriter::StopFlushing() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wanted_.notify_one();
    if (flusher_.joinable()) flusher_.join();
}
