#pragma once

#include "design/KeepingProblem.h"

#include <filesystem>
#include <string>

// The folder where each running window holds its lock and keeps its unsaved work: on
// Linux $XDG_STATE_HOME/tarvelina, or ~/.local/state/tarvelina; on Windows
// %LOCALAPPDATA%\Tarvelina. Made if missing, on Linux for the user alone (mode 0700: the
// work may be private). On Linux a folder that is not the user's alone is never used, as
// another user could read the work, plant files to be offered, or link its names to the
// user's files: one that is a link, belongs to someone else or may be written by others
// (the group included), or that stands in a folder others may write and rename it in
// (one without the sticky bit). Windows has no such modes, and %LOCALAPPDATA% is the
// user's alone by its permissions. Empty when there is none to use. Paths are the file
// system's bytes (UTF-8 on Windows).
std::string RecoveryFolder();

// The same, with why there is none: `problem`, and `place` the folder that was looked
// for, when one could be named.
struct RecoveryFolderLookup {
    std::string folder;
    std::string place;
    KeepingProblem problem;
};
RecoveryFolderLookup LookUpRecoveryFolder();

// A path of the file system's bytes as the standard library takes it: on Windows the
// bytes are UTF-8 whatever the code page.
std::filesystem::path FileSystemPath(const std::string& bytes);
std::string PathBytes(const std::filesystem::path& path);
