#pragma once

#include <unistd.h>

#include <cerrno>
#include <utility>

// An open file descriptor that is closed when it goes; -1 holds none.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) Reset(std::exchange(other.fd_, -1));
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { Reset(); }

    int Get() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }
    void Reset(int fd = -1) {
        if (fd_ >= 0) close(fd_);
        fd_ = fd;
    }
    // Closes it and returns 0 or the errno of close: a late write error of some file
    // systems shows only here.
    int Close() {
        const int result = fd_ >= 0 && close(fd_) != 0 ? errno : 0;
        fd_ = -1;
        return result;
    }

private:
    int fd_ = -1;
};
