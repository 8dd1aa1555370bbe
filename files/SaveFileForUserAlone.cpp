#include "SaveFile.h"

#include "FileDescriptor.h"
#include "FileWriting.h"
#include "ReplacementFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

std::string SaveFileForUserAlone(const std::string& path, std::span<const std::uint8_t> bytes) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const FileDescriptor directory(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!directory.IsOpen()) return std::strerror(errno);
    ReplacementFile file(directory.Get());
    if (const int error = file.Create()) return std::strerror(error);
    // Before the first byte: a default ACL or umask may have given it more.
    if (fchmod(file.Fd(), 0600) != 0) return std::strerror(errno);
    if (const int error = WriteAll(file.Fd(), bytes)) return std::strerror(error);
    if (fsync(file.Fd()) != 0) return std::strerror(errno);
    if (const int error = file.Replace(name)) return std::strerror(error);
    fsync(directory.Get());  // the rename on the disk too; the file is whole either way
    return {};
}
