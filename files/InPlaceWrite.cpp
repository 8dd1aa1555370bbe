#include "InPlaceWrite.h"

#include "FileDescriptor.h"
#include "FileWriting.h"
#include "KernelFiles.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <vector>

namespace {

// Writes to a FIFO or device as `cat > name` would, waiting for it once it is open. A
// reader that goes away midway gives EPIPE, reported as any other failure: the SIGPIPE
// the kernel sends with it, which would end the program, is held back in this thread and
// taken here unless one was already waiting before.
int WriteStream(int fd, std::span<const std::uint8_t> bytes) {
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return errno;
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    sigset_t waiting;
    sigpending(&waiting);
    const bool waitedBefore = sigismember(&waiting, SIGPIPE) == 1;
    sigset_t mask;
    pthread_sigmask(SIG_BLOCK, &pipe, &mask);
    const int error = WriteAll(fd, bytes);
    if (error == EPIPE && !waitedBefore) {
        const timespec now{};
        while (sigtimedwait(&pipe, nullptr, &now) < 0 && errno == EINTR) {}
    }
    pthread_sigmask(SIG_SETMASK, &mask, nullptr);
    return error;
}

// Makes sure the file system has room for the file to grow to `size` bytes, without
// changing the file. A file system that cannot reserve space is not asked.
int Reserve(int fd, off_t oldSize, off_t size) {
    if (size <= oldSize) return 0;
    if (fallocate(fd, FALLOC_FL_KEEP_SIZE, oldSize, size - oldSize) == 0) return 0;
    return errno == EOPNOTSUPP || errno == ENOSYS ? 0 : errno;
}

int ReadAll(int fd, std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t count = pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return errno;
        if (count == 0) break;  // cut short meanwhile
        done += static_cast<std::size_t>(count);
    }
    bytes.resize(done);
    return 0;
}

int Overwrite(int fd, std::span<const std::uint8_t> bytes, off_t size) {
    if (const int error = WriteAll(fd, bytes, 0)) return error;
    if (ftruncate(fd, size) != 0) return errno;
    return fsync(fd) == 0 ? 0 : errno;
}

// Holds an exclusive lock on an open file until it is closed: another save writing the
// same file in place (through another of its hard links, say) waits for this one to end,
// so that the file is one save's bytes whole, never both mixed. A file system that keeps
// no locks is written unlocked.
int LockWhole(int fd) {
    while (flock(fd, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        return errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL ? 0 : errno;
    }
    return 0;
}

int WriteRegular(int fd, bool readable, std::span<const std::uint8_t> bytes) {
    if (const int error = LockWhole(fd)) return error;
    struct stat status {};
    if (fstat(fd, &status) != 0) return errno;
    const auto size = static_cast<off_t>(bytes.size());
    if (const int error = Reserve(fd, status.st_size, size)) return error;
    // Only the part the new bytes cover changes before the final cut, so only it is kept.
    std::vector<std::uint8_t> old;
    if (readable) {
        old.resize(static_cast<std::size_t>(std::min(status.st_size, size)));
        if (const int error = ReadAll(fd, old)) return error;
    }
    const int error = Overwrite(fd, bytes, size);
    if (error != 0 && readable) Overwrite(fd, old, status.st_size);
    return error;
}

}  // namespace

int WriteInPlace(int folder, const std::string& name, std::span<const std::uint8_t> bytes, bool mayCreate) {
    // The type decides the opening: a FIFO opened for reading as well would not say
    // that it has no reader.
    struct stat status {};
    const bool exists = fstatat(folder, name.c_str(), &status, 0) == 0;
    if (!exists && (errno != ENOENT || !mayCreate)) return errno;
    const bool regular = !exists || S_ISREG(status.st_mode);
    if (exists && S_ISDIR(status.st_mode)) return EISDIR;

    // The kernel's files are refused before they are opened for writing, as some act on
    // being opened, and again once open, in case the name has changed meanwhile. EACCES:
    // the user may not write there, as /sys answers a new file.
    if (exists) {
        const FileDescriptor path(openat(folder, name.c_str(), O_PATH | O_CLOEXEC));
        if (path.IsOpen() && IsKernelFile(path.Get())) return EACCES;
    }
    const int flags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (mayCreate ? O_CREAT : 0);
    FileDescriptor fd(openat(folder, name.c_str(), (regular ? O_RDWR : O_WRONLY) | flags, 0666));
    bool readable = regular;
    if (!fd.IsOpen() && regular && errno == EACCES) {
        fd.Reset(openat(folder, name.c_str(), O_WRONLY | flags, 0666));  // a file that may be written, not read
        readable = false;
    }
    if (!fd.IsOpen()) return errno;
    if (fstat(fd.Get(), &status) != 0) return errno;
    if (IsKernelFile(fd.Get())) return EACCES;
    if (!S_ISREG(status.st_mode)) {
        if (readable && S_ISFIFO(status.st_mode)) return ENXIO;  // became a FIFO since it was looked at
        const int error = WriteStream(fd.Get(), bytes);
        const int closing = fd.Close();
        return error != 0 ? error : closing;
    }
    const int error = WriteRegular(fd.Get(), readable, bytes);
    const int closing = fd.Close();
    return error != 0 ? error : closing;
}
