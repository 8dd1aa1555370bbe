#pragma once

#include "FileDescriptor.h"

#include <string>

// The file that a save writes before it takes the target's name: an unnamed file in the
// target's folder (O_TMPFILE), which vanishes by itself if the program dies before it is
// linked in. On a file system without unnamed files it is a hidden file named
// ".tarvelina-XXXXXX", removed on any failure but left behind if the program is killed.
// Either way the file is made with mode 0666, so that the process's umask or the
// folder's default ACL give it the permissions a new file of the shell gets.
class ReplacementFile {
public:
    // Named: a hidden file even where the file system has unnamed ones.
    enum class Kind { UnnamedWherePossible, Named };

    explicit ReplacementFile(int folder, Kind kind = Kind::UnnamedWherePossible) : folder_(folder), kind_(kind) {}
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    ~ReplacementFile();

    // Makes the file; 0 or the errno (EACCES, EPERM or EROFS where the folder takes no
    // new files).
    int Create();
    int Fd() const { return fd_.Get(); }

    // Gives it `name`, which must not exist yet; EEXIST if it does by now.
    int LinkAs(const std::string& name);
    // Puts it in the place of the file named `name`, in one rename.
    int Replace(const std::string& name);

private:
    int LinkHidden();
    void RemoveHidden();

    int folder_;
    Kind kind_;
    FileDescriptor fd_;
    std::string hiddenName_;  // while it has one that is not yet the target's
};
