#include "ReplacementFile.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

namespace {

constexpr int kNameAttempts = 100;

// A hidden name, short whatever the target's, so that it fits any file system.
std::string HiddenName() {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char random[6]{};
    if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
        static unsigned counter = 0;
        const auto seed = static_cast<unsigned>(getpid()) * 2654435761u + ++counter;
        for (std::size_t i = 0; i < sizeof random; ++i) random[i] = static_cast<unsigned char>(seed >> (i * 5));
    }
    std::string name = ".tarvelina-";
    for (const unsigned char r : random) name += kLetters[r % (sizeof kLetters - 1)];
    return name;
}

// Errors of O_TMPFILE that only say the file system or the kernel has no unnamed files.
bool NoUnnamedFiles(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

}  // namespace

ReplacementFile::~ReplacementFile() { RemoveHidden(); }

int ReplacementFile::Create() {
    if (kind_ == Kind::UnnamedWherePossible) {
        fd_.Reset(openat(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
        if (fd_.IsOpen()) return 0;
        if (!NoUnnamedFiles(errno)) return errno;
    }
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string name = HiddenName();
        fd_.Reset(openat(folder_, name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, 0666));
        if (fd_.IsOpen()) {
            hiddenName_ = std::move(name);
            return 0;
        }
        if (errno != EEXIST) return errno;
    }
    return EEXIST;
}

int ReplacementFile::LinkAs(const std::string& name) {
    if (!hiddenName_.empty()) {
        if (renameat2(folder_, hiddenName_.c_str(), folder_, name.c_str(), RENAME_NOREPLACE) == 0) {
            hiddenName_.clear();
            return 0;
        }
        if (errno != EINVAL) return errno;  // a file system that cannot refuse to replace
        if (renameat(folder_, hiddenName_.c_str(), folder_, name.c_str()) != 0) return errno;
        hiddenName_.clear();
        return 0;
    }
    // The kernel links an unnamed file through its /proc entry, or without /proc through
    // the descriptor itself, which needs CAP_DAC_READ_SEARCH.
    char proc[32];
    std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd_.Get());
    if (linkat(AT_FDCWD, proc, folder_, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
    if (errno != ENOENT) return errno;
    return linkat(fd_.Get(), "", folder_, name.c_str(), AT_EMPTY_PATH) == 0 ? 0 : errno;
}

int ReplacementFile::Replace(const std::string& name) {
    // Linking cannot replace a file, so an unnamed file first takes a hidden name.
    if (hiddenName_.empty()) {
        if (const int error = LinkHidden()) return error;
    }
    if (renameat(folder_, hiddenName_.c_str(), folder_, name.c_str()) != 0) return errno;
    hiddenName_.clear();
    return 0;
}

int ReplacementFile::LinkHidden() {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string name = HiddenName();
        const int error = LinkAs(name);
        if (error == 0) hiddenName_ = std::move(name);
        if (error != EEXIST) return error;
    }
    return EEXIST;
}

void ReplacementFile::RemoveHidden() {
    if (!hiddenName_.empty()) unlinkat(folder_, hiddenName_.c_str(), 0);
    hiddenName_.clear();
}
