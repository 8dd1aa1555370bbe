#pragma once

#include <string>

// Why a window cannot keep its unsaved work, as a value beside the recovery file's own
// problems (RecoveryText.h): the recovery folder that cannot be used, or no window number
// to be had. No sentence: the wording room makes one.
struct KeepingProblem {
    enum class Kind {
        None,
        NoStateHome,       // neither XDG_STATE_HOME nor HOME is an absolute path
        NoLocalAppData,    // Windows found no LOCALAPPDATA
        CannotMakeFolder,  // Windows could not make the folder
        FolderIsLink,      // a link stands in the folder's place
        NotFolder,         // something else stands there
        OtherUsersFolder,
        OthersMayWrite,    // the group or others may write in the folder
        OthersMayReplace,  // it stands where others may write, with no sticky bit
        SystemRefused,     // `error`, or on Windows `reason`, says why
        EveryNumberTaken,  // `count` windows hold every number
    };
    Kind kind = Kind::None;
    int error = 0;       // the system's errno; 0 where `reason` is given instead
    std::string reason;  // the system's own words (Windows gives them), UTF-8
    int count = 0;
};
