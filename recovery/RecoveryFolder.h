#pragma once

#include <filesystem>
#include <string>

// The folder where each running window holds its lock and keeps its unsaved work: on
// Linux $XDG_STATE_HOME/tarvelina, or ~/.local/state/tarvelina; on Windows
// %LOCALAPPDATA%\Tarvelina. Made if missing (on Linux for the user alone: the work may be
// private). Empty when no such folder can be named or made. Paths are the file system's
// bytes (UTF-8 on Windows).
std::string RecoveryFolder();

// The same, with why there is none: `problem` in the program's words for the user,
// `place` the folder that was looked for, when one could be named.
struct RecoveryFolderLookup {
    std::string folder;
    std::string place;
    std::string problem;
};
RecoveryFolderLookup LookUpRecoveryFolder();

// A path of the file system's bytes as the standard library takes it: on Windows the
// bytes are UTF-8 whatever the code page.
std::filesystem::path FileSystemPath(const std::string& bytes);
std::string PathBytes(const std::filesystem::path& path);
