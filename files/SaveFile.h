#pragma once

#include "SaveContents.h"

#include <cstdint>
#include <span>
#include <string>

// Saves `bytes` as the file named `path`, replacing an existing file whole and keeping
// what the system keeps of it (on Linux: owner, group, permissions, ACL, extended
// attributes and links, see FileReplacer.h; on Windows: ReplaceFileW's attributes,
// permissions and creation time). A failed save leaves the old file as it was.
//
// `path` is the file system's bytes: on Linux any bytes the kernel takes, on Windows
// UTF-8 (the program's code page). Returns an empty string on success, otherwise the
// system's reason, one line in the C library's or Windows' language for the user.
std::string SaveFile(const std::string& path, std::span<const std::uint8_t> bytes);
// The same, with the bytes made as they are written (see SaveContents.h): a large file
// need not be whole in memory first.
std::string SaveFile(const std::string& path, const SaveContents& contents);

#ifndef _WIN32
// Saves `bytes` as a new file for the user alone (mode 0600, whatever the umask or a default
// ACL) put in `path`'s place by one rename: never written through a link, a FIFO or another
// file that holds the name, and keeping nothing of it. For files no one else may read or
// have a hand in (the recovery of unsaved work). The same return as SaveFile. Linux's alone:
// Windows has no such modes.
std::string SaveFileForUserAlone(const std::string& path, std::span<const std::uint8_t> bytes);
#endif
