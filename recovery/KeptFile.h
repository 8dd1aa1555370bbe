#pragma once

#include "design/RecoveryText.h"

#include <cstddef>
#include <string>
#include <string_view>

// The recovery file itself, written and read as no one but its user can have a hand in.
// On Linux it is written for the user alone (mode 0600, whatever the umask) as a new file
// put in the name's place in one rename: never through a link, a FIFO or another file
// that holds the name. It is read only when it is a regular file of the user's own,
// neither a link nor a FIFO (opened without waiting), nor a folder or a device. On Windows,
// which has no such modes or FIFOs and keeps %LOCALAPPDATA% for its user, it is saved and
// read as any file is.

// Returns an empty string, or the system's reason.
std::string WriteKeptFile(const std::string& path, std::string_view text);

// The first `limit` bytes of the file at `path` and one more, so that a longer one shows;
// or why it is not read (one of RecoveryProblem's File kinds).
struct KeptFileReading {
    std::string text;
    RecoveryProblem problem;
};
KeptFileReading ReadKeptFile(const std::string& path, std::size_t limit);
