// The lock of a window's number: flock() on its file. A lock is taken only on the file
// that still has the name: the last holder removes it as it lets go, and whoever had
// opened it in between must try the new one. The recovery file a window keeps is held
// by a shared flock(), which a window taking the number tries to take exclusively.
#include "WindowSlot.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

std::string LockPath(const std::string& folder, int number) {
    return folder + "/window-" + std::to_string(number) + ".lock";
}

constexpr int kLockFlags = O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY;

bool Names(const std::string& path, int fd) {
    struct stat held {};
    struct stat named {};
    return fstat(fd, &held) == 0 && lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

// The lock on the file now named `path`, or -1 if another process holds it.
int LockNamed(const std::string& path) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int fd = open(path.c_str(), kLockFlags, 0600);
        if (fd < 0) return -1;
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            close(fd);
            return -1;
        }
        if (Names(path, fd)) return fd;
        close(fd);
    }
    return -1;
}

// Whether a running window holds the recovery file at `path`.
bool WorkHeld(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return false;
    const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);
    return held;
}

}  // namespace

std::optional<WindowSlot> WindowSlot::TakeNumber(const std::string& folder, int number) {
    const std::string path = LockPath(folder, number);
    const int fd = LockNamed(path);
    if (fd < 0) return std::nullopt;
    if (WorkHeld(RecoveryPathOf(folder, number))) {
        // A running window whose lock's name was taken from it: the name is let go as a
        // holder lets it go, for that window to take back.
        unlink(path.c_str());
        close(fd);
        return std::nullopt;
    }
    return WindowSlot(folder, number, fd);
}

KeepingProblem WindowSlot::LockProblem(const std::string& folder, int number) {
    const std::string path = LockPath(folder, number);
    int fd = open(path.c_str(), (kLockFlags & ~O_CREAT) | O_NONBLOCK);
    if (fd >= 0) {
        close(fd);
        return {};
    }
    if (errno == ENOENT) {
        // No file left by the taking: made and removed again, to learn why it failed.
        fd = open(path.c_str(), kLockFlags | O_EXCL, 0600);
        if (fd >= 0) {
            unlink(path.c_str());
            close(fd);
            return {};
        }
        if (errno == EEXIST) return {};
    }
    return {KeepingProblem::Kind::SystemRefused, errno, {}, 0};
}

bool WindowSlot::Hold() {
    if (lock_ < 0) return false;
    const std::string path = LockPath(folder_, number_);
    if (Names(path, static_cast<int>(lock_))) return true;
    const int fd = LockNamed(path);
    if (fd < 0) return false;
    close(static_cast<int>(lock_));
    lock_ = fd;
    return true;
}

void WindowSlot::HoldWork() {
    const int fd = open(RecoveryPath().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return;
    // A window taking the number holds it exclusively only for as long as it looks.
    if (flock(fd, LOCK_SH) != 0) {
        close(fd);
        return;
    }
    if (work_ >= 0) close(static_cast<int>(work_));
    work_ = fd;
}

void WindowSlot::RemoveWork() {
    if (work_ < 0 || Names(RecoveryPath(), static_cast<int>(work_))) unlink(RecoveryPath().c_str());
    if (work_ >= 0) close(static_cast<int>(work_));
    work_ = -1;
}

void WindowSlot::Release() {
    if (work_ >= 0) close(static_cast<int>(work_));
    work_ = -1;
    if (lock_ < 0) return;
    // The name may be another window's by now.
    const std::string path = LockPath(folder_, number_);
    if (Names(path, static_cast<int>(lock_))) unlink(path.c_str());
    close(static_cast<int>(lock_));
    lock_ = -1;
}
