// The lock of a window's number: flock() on its file. A lock is taken only on the file
// that still has the name: the last holder removes it as it lets go, and whoever had
// opened it in between must try the new one.
#include "WindowSlot.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string LockPath(const std::string& folder, int number) {
    return folder + "/window-" + std::to_string(number) + ".lock";
}

}  // namespace

std::optional<WindowSlot> WindowSlot::TakeNumber(const std::string& folder, int number) {
    const std::string path = LockPath(folder, number);
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
        if (fd < 0) return std::nullopt;
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            close(fd);
            return std::nullopt;
        }
        struct stat held {};
        struct stat named {};
        if (fstat(fd, &held) == 0 && stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino)
            return WindowSlot(folder, number, fd);
        close(fd);
    }
    return std::nullopt;
}

void WindowSlot::Release() {
    if (lock_ < 0) return;
    unlink(LockPath(folder_, number_).c_str());
    close(static_cast<int>(lock_));
    lock_ = -1;
}
