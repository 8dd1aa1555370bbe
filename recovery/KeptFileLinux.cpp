#include "KeptFile.h"

#include "FileDescriptor.h"
#include "FileWriting.h"
#include "ReplacementFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {

std::string Reason(int error) { return std::strerror(error); }

KeptFileReading Refused(RecoveryProblem::Kind kind, int error = 0) { return {{}, {kind, {}, {}, error}}; }

}  // namespace

std::string WriteKeptFile(const std::string& path, std::string_view text) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const FileDescriptor directory(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!directory.IsOpen()) return Reason(errno);
    ReplacementFile file(directory.Get());
    if (const int error = file.Create()) return Reason(error);
    // Before the first byte: a default ACL or umask may have given it more.
    if (fchmod(file.Fd(), 0600) != 0) return Reason(errno);
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    if (const int error = WriteAll(file.Fd(), bytes)) return Reason(error);
    if (fsync(file.Fd()) != 0) return Reason(errno);
    if (const int error = file.Replace(name)) return Reason(error);
    fsync(directory.Get());  // the rename on the disk too; the file is whole either way
    return {};
}

KeptFileReading ReadKeptFile(const std::string& path, std::size_t limit) {
    // Without O_NONBLOCK, opening a FIFO would wait for a writer.
    const FileDescriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
    if (!file.IsOpen()) {
        if (errno == ELOOP) return Refused(RecoveryProblem::Kind::FileIsLink);
        return Refused(RecoveryProblem::Kind::FileCannotOpen, errno);
    }
    struct stat info {};
    if (fstat(file.Get(), &info) != 0) return Refused(RecoveryProblem::Kind::FileCannotOpen, errno);
    if (!S_ISREG(info.st_mode)) return Refused(RecoveryProblem::Kind::FileNotRegular);
    if (info.st_uid != geteuid()) return Refused(RecoveryProblem::Kind::FileOfOtherUser);
    std::string text(limit + 1, '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t count = read(file.Get(), text.data() + got, text.size() - got);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return Refused(RecoveryProblem::Kind::FileCannotRead, errno);
        if (count == 0) break;
        got += static_cast<std::size_t>(count);
    }
    text.resize(got);
    return {std::move(text), {}};
}
