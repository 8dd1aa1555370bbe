#include "FileReplacer.h"

#include "FileAttributes.h"
#include "FileDescriptor.h"
#include "FileWriting.h"
#include "FolderFlags.h"
#include "InPlaceWrite.h"
#include "ReplacementFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace {

// Another program making the same name meanwhile makes a new file an existing one; a
// few rounds settle it.
constexpr int kRounds = 3;

// Errors of making a file that say the folder takes no new files while its files may
// still be written.
bool FolderTakesNoNewFiles(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// Errors of a rename that a write in place does not meet: a sticky folder's owner rule, a
// file mounted over the name.
bool RenameRefused(int error) { return error == EPERM || error == EBUSY || error == EXDEV; }

int WriteComplete(const ReplacementFile& file, const SaveContents& contents) {
    DescriptorWriter writer(file.Fd());
    if (const int error = contents(writer)) return error;
    return writer.Finish();
}

// A write in place needs the size of the file to be before it starts.
int WriteWholeInPlace(int folder, const std::string& name, const SaveContents& contents, bool mayCreate) {
    std::vector<std::uint8_t> bytes;
    if (!CollectContents(contents, bytes)) return EINVAL;
    return WriteInPlace(folder, name, bytes, mayCreate);
}

int SaveNew(int folder, const std::string& name, const SaveContents& contents) {
    ReplacementFile file(folder);
    if (const int error = file.Create()) return error;
    if (const int error = WriteComplete(file, contents)) return error;
    return file.LinkAs(name);
}

// Replaces a regular file of one link by a complete copy; sets `inPlace` where a
// replacement would lose something of the file or is refused, and the file is to be
// written where it stands instead.
int Replace(int folder, const std::string& name, const SaveContents& contents, bool& inPlace) {
    // The shell's refusal for a file the user may not write, asked without opening it.
    if (faccessat(folder, name.c_str(), W_OK, AT_EACCESS) != 0) return errno;
    const FileDescriptor original(openat(folder, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!original.IsOpen()) return errno;
    struct stat status {};
    if (fstat(original.Get(), &status) != 0) return errno;
    // An append-only folder takes a replacement but neither its rename nor its removal:
    // no name is made there at all.
    inPlace = !S_ISREG(status.st_mode) || status.st_nlink != 1 || FolderRefusesRenames(folder);
    if (inPlace) return 0;

    ReplacementFile file(folder);
    int error = file.Create();
    inPlace = FolderTakesNoNewFiles(error);
    if (error != 0) return error;
    error = KeepAttributes(original.Get(), status, file.Fd());
    inPlace = error != 0 && !IsShortage(error);
    if (error != 0) return error;
    if ((error = WriteComplete(file, contents)) != 0) return error;
    error = file.Replace(name);
    inPlace = RenameRefused(error);
    return error;
}

int SaveOver(int folder, const std::string& name, const SaveContents& contents) {
    bool inPlace = false;
    const int error = Replace(folder, name, contents, inPlace);
    return inPlace ? WriteWholeInPlace(folder, name, contents, false) : error;
}

}  // namespace

int SaveFileContents(const std::string& path, const SaveContents& contents) {
    if (path.empty()) return ENOENT;
    const std::size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty()) return EISDIR;
    const std::string folderPath = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const FileDescriptor folder(open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder.IsOpen()) return errno;

    for (int round = 0; round < kRounds; ++round) {
        struct stat status {};
        if (fstatat(folder.Get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) return errno;
            const int error = SaveNew(folder.Get(), name, contents);
            if (error != EEXIST) return error;
            continue;
        }
        if (S_ISLNK(status.st_mode)) return WriteWholeInPlace(folder.Get(), name, contents, true);
        if (S_ISDIR(status.st_mode)) return EISDIR;
        if (!S_ISREG(status.st_mode) || status.st_nlink != 1)
            return WriteWholeInPlace(folder.Get(), name, contents, false);
        return SaveOver(folder.Get(), name, contents);
    }
    return EEXIST;
}

int SaveFileContents(const std::string& path, std::span<const std::uint8_t> bytes) {
    return SaveFileContents(path, [bytes](SaveWriter& writer) { return writer.Append(bytes); });
}
