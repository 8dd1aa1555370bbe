#include "BitmapFile.h"

#include "BmpFormat.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kMaxLinkHops = 40;  // as the kernel allows in one path

// Where a name leads: symbolic links are followed to the file they name, which is the
// file to write, so that the link stays. A name that is no link, or leads nowhere yet,
// is itself the file. Returns 0 or ELOOP.
int FollowLinks(std::string& path) {
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return 0;
        std::vector<char> target(static_cast<std::size_t>(PATH_MAX) + 1);
        const ssize_t length = readlink(path.c_str(), target.data(), target.size() - 1);
        if (length < 0) return 0;
        const std::string to(target.data(), static_cast<std::size_t>(length));
        const std::size_t slash = path.rfind('/');
        if (to.empty() || to.front() == '/' || slash == std::string::npos) {
            path = to;
        } else {
            path.resize(slash + 1);  // a relative link is read from the link's own folder
            path += to;
        }
    }
    return ELOOP;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Writes all the bytes; 0 or the errno of the write that failed.
int WriteAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = write(fd, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return count < 0 ? errno : EIO;
        written += static_cast<std::size_t>(count);
    }
    return 0;
}

// Writes the file in the place of an open one, cutting off what is left of the old
// contents. A failure midway leaves the new bytes written so far over the old file.
int WriteInPlace(int fd, const std::vector<std::uint8_t>& bytes, bool regular) {
    int error = WriteAll(fd, bytes);
    if (error == 0 && regular && ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) error = errno;
    if (error == 0 && regular && fsync(fd) != 0) error = errno;
    if (close(fd) != 0 && error == 0) error = errno;
    return error;
}

// The permissions a replacement takes: those of the file it replaces, or those a new
// file gets from the process's umask.
mode_t ReplacementMode(const struct stat* existing) {
    if (existing != nullptr) return existing->st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

int Save(std::string path, const std::vector<std::uint8_t>& bytes) {
    if (const int error = FollowLinks(path)) return error;
    struct stat info {};
    const bool exists = stat(path.c_str(), &info) == 0;
    // An existing file is opened for writing first: a file the user may not write stays,
    // even in a folder that takes new files. Devices and pipes cannot be replaced by a
    // file, only written to.
    int existing = -1;
    if (exists && !S_ISDIR(info.st_mode)) {
        existing = open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (existing < 0) return errno;
        if (!S_ISREG(info.st_mode)) return WriteInPlace(existing, bytes, false);
    }

    // The bytes go to a temporary file beside the target, under a short name of its own
    // so that any name the file system takes for the target also works, and replace the
    // target only once they are all on disk.
    std::string temporary = FolderOf(path) + "/.tarvelina-XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        // A folder may take no new files while its files can still be written: then the
        // only way to save is to overwrite the file where it stands.
        if (existing < 0) return errno;
        return WriteInPlace(existing, bytes, true);
    }
    if (existing >= 0) close(existing);
    int error = fchmod(fd, ReplacementMode(exists ? &info : nullptr)) != 0 ? errno : 0;
    if (error == 0) error = WriteAll(fd, bytes);
    if (error == 0 && fsync(fd) != 0) error = errno;
    if (close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) unlink(temporary.c_str());
    return error;
}

}  // namespace

QString SaveFileBytes(const QString& path, const std::vector<std::uint8_t>& bytes) {
    const QByteArray name = QFile::encodeName(path);
    const int error = Save(std::string(name.constData(), static_cast<std::size_t>(name.size())), bytes);
    return error == 0 ? QString() : qt_error_string(error);
}

QString SaveBitmapFile(const QString& path, const raster::Bitmap& bitmap) {
    return SaveFileBytes(path, raster::EncodeBmp(bitmap));
}
