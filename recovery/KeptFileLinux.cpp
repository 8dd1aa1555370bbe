/*
 * Saves the recovery text through the saving library and reads it back up to a bound. Reading
 * opens the path once and makes its checks on the open descriptor, so the file checked is the very
 * file read. Any failed check or read drops the text and returns only the problem.
 */
#include "KeptFile.h"

#include "files/SaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace {

// The descriptor of a file being read, closed when it goes.
struct OpenFile {
    explicit OpenFile(int descriptor) : fd(descriptor) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (fd >= 0) close(fd);
    }
    const int fd;
};

KeptFileReading Refused(RecoveryProblem::Kind kind, int error = 0) { return {{}, {kind, {}, {}, error}}; }

}  // namespace

std::string WriteKeptFile(const std::string& path, std::string_view text) {
    return SaveFileForUserAlone(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

KeptFileReading ReadKeptFile(const std::string& path, std::size_t limit) {
    // Without O_NONBLOCK, opening a FIFO would wait for a writer.
    const OpenFile file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
    if (file.fd < 0) {
        if (errno == ELOOP) return Refused(RecoveryProblem::Kind::FileIsLink);
        return Refused(RecoveryProblem::Kind::FileCannotOpen, errno);
    }
    struct stat info {};
    if (fstat(file.fd, &info) != 0) return Refused(RecoveryProblem::Kind::FileCannotOpen, errno);
    // A FIFO or device can get through the open above, so it is turned away here, before any read.
    if (!S_ISREG(info.st_mode)) return Refused(RecoveryProblem::Kind::FileNotRegular);
    if (info.st_uid != geteuid()) return Refused(RecoveryProblem::Kind::FileOfOtherUser);
    // With a limit of 10 the buffer takes 11 bytes: a file of 500 comes back as 11, one of 4 as 4.
    std::string text(limit + 1, '\0');
    std::size_t got = 0;
    // One read() may give less than was asked for, so only a count of 0 means the end.
    while (got < text.size()) {
        const ssize_t count = read(file.fd, text.data() + got, text.size() - got);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return Refused(RecoveryProblem::Kind::FileCannotRead, errno);
        if (count == 0) break;
        got += static_cast<std::size_t>(count);
    }
    text.resize(got);
    return {std::move(text), {}};
}
