#include "FileWriting.h"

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
