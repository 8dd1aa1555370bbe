#include "FileWriting.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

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

int DescriptorWriter::Append(std::span<const std::uint8_t> bytes) {
    if (const int error = WriteAll(fd_, bytes)) return error;
    appended_ += bytes.size();
    constexpr std::uint64_t kHandOn = 4 << 20;
    if (appended_ - handedOn_ >= kHandOn) {
        // Only a start: a file system that cannot is left to the fsync.
        sync_file_range(fd_, static_cast<off_t>(handedOn_), static_cast<off_t>(appended_ - handedOn_),
                        SYNC_FILE_RANGE_WRITE);
        handedOn_ = appended_;
    }
    return 0;
}

int DescriptorWriter::WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
    return WriteAll(fd_, bytes, static_cast<long long>(offset));
}
